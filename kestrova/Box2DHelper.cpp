/*
 * Converts positions between design units and physics metres by one ratio of 32, dividing on the
 * way in and multiplying on the way back: 64 units become 2 metres.
 */
#include "kestrova/Box2DHelper.h"

namespace Kestrova {

b2Vec2 Box2DHelper::toMeters(const engine::Vec2& point) {
    return b2Vec2(point.x / pixelsToMeterRatio(), point.y / pixelsToMeterRatio());
}

b2Vec2 Box2DHelper::toMetersFromPixels(const engine::Vec2& point) {
    return toMeters(point);
}

engine::Vec2 Box2DHelper::toPixels(const b2Vec2& vector) {
    return engine::Vec2(vector.x, vector.y) * pixelsToMeterRatio();
}

engine::Vec2 Box2DHelper::toPoints(const b2Vec2& vector) {
    return engine::Vec2(vector.x, vector.y) * pointsToMeterRatio();
}

} // namespace Kestrova

// Conversion between design points (nodes) and metres (physics bodies): 32 points to the metre.
#pragma once

#include "engine/math/Vec2.h"

#include <box2d/b2_math.h>

namespace Kestrova {

class Box2DHelper {
public:
    static constexpr float kPointsPerMeter = 32.0f;
    // The game never changes the content scale, so a point is a pixel for these conversions.
    static constexpr float kContentScaleFactor = 1.0f;
    // Bodies turn in radians, nodes in degrees.
    static constexpr float kDegreesPerRadian = 57.29578f;

    static float pointsToMeterRatio() { return kPointsPerMeter; }
    static float pixelsToMeterRatio() { return kPointsPerMeter / kContentScaleFactor; }

    static b2Vec2 toMeters(const engine::Vec2& point);
    static b2Vec2 toMetersFromPixels(const engine::Vec2& point);
    static engine::Vec2 toPixels(const b2Vec2& vector);
    static engine::Vec2 toPoints(const b2Vec2& vector);
};

} // namespace Kestrova

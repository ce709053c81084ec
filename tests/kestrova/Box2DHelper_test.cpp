/*
 * Pins the conversion between engine coordinates and Box2D metres at 32 to 1 in both directions,
 * for points and pixels alike; exact comparison works because scaling these values by a power of
 * two loses nothing in float.
 */
#include "kestrova/Box2DHelper.h"

#include <gtest/gtest.h>

namespace {

TEST(Box2DHelperTest, ThirtyTwoPointsToTheMetreBothWays) {
    EXPECT_EQ(Kestrova::Box2DHelper::pointsToMeterRatio(), 32.0f);
    EXPECT_EQ(Kestrova::Box2DHelper::pixelsToMeterRatio(), 32.0f);

    const b2Vec2 metres = Kestrova::Box2DHelper::toMeters(engine::Vec2(64, 96));
    EXPECT_EQ(metres.x, 2.0f);
    EXPECT_EQ(metres.y, 3.0f);
    const b2Vec2 fromPixels = Kestrova::Box2DHelper::toMetersFromPixels(engine::Vec2(-16, 8));
    EXPECT_EQ(fromPixels.x, -0.5f);
    EXPECT_EQ(fromPixels.y, 0.25f);

    EXPECT_EQ(Kestrova::Box2DHelper::toPixels(b2Vec2(2, 3)), engine::Vec2(64, 96));
    EXPECT_EQ(Kestrova::Box2DHelper::toPoints(b2Vec2(-0.5f, 0.25f)), engine::Vec2(-16, 8));
}

} // namespace

/*
 * Compares the named points of the whole 768 x 1024 design rectangle with those of the part a tall
 * phone shows. The fixture sets up the phone's screen through the shared Director, and a table
 * pairs each design point with its visible counterpart. Both rectangle classes keep static state,
 * so show() resets them after every change of screen.
 */
#include "kestrova/DesignRect.h"

#include "engine/base/Director.h"
#include "kestrova/VisibleRect.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

struct NamedPoint {
    const char* name;
    // Function pointers rather than values: the points are read while the test runs, after the
    // fixture has set the screen.
    Vec2 (*design)();
    Vec2 (*visible)();
    // On a 720 x 1280 phone the visible rectangle is (96, 0) 576 x 1024.
    Vec2 expectedDesign, expectedVisible;
};

// Only x differs between the two columns, and only for points on the left or right side, because
// the full height stays visible.
const NamedPoint kPoints[] = {
    {"left", Kestrova::DesignRect::left, Kestrova::VisibleRect::left, {0, 512}, {96, 512}},
    {"right", Kestrova::DesignRect::right, Kestrova::VisibleRect::right, {768, 512}, {672, 512}},
    {"top", Kestrova::DesignRect::top, Kestrova::VisibleRect::top, {384, 1024}, {384, 1024}},
    {"bottom", Kestrova::DesignRect::bottom, Kestrova::VisibleRect::bottom, {384, 0}, {384, 0}},
    {"center", Kestrova::DesignRect::center, Kestrova::VisibleRect::center, {384, 512}, {384, 512}},
    {"leftTop", Kestrova::DesignRect::leftTop, Kestrova::VisibleRect::leftTop, {0, 1024}, {96, 1024}},
    {"rightTop", Kestrova::DesignRect::rightTop, Kestrova::VisibleRect::rightTop, {768, 1024}, {672, 1024}},
    {"leftBottom", Kestrova::DesignRect::leftBottom, Kestrova::VisibleRect::leftBottom, {0, 0}, {96, 0}},
    {"rightBottom",
     Kestrova::DesignRect::rightBottom,
     Kestrova::VisibleRect::rightBottom,
     {768, 0},
     {672, 0}},
};

class RectPointsTest : public ::testing::Test {
protected:
    void SetUp() override { show(720, 1280); }
    // The Director and the rectangles outlive the fixture; a frame of the design's own size gives
    // later tests an uncropped screen.
    void TearDown() override { show(768, 1024); }

    static void show(float width, float height) {
        engine::Director::getInstance()->setFrameSize(engine::Size(width, height));
        // NoBorder takes the larger scale: 1280 / 1024 = 1.25 against 720 / 768 = 0.9375. The
        // visible width is then 720 / 1.25 = 576, leaving (768 - 576) / 2 = 96 cut off on each
        // side.
        engine::Director::getInstance()->setDesignResolutionSize(768, 1024,
                                                                 engine::ResolutionPolicy::NoBorder);
        Kestrova::DesignRect::resetForTesting();
        Kestrova::VisibleRect::resetForTesting();
    }
};

TEST_F(RectPointsTest, NamedPointsOfTheDesignAndVisibleRectangles) {
    for (const NamedPoint& point : kPoints) {
        SCOPED_TRACE(point.name);
        EXPECT_EQ(point.design(), point.expectedDesign);
        const Vec2 visible = point.visible();
        EXPECT_NEAR(visible.x, point.expectedVisible.x, 1e-3f);
        EXPECT_NEAR(visible.y, point.expectedVisible.y, 1e-3f);
    }
}

TEST_F(RectPointsTest, DesignRectangleFillsItselfAndKeepsItsOriginWhenResized) {
    EXPECT_EQ(Kestrova::DesignRect::getRect(), engine::Rect(0, 0, 768, 1024));
    Kestrova::DesignRect::setSize(engine::Size(640, 960));
    EXPECT_EQ(Kestrova::DesignRect::getRect(), engine::Rect(0, 0, 640, 960));
    EXPECT_EQ(Kestrova::DesignRect::center(), Vec2(320, 480));
}

} // namespace

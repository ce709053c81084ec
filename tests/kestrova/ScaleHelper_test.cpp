/*
 * Checks the boxes, scale factors and point conversions that fit a 768 x 1024 design area onto
 * screens of other shapes. useScreen() sets the director's sizes and empties the caches, and the
 * next query computes the layout from the visible region. That layout is then kept: changing the
 * director's sizes alone leaves it as it was. frameResized() refits the kept box into the new
 * window, while creating a scene after it lays out afresh for the new shape.
 */
#include "kestrova/ScaleHelper.h"

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "kestrova/DesignRect.h"
#include "kestrova/VisibleRect.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Vec2;

// Absolute, in design points; the scale factors are compared more tightly, to 1e-5.
constexpr float kTolerance = 1e-3f;
constexpr float kThird = 512.0f / 3.0f;

void expectPoint(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

void expectRect(const Rect& actual, const Rect& expected) {
    expectPoint(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance);
}

// Puts a screen of the given pixel size behind the director, as the application's launch does, and
// empties the cached boxes so they are computed for this screen.
void useScreen(float width, float height) {
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(width, height));
    // NoBorder takes the larger of the two pixel ratios and crops the other axis. For 720 x 1280
    // that is max(0.9375, 1.25) = 1.25, so 576 x 1024 points stay visible, starting at x = (768 -
    // 576) / 2 = 96.
    director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    Kestrova::DesignRect::resetForTesting();
    Kestrova::VisibleRect::resetForTesting();
    Kestrova::ScaleHelper::resetForTesting();
}

class ScaleHelperTest : public ::testing::Test {
protected:
    // The director and the cached boxes are shared by the process, so the plain 3:4 screen is put
    // back for whichever test runs next.
    void TearDown() override { useScreen(768.0f, 1024.0f); }
};

// A screen size in pixels with the results expected for it in points. The expected values are
// written out rather than computed by the code under test.
struct Screen {
    const char* name;
    float width, height;
    Rect visible;
    // The smaller of visible width / 768 and visible height / 1024, so the whole design area fits:
    // the phone gives min(576 / 768, 1024 / 1024) = 0.75.
    float scale;
    // inner is the design size times the scale, placed at the origin; outer is the design size
    // divided by it, centred on (384, 512). visibleOuter is the box screens are laid out in, which
    // stays between 3:4 and 9:16.
    Rect inner, outer, visibleOuter;
    // A touch at the visible region's lower-left and upper-right corners, converted.
    Vec2 lowerLeftTouch, upperRightTouch;
};

// Height of a 9:16 box 768 points wide, about 1365.33; the layout grows no taller than this on
// narrower screens.
constexpr float kTall = 1024.0f * 4.0f / 3.0f;

const Screen kScreens[] = {
    {"phone 720x1280", 720, 1280, Rect(96, 0, 576, 1024), 0.75f, Rect(0, 0, 576, 768),
     Rect(-128, -kThird, 1024, 1024 + 2 * kThird), Rect(0, -kThird, 768, 1024 + 2 * kThird), Vec2(0, -kThird),
     Vec2(768, 1024 + kThird)},
    // Wider than 3:4: laid out in the design area, the window's sides show the background.
    {"wide 1200x1280", 1200, 1280, Rect(0, 102.4f, 768, 819.2f), 0.8f, Rect(0, 0, 614.4f, 819.2f),
     Rect(-96, -128, 960, 1280), Rect(0, 0, 768, 1024), Vec2(-96, 0), Vec2(864, 1024)},
    {"landscape 1920x1080", 1920, 1080, Rect(0, 296, 768, 432), 0.421875f, Rect(0, 0, 324, 432),
     Rect(-526.2222f, -701.6296f, 1820.4444f, 2427.2593f), Rect(0, 0, 768, 1024), Vec2(-526.2222f, 0),
     Vec2(1294.2222f, 1024)},
    // Narrower than 9:16: laid out in the 9:16 box, the window's top and bottom show the background.
    {"tall phone 1080x2400", 1080, 2400, Rect(153.6f, 0, 460.8f, 1024), 0.6f, Rect(0, 0, 460.8f, 614.4f),
     Rect(-256, -1024.0f / 3.0f, 1280, 1024 * 5.0f / 3.0f), Rect(0, 512 - kTall / 2, 768, kTall),
     Vec2(0, -1024.0f / 3.0f), Vec2(768, 1024 + 1024.0f / 3.0f)},
    {"3:4 768x1024", 768, 1024, Rect(0, 0, 768, 1024), 1.0f, Rect(0, 0, 768, 1024), Rect(0, 0, 768, 1024),
     Rect(0, 0, 768, 1024), Vec2(0, 0), Vec2(768, 1024)},
    {"3:4 1536x2048", 1536, 2048, Rect(0, 0, 768, 1024), 1.0f, Rect(0, 0, 768, 1024), Rect(0, 0, 768, 1024),
     Rect(0, 0, 768, 1024), Vec2(0, 0), Vec2(768, 1024)},
};

TEST_F(ScaleHelperTest, BoxesAndFactorsForEachScreenShape) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        useScreen(screen.width, screen.height);
        expectRect(Kestrova::VisibleRect::getRect(), screen.visible);
        EXPECT_NEAR(Kestrova::ScaleHelper::visibleToDesignScaleFactor(), screen.scale, 1e-5f);
        // Both names must give one factor, and the two opposite names below its inverse.
        EXPECT_NEAR(Kestrova::ScaleHelper::innerToOutterScaleFactor(), screen.scale, 1e-5f);
        EXPECT_NEAR(Kestrova::ScaleHelper::DesignToVisibleScaleFactor(), 1.0f / screen.scale, 1e-5f);
        EXPECT_NEAR(Kestrova::ScaleHelper::outterToInnerScaleFactor(), 1.0f / screen.scale, 1e-5f);
        expectRect(Kestrova::ScaleHelper::innerBox(), screen.inner);
        expectRect(Kestrova::ScaleHelper::outterBox(), screen.outer);
        expectRect(Kestrova::ScaleHelper::visibleOutterBox(), screen.visibleOuter);
        // The window box is the visible region seen through the scaled layer, and holds the laid-out box.
        const Rect window = Kestrova::ScaleHelper::windowBox();
        expectPoint(window.origin, screen.lowerLeftTouch);
        EXPECT_NEAR(window.size.width, screen.visible.size.width / screen.scale, kTolerance);
        EXPECT_NEAR(window.size.height, screen.visible.size.height / screen.scale, kTolerance);
        const Rect box = Kestrova::ScaleHelper::visibleOutterBox();
        // The edges often coincide, as at x = 0 on the phone, so the containment checks allow for
        // rounding.
        EXPECT_LE(window.getMinX(), box.getMinX() + kTolerance);
        EXPECT_GE(window.getMaxX(), box.getMaxX() - kTolerance);
        EXPECT_LE(window.getMinY(), box.getMinY() + kTolerance);
        EXPECT_GE(window.getMaxY(), box.getMaxY() - kTolerance);
    }
}

// The conversion scales about the design centre: (touch - centre) / scale + centre. On the phone,
// x = 96 becomes (96 - 384) / 0.75 + 384 = 0, and y = 0 becomes (0 - 512) / 0.75 + 512, about
// -170.67.
TEST_F(ScaleHelperTest, TouchesMapTheVisibleRegionOntoTheWindowBox) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        useScreen(screen.width, screen.height);
        const Rect& v = screen.visible;
        expectPoint(Kestrova::ScaleHelper::touchLocationToInner(v.origin), screen.lowerLeftTouch);
        expectPoint(Kestrova::ScaleHelper::touchLocationToInner(
                        Vec2(v.origin.x + v.size.width, v.origin.y + v.size.height)),
                    screen.upperRightTouch);
        // The centre of the screen is the centre of the design area in the scaled layer.
        expectPoint(Kestrova::ScaleHelper::touchLocationToInner(
                        Vec2(v.origin.x + v.size.width / 2, v.origin.y + v.size.height / 2)),
                    Vec2(384, 512));
    }
}

TEST_F(ScaleHelperTest, OnAThreeByFourScreenEverythingIsTheDesignArea) {
    // Twice the design size in pixels, yet still 768 x 1024 points with the origin at 0 and a
    // scale of 1, so the conversions return their input.
    useScreen(1536, 2048);
    const Vec2 touch(123.5f, 987.25f);
    expectPoint(Kestrova::ScaleHelper::touchLocationToInner(touch), touch);
    expectPoint(Kestrova::ScaleHelper::toDesign(touch), touch);
    expectPoint(Kestrova::ScaleHelper::toVisible(touch), touch);
}

TEST_F(ScaleHelperTest, DesignAndVisibleConversionsUseTheOriginDifference) {
    useScreen(720, 1280);
    // ((x - 96) x 0.75, y x 0.75) and ((x - 96) / 0.75, y / 0.75).
    expectPoint(Kestrova::ScaleHelper::toDesign(Vec2(96, 0)), Vec2(0, 0));
    expectPoint(Kestrova::ScaleHelper::toDesign(Vec2(672, 1024)), Vec2(432, 768));
    // Unlike touchLocationToInner(), this scales from the visible origin and not about the centre:
    // y = 1024 becomes about 1365.33 here, but 1194.67 there.
    expectPoint(Kestrova::ScaleHelper::toVisible(Vec2(672, 1024)), Vec2(768, 1024 / 0.75f));
}

TEST_F(ScaleHelperTest, EdgePointsOfTheBoxes) {
    useScreen(720, 1280);
    const Rect box = Kestrova::ScaleHelper::visibleOutterBox();
    // The box runs from about -170.67 to 1194.67, so its middle is still 512, the design centre.
    const float midY = box.origin.y + box.size.height / 2;
    expectPoint(Kestrova::ScaleHelper::visibleOutterboxLeft(), Vec2(0, midY));
    expectPoint(Kestrova::ScaleHelper::visibleOutterboxRight(), Vec2(768, midY));
    expectPoint(Kestrova::ScaleHelper::visibleOutterboxTop(), Vec2(384, 1024 + kThird));
    expectPoint(Kestrova::ScaleHelper::visibleOutterboxBottom(), Vec2(384, -kThird));
    expectPoint(Kestrova::ScaleHelper::visibleOutterboxCenter(), Vec2(384, 512));
    expectPoint(Kestrova::ScaleHelper::visibleOutterboxLeftTop(), Vec2(0, 1024 + kThird));
    expectPoint(Kestrova::ScaleHelper::visibleOutterboxRightTop(), Vec2(768, 1024 + kThird));
    expectPoint(Kestrova::ScaleHelper::visibleOutterboxLeftBottom(), Vec2(0, -kThird));
    expectPoint(Kestrova::ScaleHelper::visibleOutterboxRightBottom(), Vec2(768, -kThird));
    // The outer box is wider than the laid-out one: 768 / 0.75 = 1024 points, which puts 128
    // beyond each side.
    expectPoint(Kestrova::ScaleHelper::outterboxLeftBottom(), Vec2(-128, -kThird));
    expectPoint(Kestrova::ScaleHelper::outterboxRightTop(), Vec2(896, 1024 + kThird));
    expectPoint(Kestrova::ScaleHelper::outterboxCenter(), Vec2(384, 512));
}

TEST_F(ScaleHelperTest, ComputedOnceAndKeptWhenTheScreenChanges) {
    useScreen(720, 1280);
    const float scale = Kestrova::ScaleHelper::visibleToDesignScaleFactor();
    const Rect visible = Kestrova::VisibleRect::getRect();
    engine::Director::getInstance()->setFrameSize(engine::Size(1536, 2048));
    engine::Director::getInstance()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NoBorder);
    // A fresh computation for this 3:4 screen would give 1; the kept value is still 0.75, so exact
    // equality holds.
    EXPECT_EQ(Kestrova::ScaleHelper::visibleToDesignScaleFactor(), scale);
    expectRect(Kestrova::VisibleRect::getRect(), visible);
}

// A resize keeps the box the running screen was laid out in and fits it, whole, into the new window; the
// next scene built is laid out for the new shape.
TEST_F(ScaleHelperTest, AResizeFitsTheRunningLayoutAndTheNextSceneTakesTheNewShape) {
    useScreen(720, 1280);
    const Rect tallBox = Kestrova::ScaleHelper::visibleOutterBox();
    engine::Director::getInstance()->setFrameSize(engine::Size(1920, 1080));
    Kestrova::ScaleHelper::frameResized();
    expectRect(Kestrova::VisibleRect::getRect(), Rect(0, 296, 768, 432));
    expectRect(Kestrova::ScaleHelper::visibleOutterBox(), tallBox);
    // 432 points high now hold the 1365-point box.
    EXPECT_NEAR(Kestrova::ScaleHelper::visibleToDesignScaleFactor(), 432.0f / tallBox.size.height, 1e-5f);
    // The bottom of the new visible region lands on the bottom of the kept box: (296 - 512) /
    // 0.3164 + 512 is about -170.67.
    expectPoint(Kestrova::ScaleHelper::touchLocationToInner(Vec2(384, 296)), Vec2(384, tallBox.getMinY()));
    expectPoint(Kestrova::ScaleHelper::touchLocationToInner(Vec2(384, 512)), Vec2(384, 512));

    // Creating a scene is enough to drop the kept box; the scene is neither stored nor run. The
    // wide window then gives the design area and 432 / 1024 = 0.421875.
    ASSERT_TRUE(engine::Scene::create());
    expectRect(Kestrova::ScaleHelper::visibleOutterBox(), Rect(0, 0, 768, 1024));
    EXPECT_NEAR(Kestrova::ScaleHelper::visibleToDesignScaleFactor(), 0.421875f, 1e-5f);
}

TEST_F(ScaleHelperTest, AFittedLayerTakesTheNewScaleOnAResize) {
    useScreen(768, 1024);
    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<engine::Node> layer = engine::Node::create();
    scene->addChild(layer);
    // Fitted while the screen is 3:4, so the layer starts at 1 and any later change must come from
    // the resize.
    Kestrova::ScaleHelper::fitLayer(layer.get());
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
    director->runWithScene(scene);
    director->setFrameSize(engine::Size(1080, 2400));
    // The factor is refitted before the resize is dispatched, so the new value is ready when the
    // layer is told to take it.
    Kestrova::ScaleHelper::frameResized();
    director->dispatchFrameResize();
    // The design area, laid out for 3:4, fills the width of the tall window.
    EXPECT_NEAR(layer->getScale(), 0.6f, 1e-5f);
    // Lets go of the running scene, which the shared director would otherwise carry into the next
    // test.
    director->reset();
}

} // namespace

/*
 * Checks the conversions between the part of the 768x1024 design area a screen shows and the
 * scaled layer drawn over it, for screens narrower than, wider than and equal to 3:4. A test first
 * calls useScreen, which configures the director and then clears three static caches, and only
 * afterwards reads boxes, factors or converted points. The table of screens holds results worked
 * out by hand, so two tests can walk the same rows. Since the caches outlive a test, the fixture
 * puts the 3:4 screen back after each one.
 */
#include "kestrova/ScaleHelper.h"

#include "engine/base/Director.h"
#include "kestrova/DesignRect.h"
#include "kestrova/VisibleRect.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Vec2;

constexpr float kTolerance = 1e-3f;
// Half of what the outer box adds to the design height on the 720x1280 screen: 1024 / 0.75 =
// 1365.33, which is 341.33 more than 1024, so 170.67 above and below.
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
    director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    Kestrova::DesignRect::resetForTesting();
    Kestrova::VisibleRect::resetForTesting();
    Kestrova::ScaleHelper::resetForTesting();
}

class ScaleHelperTest : public ::testing::Test {
protected:
    // Director and caches are shared by the whole process, so without this the last screen used
    // here would carry over into the next test.
    void TearDown() override { useScreen(768.0f, 1024.0f); }
};

struct Screen {
    const char* name;
    float width, height;
    Rect visible;
    // The smaller of visible width / 768 and visible height / 1024: min(576 / 768, 1024 / 1024) =
    // 0.75 for the phone.
    float scale;
    // The inner box is the design area times the scale, placed at zero. The outer box is the
    // design area divided by the scale, and visibleOuter the visible region divided by it, both
    // centred on (384, 512).
    Rect inner, outer, visibleOuter;
    // A touch at the visible region's lower-left and upper-right corners, converted.
    Vec2 lowerLeftTouch, upperRightTouch;
};

// The wide row, traced: the larger of 1200 / 768 and 1280 / 1024 is 1.5625, so 1280 / 1.5625 =
// 819.2 units of height stay visible, starting at (1024 - 819.2) / 2 = 102.4. The scale is 0.8,
// and 768 / 0.8 = 960 puts the outer box's left edge at 384 - 480 = -96.
const Screen kScreens[] = {
    {"phone 720x1280", 720, 1280, Rect(96, 0, 576, 1024), 0.75f, Rect(0, 0, 576, 768),
     Rect(-128, -kThird, 1024, 1024 + 2 * kThird), Rect(0, -kThird, 768, 1024 + 2 * kThird), Vec2(0, -kThird),
     Vec2(768, 1024 + kThird)},
    {"wide 1200x1280", 1200, 1280, Rect(0, 102.4f, 768, 819.2f), 0.8f, Rect(0, 0, 614.4f, 819.2f),
     Rect(-96, -128, 960, 1280), Rect(-96, 0, 960, 1024), Vec2(-96, 0), Vec2(864, 1024)},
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
        EXPECT_NEAR(Kestrova::ScaleHelper::innerToOutterScaleFactor(), screen.scale, 1e-5f);
        EXPECT_NEAR(Kestrova::ScaleHelper::DesignToVisibleScaleFactor(), 1.0f / screen.scale, 1e-5f);
        EXPECT_NEAR(Kestrova::ScaleHelper::outterToInnerScaleFactor(), 1.0f / screen.scale, 1e-5f);
        expectRect(Kestrova::ScaleHelper::innerBox(), screen.inner);
        expectRect(Kestrova::ScaleHelper::outterBox(), screen.outer);
        expectRect(Kestrova::ScaleHelper::visibleOutterBox(), screen.visibleOuter);
    }
}

// A touch moves away from the centre by 1 / scale. On the phone the corner (96, 0) becomes ((96 -
// 384) / 0.75 + 384, (0 - 512) / 0.75 + 512) = (0, -170.67).
TEST_F(ScaleHelperTest, TouchesMapTheVisibleRegionOntoTheVisibleOuterBox) {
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

// With a factor of 1 and both origins at zero, each conversion must return its input. The two
// coordinates differ, so swapped axes would show.
TEST_F(ScaleHelperTest, OnAThreeByFourScreenEverythingIsTheDesignArea) {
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
    expectPoint(Kestrova::ScaleHelper::toVisible(Vec2(672, 1024)), Vec2(768, 1024 / 0.75f));
}

TEST_F(ScaleHelperTest, EdgePointsOfTheBoxes) {
    useScreen(720, 1280);
    const Rect box = Kestrova::ScaleHelper::visibleOutterBox();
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
    // On the phone the outer box is wider than its visible part, -128 to 896 against 0 to 768,
    // while height and centre agree.
    expectPoint(Kestrova::ScaleHelper::outterboxLeftBottom(), Vec2(-128, -kThird));
    expectPoint(Kestrova::ScaleHelper::outterboxRightTop(), Vec2(896, 1024 + kThird));
    expectPoint(Kestrova::ScaleHelper::outterboxCenter(), Vec2(384, 512));
}

TEST_F(ScaleHelperTest, ComputedOnceAndKeptWhenTheScreenChanges) {
    useScreen(720, 1280);
    const float scale = Kestrova::ScaleHelper::visibleToDesignScaleFactor();
    const Rect visible = Kestrova::VisibleRect::getRect();
    // No cache is cleared after this change. Values computed afresh would be 1.0 and the full
    // 768x1024, so the old ones can only come from the reads above.
    engine::Director::getInstance()->setFrameSize(engine::Size(1536, 2048));
    engine::Director::getInstance()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NoBorder);
    EXPECT_EQ(Kestrova::ScaleHelper::visibleToDesignScaleFactor(), scale);
    expectRect(Kestrova::VisibleRect::getRect(), visible);
}

} // namespace

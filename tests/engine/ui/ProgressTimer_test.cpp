/*
 * Checks a progress timer on three levels: the polygon it shows, the pixels it draws and the
 * percentage that actions give it. The polygon tests set the properties and read the outline back
 * at once, with no scene or frame, in fractions of the sprite from (0, 0) at the bottom left to
 * (1, 1). The pixel and action tests run a scene on the director and step it by hand at 1/60 s, so
 * each result belongs to a known frame.
 */
#include "engine/ui/ProgressTimer.h"

#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/Director.h"
#include "engine/renderer/HeadlessStage.h"

#include <gtest/gtest.h>

using engine::ProgressTimer;
using engine::RefPtr;
using engine::Vec2;
using testing_support::kRed;

namespace {

class ProgressTimerTest : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so no test goes on to use a
    // stage that isn't ready.
    void SetUp() override { ASSERT_TRUE(stage.ready()); }
    RefPtr<ProgressTimer> timer(int w = 200, int h = 20) {
        return ProgressTimer::create(engine::Sprite::createWithTexture(stage.solidTexture(w, h, kRed)));
    }
    testing_support::HeadlessStage stage;
};

// Order counts as well as shape: points are compared index by index. The fatal size check leaves
// this helper before the loop could read past the end of a shorter polygon, but the calling test
// carries on with its next case.
void expectPolygon(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected,
                   const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5) << what << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5) << what << " point " << i;
    }
}

TEST_F(ProgressTimerTest, BarFillsFromItsMidpointAtItsChangeRate) {
    struct Case {
        const char* what;
        Vec2 midpoint;
        Vec2 rate;
        float percentage;
        std::vector<Vec2> shown;
    };
    // Along an axis with rate 1 the shown span starts at midpoint * (1 - p) and is p long:
    // midpoint 0.5 at 50 % gives 0.25 to 0.75, midpoint 1 at 25 % gives 0.75 to 1. An axis with
    // rate 0 keeps its full extent. Zero percent gives no points at all, not a flat polygon.
    const std::vector<Case> cases = {
        {"from the left, half", {0, 0.5f}, {1, 0}, 50, {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}}},
        {"from the left, full", {0, 0.5f}, {1, 0}, 100, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"from the centre", {0.5f, 0.5f}, {1, 0}, 50, {{0.25f, 0}, {0.75f, 0}, {0.75f, 1}, {0.25f, 1}}},
        {"from the right", {1, 0.5f}, {1, 0}, 25, {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
        {"upwards", {0.5f, 0}, {0, 1}, 30, {{0, 0}, {1, 0}, {1, 0.3f}, {0, 0.3f}}},
        {"empty", {0, 0.5f}, {1, 0}, 0, {}},
    };
    auto bar = timer();
    bar->setType(ProgressTimer::Type::Bar);
    for (const Case& c : cases) {
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        expectPolygon(bar->getShownPolygon(), c.shown, c.what);
    }
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    struct Case {
        const char* what;
        float percentage;
        bool reverse;
        std::vector<Vec2> shown;
    };
    const Vec2 m(0.5f, 0.5f);
    // Each outline starts at the centre, goes to the top middle, takes in every corner the sweep
    // has passed and ends where the sweep meets the edge. At 100 % that end is the top middle
    // again, so the point appears twice.
    const std::vector<Case> cases = {
        {"quarter", 25, false, {m, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
        {"half", 50, false, {m, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        {"full", 100, false, {m, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
        {"quarter backwards", 25, true, {m, {0.5f, 1}, {0, 1}, {0, 0.5f}}},
    };
    // No type or midpoint is set, so these cases also hold the defaults to a radial sweep about
    // the centre.
    auto radial = timer(100, 100);
    for (const Case& c : cases) {
        radial->setReverseDirection(c.reverse);
        radial->setPercentage(c.percentage);
        expectPolygon(radial->getShownPolygon(), c.shown, c.what);
    }
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndSizeIsTheSprites) {
    auto bar = timer();
    EXPECT_EQ(bar->getContentSize(), engine::Size(200, 20));
    bar->setPercentage(140);
    EXPECT_EQ(bar->getPercentage(), 100.0f);
    bar->setPercentage(-3);
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

// The loading bar of the splash: bar type, midpoint (0, 0.5), change rate (1, 0), drawn at 0, 50 and 100 %.
TEST_F(ProgressTimerTest, BarAtZeroHalfAndFullAsPixels) {
    auto scene = engine::Scene::create();
    auto bar = timer();
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(Vec2(100, 100));
    scene->addChild(bar);
    engine::Director::getInstance()->runWithScene(scene);

    struct Case {
        float percentage;
        std::vector<std::pair<float, bool>> redAtX;
    };
    // The bar covers x 100 to 300, so at 50 % its edge lies at 200. The probes stand 2 pixels to
    // either side of an edge, at 198 and 202, clear of any blending on the boundary itself.
    const std::vector<Case> cases = {
        {0, {{102, false}, {200, false}, {298, false}}},
        {50, {{102, true}, {198, true}, {202, false}, {298, false}}},
        {100, {{102, true}, {202, true}, {298, true}, {302, false}}},
    };
    for (const Case& c : cases) {
        bar->setPercentage(c.percentage);
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        engine::Image frame = stage.renderer().readPixels();
        for (const auto& [x, red] : c.redAtX) {
            // Row 110 in design space is pixel row 914.
            EXPECT_EQ(frame.getPixel(static_cast<int>(x), 914) == kRed, red)
                << c.percentage << " % at x " << x;
        }
        EXPECT_NE(frame.getPixel(150, 1024 - 125), kRed) << "above the bar";
    }
}

TEST_F(ProgressTimerTest, ProgressActionsAnimateThePercentageOnTheFrameGrid) {
    auto scene = engine::Scene::create();
    auto bar = timer();
    scene->addChild(bar);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    bar->setPercentage(20);
    bar->runAction(engine::ProgressTo::create(1.0f, 80));
    for (int i = 0; i < 30; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    // Half of the one second has passed: 20 + (80 - 20) * 0.5 = 50.
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 1e-3);
    for (int i = 0; i < 30; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80.0f);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);

    bar->runAction(engine::ProgressFromTo::create(0.5f, 100, 0));
    director->mainLoop(1.0f / 60.0f);
    // The first frame already moves the value: 0.5 s is 30 frames, so one of them takes off 100 /
    // 30, leaving about 96.67.
    EXPECT_NEAR(bar->getPercentage(), 100.0f - 100.0f / 30.0f, 1e-3);
}

} // namespace

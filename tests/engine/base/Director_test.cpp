/*
 * Drives the shared Director one mainLoop step at a time and checks fitting, coordinate
 * conversion, scene switching, stopping and queued tasks. Once a scene is running, a switch is
 * only requested and the next mainLoop carries it out, so a test can look at the state between the
 * two. LoggingScene instances append their life-cycle calls to the fixture's log, and the scene
 * tests compare the order of those entries.
 */
#include "engine/base/Director.h"

#include "engine/2d/Scene.h"
#include "engine/transitions/TransitionFade.h"

#include "engine/support/LoggingScene.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using engine::Director;
using engine::RefPtr;
using engine::ResolutionPolicy;
using engine::Scene;
using engine::Size;
using engine::Vec2;

namespace {

constexpr float kFitTolerance = 1e-3f;

using enginetest::LoggingScene;

// The Director is a single instance, so state would leak between tests without a reset on both
// sides. TearDown runs before the log member is destroyed, so a scene leaving during that reset
// still has a live vector to write to.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { director().reset(); }
    void TearDown() override { director().reset(); }
    static Director& director() { return *Director::getInstance(); }

    std::vector<std::string> log;
};

// The frame and policy go in, the rest is expected. One scale serves both axes, since neither
// policy in the table stretches the design.
struct FitCase {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    float scale;
    Size visibleSize;
    Vec2 visibleOrigin;
};

// NoBorder takes the larger frame-to-design ratio and ShowAll the smaller. For the 720x1280 frame
// these are 1280/1024 = 1.25 and 720/768 = 0.9375. NoBorder thus shows 720/1.25 = 576 points of
// the width, starting (768 - 576)/2 = 96 points in, while ShowAll keeps the whole 768x1024
// visible.
TEST_F(DirectorTest, FitsTheDesignAreaToTheFrame) {
    const FitCase cases[] = {
        {"design size", {768, 1024}, ResolutionPolicy::NoBorder, 1.0f, {768, 1024}, {0, 0}},
        {"tall phone", {720, 1280}, ResolutionPolicy::NoBorder, 1.25f, {576, 1024}, {96, 0}},
        {"wide tablet", {1200, 1280}, ResolutionPolicy::NoBorder, 1.5625f, {768, 819.2f}, {0, 102.4f}},
        {"half size", {384, 512}, ResolutionPolicy::NoBorder, 0.5f, {768, 1024}, {0, 0}},
        {"show all keeps the whole design",
         {720, 1280},
         ResolutionPolicy::ShowAll,
         0.9375f,
         {768, 1024},
         {0, 0}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        director().setFrameSize(c.frame);
        director().setDesignResolutionSize(768, 1024, c.policy);
        EXPECT_NEAR(director().getScaleX(), c.scale, kFitTolerance);
        EXPECT_NEAR(director().getScaleY(), c.scale, kFitTolerance);
        EXPECT_NEAR(director().getVisibleSize().width, c.visibleSize.width, kFitTolerance);
        EXPECT_NEAR(director().getVisibleSize().height, c.visibleSize.height, kFitTolerance);
        EXPECT_NEAR(director().getVisibleOrigin().x, c.visibleOrigin.x, kFitTolerance);
        EXPECT_NEAR(director().getVisibleOrigin().y, c.visibleOrigin.y, kFitTolerance);
        EXPECT_EQ(director().getWinSize(), Size(768, 1024));
    }
}

TEST_F(DirectorTest, ConvertsViewPixelsToDesignPointsAndBack) {
    struct Case {
        const char* name;
        Size frame;
        Vec2 view;
        Vec2 design;
    };
    const Case cases[] = {
        {"top left of a tall phone", {720, 1280}, {0, 0}, {96, 1024}},
        {"bottom right of a tall phone", {720, 1280}, {720, 1280}, {672, 0}},
        {"centre of a wide tablet", {1200, 1280}, {600, 640}, {384, 512}},
        {"bottom left of a wide tablet", {1200, 1280}, {0, 1280}, {0, 102.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director().setFrameSize(c.frame);
        director().setDesignResolutionSize(768, 1024, ResolutionPolicy::NoBorder);
        Vec2 design = director().convertToGL(c.view);
        EXPECT_NEAR(design.x, c.design.x, kFitTolerance);
        EXPECT_NEAR(design.y, c.design.y, kFitTolerance);
        Vec2 back = director().convertToUI(design);
        EXPECT_NEAR(back.x, c.view.x, kFitTolerance);
        EXPECT_NEAR(back.y, c.view.y, kFitTolerance);
    }
}

TEST_F(DirectorTest, TheFirstSceneEntersAtOnceAndAReplacementAtTheNextFrame) {
    RefPtr<LoggingScene> first = LoggingScene::create("first", &log);
    RefPtr<LoggingScene> second = LoggingScene::create("second", &log);
    director().runWithScene(first);
    EXPECT_EQ(director().getRunningScene(), first.get());
    // This only notes the request; the first scene stays current until the next mainLoop.
    director().replaceScene(second);
    EXPECT_EQ(director().getRunningScene(), first.get());
    director().mainLoop(kFrame);
    EXPECT_EQ(director().getRunningScene(), second.get());
    EXPECT_EQ(log, (std::vector<std::string>{"first.enter", "first.didFinish", "first.exit", "first.cleanup",
                                             "second.enter", "second.didFinish"}));
}

// Covering a scene makes it exit but skips cleanup, which keeps its timers for its return; the
// popped scene gets both. Within a frame the switch comes before the timers step, so below's tick
// misses even the first frame after the push and runs in the very frame that brings it back.
TEST_F(DirectorTest, APushedSceneCoversTheOneBelowWithoutCleaningItUp) {
    RefPtr<LoggingScene> below = LoggingScene::create("below", &log);
    RefPtr<LoggingScene> above = LoggingScene::create("above", &log);
    director().runWithScene(below);
    int ticks = 0;
    below->schedule([&](float) { ++ticks; }, "tick");
    director().pushScene(above);
    director().mainLoop(kFrame);
    director().mainLoop(kFrame);
    EXPECT_EQ(ticks, 0) << "the covered scene waits";
    director().popScene();
    director().mainLoop(kFrame);
    EXPECT_EQ(director().getRunningScene(), below.get());
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"below.enter", "below.didFinish", "below.exit", "above.enter",
                                             "above.didFinish", "above.exit", "above.cleanup", "below.enter",
                                             "below.didFinish"}));
    // Popping the last scene ends the game.
    director().popScene();
    EXPECT_TRUE(director().isEnding());
}

// A scene replaced before it took the stage never enters nor leaves; it is cleaned up instead, so its
// timers no longer hold it and it is freed. One still on the scene stack is left as it is.
TEST_F(DirectorTest, ASceneReplacedBeforeItTookTheStageIsCleanedUpAndLetGo) {
    director().runWithScene(LoggingScene::create("first", &log));
    RefPtr<LoggingScene> dropped = LoggingScene::create("dropped", &log);
    dropped->schedule([](float) {}, "tick");
    director().replaceScene(dropped);
    const int held = dropped->getReferenceCount();
    // The dropped scene is cleaned up inside this call, not at the next frame, as its log entry
    // ahead of first.exit shows.
    director().replaceScene(LoggingScene::create("second", &log));
    EXPECT_LT(dropped->getReferenceCount(), held);
    EXPECT_FALSE(dropped->isScheduled("tick"));
    director().mainLoop(kFrame);
    EXPECT_EQ(dropped->getReferenceCount(), 1) << "only the test holds it now";
    EXPECT_EQ(log,
              (std::vector<std::string>{"first.enter", "first.didFinish", "dropped.cleanup", "first.exit",
                                        "first.cleanup", "second.enter", "second.didFinish"}));

    // A fade dropped for the very scene it led to, or the other way round, stops nothing of that scene.
    for (bool fadeFirst : {true, false}) {
        RefPtr<LoggingScene> next = LoggingScene::create("next", &log);
        next->schedule([](float) {}, "tick");
        RefPtr<Scene> fade = engine::TransitionFade::create(0.5f, next);
        // The fade leads to next, so in either order one request is dropped while next is still
        // due to appear. Cleaning next up with the dropped one would take its timer away.
        director().replaceScene(fadeFirst ? fade : RefPtr<Scene>(next));
        director().replaceScene(fadeFirst ? RefPtr<Scene>(next) : fade);
        EXPECT_TRUE(next->isScheduled("tick")) << fadeFirst;
        director().mainLoop(kFrame);
    }

    RefPtr<LoggingScene> pushed = LoggingScene::create("pushed", &log);
    director().pushScene(pushed);
    director().pushScene(LoggingScene::create("top", &log));
    pushed->schedule([](float) {}, "tick");
    EXPECT_TRUE(pushed->isScheduled("tick")) << "still on the stack, so kept as it is";
}

// Of the three steps around the stop only the first and last count, for the timer and the frame
// total alike. After end() a further step leaves the timer alone too.
TEST_F(DirectorTest, AStoppedLoopNeitherStepsNorCountsFrames) {
    RefPtr<Scene> scene = Scene::create();
    director().runWithScene(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director().mainLoop(kFrame);
    director().stopAnimation();
    director().mainLoop(kFrame);
    EXPECT_FALSE(director().isAnimating());
    director().startAnimation();
    director().mainLoop(kFrame);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(director().getTotalFrames(), 2u);

    director().end();
    director().mainLoop(kFrame);
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, TasksFromOtherThreadsRunAtTheStartOfTheNextFrameInOrder) {
    RefPtr<Scene> scene = Scene::create();
    director().runWithScene(scene);
    std::vector<int> order;
    bool ranBeforeCallbacks = false;
    bool ticked = false;
    scene->schedule([&](float) { ticked = true; }, "tick");
    // The worker only queues; mainLoop runs the tasks on the calling thread, so the vector needs
    // no lock. Each task copies i, because the loop variable is gone by the time it runs.
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            director().runOnMainThread([&order, &ticked, &ranBeforeCallbacks, i] {
                order.push_back(i);
                ranBeforeCallbacks = !ticked;
            });
        }
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    director().mainLoop(kFrame);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(ranBeforeCallbacks);
}

// The reset makes the running scene exit and cleans it up at once, without waiting for a frame.
// The frame stepped afterwards would expose a surviving task, which would add a fifth log entry.
TEST_F(DirectorTest, ResetLeavesNothingBehind) {
    RefPtr<LoggingScene> scene = LoggingScene::create("scene", &log);
    director().runWithScene(scene);
    director().setFrameSize(Size(720, 1280));
    director().runOnMainThread([&] { log.push_back("task"); });
    director().stopAnimation();
    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(log,
              (std::vector<std::string>{"scene.enter", "scene.didFinish", "scene.exit", "scene.cleanup"}));
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FALSE(director().hasView());
    EXPECT_EQ(director().getVisibleSize(), Size(768, 1024));
    director().mainLoop(kFrame);
    EXPECT_EQ(log.size(), 4u) << "the queued task was dropped";
    EXPECT_EQ(director().getDrawCount(), 0u) << "no renderer, nothing drawn";
}

} // namespace

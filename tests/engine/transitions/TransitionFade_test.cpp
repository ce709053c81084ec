#include "engine/transitions/TransitionFade.h"

#include "engine/2d/Layer.h"
#include "engine/2d/LayerColor.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/renderer/HeadlessStage.h"

#include "engine/support/LoggingScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color3B;
using engine::Color4B;
using engine::Director;
using engine::RefPtr;
using engine::Scene;
using engine::TransitionFade;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using enginetest::LoggingScene;

class TransitionFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        m_old = LoggingScene::create("old", &log, true);
        m_new = LoggingScene::create("new", &log, true);
        director().runWithScene(m_old);
        log.clear();
    }
    void TearDown() override { director().reset(); }
    static Director& director() { return *Director::getInstance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director().mainLoop(kFrame);
        }
    }

    RefPtr<LoggingScene> m_old;
    RefPtr<LoggingScene> m_new;
    std::vector<std::string> log;
};

// One second at 60 frames a second: the transition takes the stage on frame 1 and steps that same frame.
TEST_F(TransitionFadeTest, FadesOutToTheColourSwapsAtTheMidpointAndFadesIn) {
    RefPtr<TransitionFade> fade = TransitionFade::create(1.0f, m_new, Color3B::white());
    director().replaceScene(fade);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), fade.get());
    EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart"}));
    frames(14);
    EXPECT_NEAR(fade->getCoverOpacity(), 128, 2) << "a quarter of the way";
    EXPECT_TRUE(m_old->isRunning());
    EXPECT_FALSE(m_new->isRunning());

    frames(15);
    EXPECT_EQ(fade->getCoverOpacity(), 255);
    EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart", "old.exit", "old.cleanup", "new.enter"}));
    EXPECT_FALSE(m_old->isRunning());
    EXPECT_TRUE(m_new->isRunning());

    frames(15);
    EXPECT_NEAR(fade->getCoverOpacity(), 128, 2);
    frames(15);
    // Finished: the new scene takes the director's place at the next frame, and only then hears it is done.
    EXPECT_EQ(fade->getCoverOpacity(), 0);
    EXPECT_TRUE(fade->isFinished());
    EXPECT_EQ(log.back(), "new.enter");
    frames(1);
    EXPECT_EQ(director().getRunningScene(), m_new.get());
    EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart", "old.exit", "old.cleanup", "new.enter",
                                             "new.didFinish"}));
    EXPECT_FALSE(fade->isRunning());
}

TEST_F(TransitionFadeTest, AZeroDurationSwapsAndEndsAtOnce) {
    director().replaceScene(TransitionFade::create(0.0f, m_new));
    frames(2);
    EXPECT_EQ(director().getRunningScene(), m_new.get());
    EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart", "old.exit", "old.cleanup", "new.enter",
                                             "new.didFinish"}));
}

TEST_F(TransitionFadeTest, TouchesWaitUntilTheFadeIsOver) {
    director().replaceScene(TransitionFade::create(0.5f, m_new));
    frames(1);
    EXPECT_FALSE(director().getTouchDispatcher().isDispatchEvents());
    frames(40);
    EXPECT_EQ(director().getRunningScene(), m_new.get());
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEvents());
}

// The back key or a button may replace the scene again while a fade runs: both scenes must leave cleanly.
TEST_F(TransitionFadeTest, ReplacedWhileRunningTakesWhicheverSceneIsOnStageAlong) {
    RefPtr<LoggingScene> third = LoggingScene::create("third", &log, true);
    director().replaceScene(TransitionFade::create(1.0f, m_new));
    frames(40);
    director().replaceScene(third);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), third.get());
    EXPECT_FALSE(m_new->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart", "old.exit", "old.cleanup", "new.enter",
                                             "new.exitStart", "new.exit", "new.cleanup", "third.enter",
                                             "third.didFinish"}));
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEvents());
}

TEST(TransitionFadePixels, TheScreenShowsTheColourAtTheMidpointAndTheNewSceneAfter) {
    testing_support::HeadlessStage stage(64, 64);
    ASSERT_TRUE(stage.ready());
    Director* director = Director::getInstance();
    RefPtr<Scene> red = Scene::create();
    red->addChild(engine::LayerColor::create(Color4B{255, 0, 0, 255}));
    RefPtr<Scene> blue = Scene::create();
    blue->addChild(engine::LayerColor::create(Color4B{0, 0, 255, 255}));
    director->runWithScene(red);
    director->replaceScene(TransitionFade::create(1.0f, blue, Color3B::white()));
    for (int i = 0; i < 30; ++i) {
        director->mainLoop(kFrame);
    }
    Color4B middle = stage.renderer().readPixels().getPixel(32, 32);
    EXPECT_EQ(middle, (Color4B{255, 255, 255, 255}));
    for (int i = 0; i < 31; ++i) {
        director->mainLoop(kFrame);
    }
    Color4B after = stage.renderer().readPixels().getPixel(32, 32);
    EXPECT_EQ(after, (Color4B{0, 0, 255, 255}));
}

TEST(TransitionFadeCreate, RefusesAMissingScene) {
    EXPECT_FALSE(TransitionFade::create(1.0f, nullptr));
}

} // namespace

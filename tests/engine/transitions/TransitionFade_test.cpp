/*
 * Steps the director frame by frame through a fade between two scenes and checks what the scenes
 * hear, what the player can touch and what is on screen. In the fixture both scenes write their
 * stage callbacks into one shared log, so a single comparison checks the calls and their order
 * across the two. The fade runs as the director's scene while it lasts, and the new scene takes
 * that place one frame after the fade has finished. The pixel test works without the log and reads
 * colours back from a headless stage instead.
 */
#include "engine/transitions/TransitionFade.h"

#include "engine/2d/Layer.h"
#include "engine/2d/LayerColor.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/renderer/HeadlessStage.h"

#include "engine/support/LoggingScene.h"
#include "support/FrameStep.h"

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

using enginetest::LoggingScene;

class TransitionFadeTest : public ::testing::Test {
protected:
    // Can be called again inside a test, as the interrupted-fade test does: the reset drops
    // whatever scene is running, and both scenes are made anew, so a second pass starts from the
    // same state as the first.
    void SetUp() override {
        director().reset();
        m_old = LoggingScene::create("old", &log, true);
        m_new = LoggingScene::create("new", &log, true);
        director().runWithScene(m_old);
        // Drops what the old scene logged while coming on stage, so the expected lists start with
        // the change of scene itself.
        log.clear();
    }
    // The scenes write through a raw pointer to log, which is a member of this fixture. The
    // director has to let go of them here, before the members are destroyed; otherwise a scene
    // leaving later would write into a log that is gone.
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

// A layer that counts the back keys it hears.
class BackCounter : public engine::Layer {
public:
    // Key input is switched on at creation, before the layer has a parent, so a test only has to
    // add it to a scene.
    static RefPtr<BackCounter> create() {
        RefPtr<BackCounter> layer(new BackCounter());
        layer->init();
        layer->setKeypadEnabled(true);
        return layer;
    }
    void keyBackClicked() override { ++heard; }
    int heard = 0;
};

// One second at 60 frames a second: the transition takes the stage on frame 1 and steps that same frame.
TEST_F(TransitionFadeTest, TheNewSceneEntersAtTheStartShowsFromTheMidpointAndTheOldLeavesAtTheEnd) {
    int newFrames = 0;
    m_new->schedule([&](float) { ++newFrames; }, "count");
    RefPtr<TransitionFade> fade = TransitionFade::create(1.0f, m_new, Color3B::white());
    director().replaceScene(fade);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), fade.get());
    EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart", "new.enter"}));
    EXPECT_EQ(newFrames, 1) << "the new scene's timers run from the first frame of the fade";
    // Frame 15 of 60. The cover rises from 0 to 255 over the first half, so a quarter of the way
    // it stands at about 127.5; the tolerance of 2 absorbs rounding.
    frames(14);
    EXPECT_NEAR(fade->getCoverOpacity(), 128, 2) << "a quarter of the way";
    EXPECT_TRUE(m_old->isRunning());
    EXPECT_TRUE(m_new->isRunning());

    // Frame 30 is the midpoint, where the cover is fully opaque and the pictures can be swapped
    // unseen.
    frames(15);
    EXPECT_EQ(fade->getCoverOpacity(), 255);
    EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart", "new.enter"}))
        << "the midpoint only swaps pictures";
    EXPECT_TRUE(m_old->isRunning());

    // Frame 45 mirrors frame 15: the cover is halfway down again, and the old scene is still
    // running although it is no longer shown.
    frames(15);
    EXPECT_NEAR(fade->getCoverOpacity(), 128, 2);
    EXPECT_TRUE(m_old->isRunning());
    frames(15);
    // Finished: the old scene leaves now; the new one takes the director's place at the next frame, and
    // only then hears it is done.
    EXPECT_EQ(fade->getCoverOpacity(), 0);
    EXPECT_TRUE(fade->isFinished());
    EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart", "new.enter", "old.exit", "old.cleanup"}));
    EXPECT_FALSE(m_old->isRunning());
    frames(1);
    EXPECT_EQ(director().getRunningScene(), m_new.get());
    EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart", "new.enter", "old.exit", "old.cleanup",
                                             "new.didFinish"}));
    EXPECT_FALSE(fade->isRunning());
    // 1 + 14 + 15 + 15 + 15 = 60 frames of fade, plus the frame in which the new scene takes over.
    // The timers neither skip a frame nor run twice at the handover.
    EXPECT_EQ(newFrames, 61);
}

TEST_F(TransitionFadeTest, AZeroDurationSwapsAndEndsAtOnce) {
    // With no duration the fade starts and finishes in the first frame, and the second puts the
    // new scene in its place. The callbacks are the same, and in the same order, as for a fade of
    // one second.
    director().replaceScene(TransitionFade::create(0.0f, m_new));
    frames(2);
    EXPECT_EQ(director().getRunningScene(), m_new.get());
    EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart", "new.enter", "old.exit", "old.cleanup",
                                             "new.didFinish"}));
}

TEST_F(TransitionFadeTest, NeitherTouchesNorTheBackKeyReachAScreenUntilTheFadeIsOver) {
    RefPtr<BackCounter> oldLayer = BackCounter::create();
    m_old->addChild(oldLayer);
    RefPtr<BackCounter> newLayer = BackCounter::create();
    m_new->addChild(newLayer);
    director().replaceScene(TransitionFade::create(0.5f, m_new));
    // Thirty frames of fade; the thirty-first puts the new scene in its place.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_FALSE(director().getTouchDispatcher().isDispatchEvents()) << "frame " << i;
        // Sent after each frame of the fade, so a single frame that let the key through would show
        // up in one of the two counts below.
        director().dispatchBackKey();
    }
    EXPECT_EQ(oldLayer->heard, 0);
    EXPECT_EQ(newLayer->heard, 0);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), m_new.get());
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEvents());
    // The same key now arrives, which shows that the zeros above came from the fade and not from a
    // layer that was not listening. The old layer stays at 0 because its scene has left the stage.
    director().dispatchBackKey();
    EXPECT_EQ(newLayer->heard, 1);
    EXPECT_EQ(oldLayer->heard, 0);
}

// The back key or a button may replace the scene again while a fade runs: both scenes must leave cleanly.
TEST_F(TransitionFadeTest, ReplacedWhileRunningTakesBothScenesAlong) {
    // Of the 60 frames, 10 lies before the midpoint, with the old scene still showing, and 40 lies
    // after it, with the new one showing. Both must leave in the same order.
    for (int at : {10, 40}) {
        SCOPED_TRACE(at);
        SetUp();
        RefPtr<LoggingScene> third = LoggingScene::create("third", &log, true);
        director().replaceScene(TransitionFade::create(1.0f, m_new));
        frames(at);
        director().replaceScene(third);
        frames(1);
        EXPECT_EQ(director().getRunningScene(), third.get());
        EXPECT_FALSE(m_new->isRunning());
        EXPECT_FALSE(m_old->isRunning());
        // The old scene goes first, then the new one, and only then does the third enter. No
        // transition leads to the third scene, so its didFinish follows its enter directly.
        EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart", "new.enter", "old.exit", "old.cleanup",
                                                 "new.exitStart", "new.exit", "new.cleanup", "third.enter",
                                                 "third.didFinish"}));
        // The fade holds back events while it runs. Cutting it short must release them too, or the
        // third scene would get no touches or keys.
        EXPECT_TRUE(director().getTouchDispatcher().isDispatchEvents());
        EXPECT_TRUE(director().getKeypadDispatcher().isDispatchEvents());
    }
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
    // Stops one frame short of the midpoint. The white cover is then at 29/30, about 246 of 255,
    // so red stays at 255 while blue is near 246: a narrow gap, which is why the check compares
    // channels instead of exact colours.
    for (int i = 0; i < 29; ++i) {
        director->mainLoop(kFrame);
    }
    Color4B before = stage.renderer().readPixels().getPixel(32, 32);
    EXPECT_GT(before.r, before.b) << "the old scene shows under the colour until the midpoint";
    director->mainLoop(kFrame);
    Color4B middle = stage.renderer().readPixels().getPixel(32, 32);
    EXPECT_EQ(middle, (Color4B{255, 255, 255, 255}));
    director->mainLoop(kFrame);
    Color4B justAfter = stage.renderer().readPixels().getPixel(32, 32);
    EXPECT_GT(justAfter.b, justAfter.r) << "the new one from the midpoint";
    // Brings the total to 61 frames, one more than the fade needs, so the new scene is drawn
    // without any cover and its blue can be compared exactly.
    for (int i = 0; i < 30; ++i) {
        director->mainLoop(kFrame);
    }
    Color4B after = stage.renderer().readPixels().getPixel(32, 32);
    EXPECT_EQ(after, (Color4B{0, 0, 255, 255}));
}

TEST(TransitionFadeCreate, RefusesAMissingScene) {
    // The result is a null pointer, which a caller can test before handing it to the director.
    EXPECT_FALSE(TransitionFade::create(1.0f, nullptr));
}

} // namespace

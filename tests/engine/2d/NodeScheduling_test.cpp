/*
 * Checks how a node's actions and scheduled callbacks follow its life on stage: they wait while it
 * is off stage, run once it enters, pause with it and end with cleanup. Time advances when
 * frames() updates the director's scheduler directly, so no scene or renderer is needed. The
 * actions move or turn at round speeds, which lets each expectation be read off as a number of
 * 1/60 s frames.
 */
#include "engine/2d/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A stage root that is running, as a scene is once the director shows it.
class NodeSchedulingTest : public ::testing::Test {
protected:
    void SetUp() override { stage->onEnter(); }
    // The stage leaves and cleans up its subtree while the director's scheduler and action manager
    // are still as the test left them; the reset comes last.
    void TearDown() override {
        stage->onExit();
        stage->cleanup();
        Director::getInstance()->reset();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            Director::getInstance()->getScheduler().update(kFrame);
        }
    }

    RefPtr<Node> stage = Node::create();
    // Starts off stage; each test decides when to add it, before or after giving it work.
    RefPtr<Node> node = Node::create();
};

TEST_F(NodeSchedulingTest, NodeOffStageStartsItsActionsAndCallbacksWhenItEnters) {
    int ticks = 0;
    node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    node->schedule([&ticks](float) { ++ticks; }, "tick");
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(ticks, 0);
    stage->addChild(node);
    frames(30);
    // 60 points a second is one point a frame, so 30 points means that the ten frames spent off
    // stage were not counted.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-4f);
    EXPECT_EQ(ticks, 30);
}

// The layer multiplexer swaps its layers out without cleanup; a layer shown again carries on.
TEST_F(NodeSchedulingTest, RemovalWithoutCleanupKeepsActionsAndCallbacksPausedUntilAddedAgain) {
    int ticks = 0;
    stage->addChild(node);
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    node->schedule([&ticks](float) { ++ticks; }, "tick", 0.5f);
    frames(30);
    node->removeFromParent(false);
    // Two seconds off stage would add two full turns and four ticks if the node were not paused.
    frames(120);
    EXPECT_NEAR(node->getRotation(), 180.0f, 1e-2f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(node->isScheduled("tick"));
    stage->addChild(node);
    frames(30);
    EXPECT_NEAR(node->getRotation(), 360.0f, 1e-2f);
    // The second tick comes 30 frames after the return, so the interval timer also resumed where
    // it stopped.
    EXPECT_EQ(ticks, 2);
}

TEST_F(NodeSchedulingTest, RemovalWithCleanupEndsEverything) {
    stage->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    node->scheduleUpdate();
    node->schedule([](float) {}, "tick");
    node->removeFromParent(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    // Entering again must not revive what cleanup ended, so the node stays at 0.
    stage->addChild(node);
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
}

TEST_F(NodeSchedulingTest, RemoveSelfEndsTheSequenceThatRanIt) {
    bool after = false;
    stage->addChild(node);
    // Kept as a key for the action manager's lookup; once node is reset the test itself must not
    // dereference it.
    Node* raw = node.get();
    node->runAction(Sequence::create(
        {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&after] { after = true; })}));
    node.reset();
    // The 0.1 s delay takes about six frames, so ten would also reach the CallFunc if the sequence
    // went on.
    frames(10);
    EXPECT_EQ(stage->getChildrenCount(), 0u);
    EXPECT_FALSE(after);
    EXPECT_EQ(Director::getInstance()->getActionManager().getNumberOfRunningActionsInTarget(raw), 0u);
}

TEST_F(NodeSchedulingTest, PauseRecursiveFreezesTheWholeSubtree) {
    RefPtr<Node> child = Node::create();
    stage->addChild(node);
    node->addChild(child);
    node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    child->runAction(MoveBy::create(1.0f, Vec2(0.0f, 60.0f)));
    int ticks = 0;
    child->schedule([&ticks](float) { ++ticks; }, "tick");
    frames(10);
    // Called on the parent alone; the child's action and callback must stop through the recursion.
    node->pauseRecursive();
    frames(50);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-4f);
    EXPECT_NEAR(child->getPositionY(), 10.0f, 1e-4f);
    EXPECT_EQ(ticks, 10);
    node->resumeRecursive();
    frames(50);
    // 10 frames before the pause and 50 after it make up the full second of both moves.
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
    EXPECT_FLOAT_EQ(child->getPositionY(), 60.0f);
    EXPECT_EQ(ticks, 60);
}

TEST_F(NodeSchedulingTest, TaggedActionsAndOnceCallbacksThroughTheNode) {
    stage->addChild(node);
    RefPtr<Action> breathe = RepeatForever::create(RotateBy::create(0.6f, 10.0f));
    breathe->setTag(1000);
    EXPECT_EQ(node->runAction(breathe), breathe.get());
    EXPECT_EQ(node->getActionByTag(1000), breathe.get());
    node->stopActionByTag(1000);
    EXPECT_EQ(node->getActionByTag(1000), nullptr);
    // A null action is accepted and handed back as null.
    EXPECT_EQ(node->runAction(nullptr), nullptr);

    int calls = 0;
    node->scheduleOnce([&calls](float) { ++calls; }, "irAEscena", 0.5f);
    // The callback is due at frame 30, so it is cancelled one frame early.
    frames(29);
    node->unschedule("irAEscena");
    frames(10);
    EXPECT_EQ(calls, 0);
    node->scheduleOnce([&calls](float) { ++calls; }, "irAEscena", 0.5f);
    // Twice the delay, so a callback that repeated would be counted twice. Reusing the key also
    // shows that the cancelled entry does not block a new one.
    frames(60);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine

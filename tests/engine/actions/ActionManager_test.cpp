/*
 * Checks the bookkeeping of the action manager: finding and removing by tag, pausing, keeping
 * targets alive, and changes made from a callback while actions are being stepped. Two helpers
 * make this visible, an action that counts its starts, updates and stops, and a node that raises a
 * flag when destroyed. Frames are 1/60 s, so an action of 0.1 s ends on the sixth, and the frame
 * counts in the tests are chosen around that.
 */
#include "ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"

namespace engine::testing {
namespace {

// Counts how often it is started, stepped and stopped.
class Probe : public ActionInterval {
public:
    // The constructor is private, so a probe is always made here and owned by a RefPtr from the
    // start.
    static RefPtr<Probe> create(float seconds) {
        RefPtr<Probe> probe(new Probe());
        probe->setDuration(seconds);
        return probe;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    // Leaves the target alone and only counts, one call for each step the action gets.
    void update(float) override { ++updates; }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }
    int starts = 0;
    int updates = 0;
    int stops = 0;

private:
    Probe() = default;
};

// A node that reports its destruction.
class Watched : public Node {
public:
    // The flag must outlive the node, because the destructor writes through the pointer without a
    // null check.
    static RefPtr<Watched> create(bool* destroyed) {
        RefPtr<Watched> node(new Watched());
        node->m_destroyed = destroyed;
        return node;
    }
    ~Watched() override { *m_destroyed = true; }

private:
    Watched() = default;
    bool* m_destroyed = nullptr;
};

using ActionManagerTest = ActionFixture;

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    RefPtr<Action> fade = DelayTime::create(1.0f);
    fade->setTag(1);
    RefPtr<Action> roll = DelayTime::create(1.0f);
    roll->setTag(100);
    RefPtr<Action> otherRoll = DelayTime::create(1.0f);
    otherRoll->setTag(100);
    RefPtr<Node> label = Node::create();
    RefPtr<Action> labelRoll = DelayTime::create(1.0f);
    labelRoll->setTag(100);
    run(fade);
    run(roll);
    run(otherRoll);
    run(labelRoll, label.get());

    // Two actions of this node carry tag 100, and the one added first is returned.
    EXPECT_EQ(manager.getActionByTag(100, node.get()), roll.get());
    EXPECT_EQ(manager.getActionByTag(7, node.get()), nullptr);
    EXPECT_EQ(manager.getActionByTag(Action::kInvalidTag, node.get()), nullptr);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node.get()), 3u);

    // Every action of the node with the tag stops; other nodes' actions with that tag run on.
    manager.removeActionByTag(100, node.get());
    EXPECT_EQ(manager.getActionByTag(100, node.get()), nullptr);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node.get()), 1u);
    EXPECT_EQ(manager.getActionByTag(100, label.get()), labelRoll.get());

    frames(60);
    EXPECT_EQ(manager.getActionByTag(1, node.get()), nullptr);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node.get()), 0u);
}

TEST_F(ActionManagerTest, StopIsCalledOnceWhetherAnActionEndsOrIsRemoved) {
    RefPtr<Probe> ends = Probe::create(0.1f);
    RefPtr<Probe> removed = Probe::create(1.0f);
    run(ends);
    run(removed);
    // Ten frames take the 0.1 s probe past its end while the 1 s probe is still running, so one
    // stops by itself and the other by removal.
    frames(10);
    manager.removeAction(removed.get());
    // Further frames would bring out a second stop, had either action stayed in the manager.
    frames(10);
    EXPECT_EQ(ends->stops, 1);
    EXPECT_EQ(removed->stops, 1);
    EXPECT_EQ(removed->getTarget(), nullptr);
}

TEST_F(ActionManagerTest, ContainersStopTheChildThatIsRunning) {
    RefPtr<Probe> inSequence = Probe::create(1.0f);
    RefPtr<Probe> inSpawn = Probe::create(1.0f);
    RefPtr<Probe> inForever = Probe::create(1.0f);
    RefPtr<Probe> inSpeed = Probe::create(1.0f);
    RefPtr<Probe> neverStarted = Probe::create(1.0f);
    run(Sequence::create({DelayTime::create(0.1f), inSequence, neverStarted}));
    run(Spawn::create({inSpawn, DelayTime::create(0.1f)}));
    run(RepeatForever::create(inForever));
    run(Speed::create(inSpeed, 1.0f));
    // After 30 frames the 0.1 s delays are over but the 1 s probes are not, so the sequence is in
    // its second child and has not reached its third.
    frames(30);
    manager.removeAllActionsFromTarget(node.get());
    for (Probe* probe : {inSequence.get(), inSpawn.get(), inForever.get(), inSpeed.get()}) {
        EXPECT_EQ(probe->starts, 1);
        EXPECT_EQ(probe->stops, 1);
    }
    // Stopping the sequence must not reach a child that was never started.
    EXPECT_EQ(neverStarted->starts, 0);
    EXPECT_EQ(neverStarted->stops, 0);
}

TEST_F(ActionManagerTest, PausedTargetResumesWhereItWas) {
    run(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    frames(20);
    manager.pauseTarget(node.get());
    EXPECT_TRUE(manager.isTargetPaused(node.get()));
    frames(100);
    // The move covers 1 unit a frame, so 20 frames give 20 and the 100 paused ones add nothing; 40
    // frames remain.
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-4f);
    manager.resumeTarget(node.get());
    EXPECT_EQ(framesUntilDone(), 40);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionManagerTest, ActionJoinsItsTargetsPauseState) {
    run(DelayTime::create(10.0f));
    manager.pauseTarget(node.get());
    // Added with false for paused, yet it waits, because the target already has an action and is
    // paused.
    manager.addAction(MoveBy::create(0.1f, Vec2(10.0f, 0.0f)).get(), node.get(), false);
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);

    RefPtr<Node> offStage = Node::create();
    // This node has no actions yet, so here the last argument decides that it begins paused.
    manager.addAction(MoveBy::create(0.1f, Vec2(10.0f, 0.0f)).get(), offStage.get(), true);
    frames(10);
    EXPECT_EQ(offStage->getPositionX(), 0.0f);
    manager.resumeTarget(offStage.get());
    // Six frames are the full 0.1 s, so reaching 10 shows that no time was counted during the
    // pause.
    frames(6);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 10.0f);
}

TEST_F(ActionManagerTest, ActionsStartedDuringAStepWaitForTheNextFrame) {
    RefPtr<Node> other = Node::create();
    run(CallFunc::create([this, &other] {
        manager.addAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)).get(), other.get(), false);
    }));
    frames(1);
    // Had the new move been stepped in the pass that added it, the node would already be at 1.
    EXPECT_EQ(other->getPositionX(), 0.0f);
    frames(1);
    EXPECT_NEAR(other->getPositionX(), 1.0f, 1e-4f);
}

TEST_F(ActionManagerTest, TargetIsHeldWhileItHasActions) {
    bool destroyed = false;
    RefPtr<Watched> watched = Watched::create(&destroyed);
    run(DelayTime::create(0.1f), watched.get());
    // Gives up the test's own reference, so from here the manager's hold keeps the node alive
    // until its action ends on the sixth frame.
    watched.reset();
    frames(5);
    EXPECT_FALSE(destroyed);
    frames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, CallbackMayClearEveryActionWhileTheyAreStepped) {
    RefPtr<Node> other = Node::create();
    RefPtr<Probe> later = Probe::create(1.0f);
    // Added before the other node's probe, so it is stepped first. On the sixth frame the delay
    // ends and the callback runs in the same step, clearing the manager in the middle of its pass.
    run(Sequence::create(
        {DelayTime::create(0.1f), CallFunc::create([this] { manager.removeAllActions(); })}));
    run(later, other.get());
    frames(10);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node.get()), 0u);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(other.get()), 0u);
    EXPECT_EQ(later->stops, 1);
    // Five and not six: the probe was removed on the sixth frame before its turn came.
    EXPECT_EQ(later->updates, 5);
}

} // namespace
} // namespace engine::testing

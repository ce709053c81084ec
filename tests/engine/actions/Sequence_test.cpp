/*
 * Checks that child actions run one after another with no time lost between them, whether the
 * sequence is stepped by the manager, stepped by hand or driven by an easing. Instant callbacks
 * between timed children record the step they ran in, which shows both order and timing. Other
 * tests cover a callback that removes the running sequence, null children and an empty list.
 */
#include "ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"

#include <vector>

namespace engine::testing {
namespace {

class SequenceTest : public ActionFixture {
protected:
    int frame = 0;
    std::vector<int> calls;
    RefPtr<CallFunc> mark() {
        return CallFunc::create([this] { calls.push_back(frame); });
    }
    void countedFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // The counter moves first, so a callback run by this update sees the number of the
            // current step.
            ++frame;
            manager.update(kFrame);
        }
    }
};

TEST_F(SequenceTest, HandsLeftoverTimeToTheNextAction) {
    run(Sequence::create({DelayTime::create(0.5f), mark(), MoveBy::create(1.0f, Vec2(60.0f, 0.0f)), mark()}));
    // The 0.5 s delay ends at step 30, leaving 15 of the move's 60 steps: 15 units at one unit a
    // step.
    countedFrames(45);
    EXPECT_EQ(calls, std::vector<int>{30});
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3f);
    countedFrames(45);
    EXPECT_EQ(calls, (std::vector<int>{30, 90}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node.get()), 0u);
}

TEST_F(SequenceTest, OneStepCanCrossSeveralChildren) {
    RefPtr<Action> sequence =
        Sequence::create({MoveBy::create(0.1f, Vec2(10.0f, 0.0f)), MoveBy::create(0.1f, Vec2(10.0f, 0.0f)),
                          MoveBy::create(0.1f, Vec2(10.0f, 0.0f))});
    sequence->startWithTarget(node.get());
    // step takes its time by reference and writes back what it did not use, so it needs a
    // variable. 0.25 s completes two moves and half of the third, giving 25 units. The next 0.1 s
    // needs only 0.05 to finish, and the other 0.05 stays in dt.
    float dt = 0.25f;
    EXPECT_TRUE(sequence->step(dt));
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-4f);
    dt = 0.1f;
    EXPECT_FALSE(sequence->step(dt));
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    EXPECT_NEAR(dt, 0.05f, 1e-6f);
}

TEST_F(SequenceTest, ChildrenStartWhenTheirTurnComes) {
    node->setOpacity(255);
    run(Sequence::create({DelayTime::create(1.0f), FadeTo::create(1.0f, 0)}));
    countedFrames(30);
    // Changed during the delay, before the fade starts. The fade must read its starting opacity
    // when its turn comes: half of the way from 100 to 0 is 50, while a value read at the
    // beginning would give about 128.
    node->setOpacity(100);
    countedFrames(60);
    EXPECT_EQ(node->getOpacity(), 50);
}

TEST_F(SequenceTest, CallbackThatStopsTheTargetsActionsEndsTheSequenceThere) {
    run(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] {
                              // This removes the sequence while it is in the middle of its own
                              // step. It has to survive until that step returns, and must not go
                              // on to its remaining children.
                              manager.removeAllActionsFromTarget(node.get());
                              manager.addAction(MoveBy::create(0.1f, Vec2(0.0f, 60.0f)).get(), node.get(),
                                                false);
                          }),
                          MoveBy::create(0.1f, Vec2(60.0f, 0.0f)), mark()}));
    countedFrames(6);
    // The replacement waits for the next frame; the rest of the old sequence never runs.
    EXPECT_EQ(node->getPosition(), Vec2());
    countedFrames(12);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 60.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SequenceTest, NullEntriesAreLeftOut) {
    RefPtr<FiniteTimeAction> missing;
    RefPtr<Sequence> sequence = Sequence::create({missing, DelayTime::create(0.5f), missing, mark()});
    // Null entries are dropped from the list itself, so they take no place and add no time.
    EXPECT_EQ(sequence->getActions().size(), 2u);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.5f);
    run(sequence);
    countedFrames(30);
    EXPECT_EQ(calls, std::vector<int>{30});
}

TEST_F(SequenceTest, EmptySequenceFinishesAtOnce) {
    run(Sequence::create(std::vector<RefPtr<FiniteTimeAction>>{}));
    EXPECT_EQ(framesUntilDone(), 1);
}

TEST_F(SequenceTest, EasedSequencePassesEveryChildOnce) {
    // The easing hands the sequence a fraction of its total time, not a time step. A fraction of
    // 0.146 falls within the first move, which covers 30 units in half of the total, hence the
    // factor 60. Each callback must run once, when the eased fraction passes 0.5 and 1.
    run(EaseSineInOut::create(Sequence::create(
        {MoveBy::create(0.5f, Vec2(30.0f, 0.0f)), mark(), MoveBy::create(0.5f, Vec2(0.0f, 30.0f)), mark()})));
    countedFrames(15);
    // A quarter of the way in time, sine in-out has covered (1 - cos(pi / 4)) / 2 of the way.
    EXPECT_NEAR(node->getPositionX(), 60.0f * 0.1464466f, 1e-2f);
    countedFrames(45);
    EXPECT_EQ(calls, (std::vector<int>{30, 60}));
    EXPECT_EQ(node->getPosition(), Vec2(30.0f, 30.0f));
}

} // namespace
} // namespace engine::testing

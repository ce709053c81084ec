/*
 * Checks how repeated actions restart: how often they run, on which step each run ends, and that
 * no time is lost between runs. Callbacks write down the current step number, so a test can
 * compare whole lists of steps. The endless kind is stopped by removing it from its target.
 */
#include "ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"

#include <vector>

namespace engine::testing {
namespace {

class RepeatTest : public ActionFixture {
protected:
    int frame = 0;
    std::vector<int> calls;
    RefPtr<CallFunc> mark() {
        // The callback keeps a bare pointer to the fixture, so it must not run after the test
        // object is gone.
        return CallFunc::create([this] { calls.push_back(frame); });
    }
    void countedFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counting before the update makes callbacks record step numbers that start at 1.
            ++frame;
            manager.update(kFrame);
        }
    }
};

TEST_F(RepeatTest, RepeatsBackToBackWithoutLosingTime) {
    run(Repeat::create(Sequence::create({DelayTime::create(0.5f), mark()}), 3));
    // 200 steps go well past the third run's end at 90, so a fourth run would show up as a call at
    // 120.
    countedFrames(200);
    EXPECT_EQ(calls, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node.get()), 0u);
}

TEST_F(RepeatTest, BlinkingFourTimesEndsOnTheLastFrameOfTheFourthRun) {
    node->setOpacity(0);
    RefPtr<Repeat> blink = Repeat::create(
        Sequence::create({FadeTo::create(0.4f, 255), DelayTime::create(0.2f), FadeTo::create(0.4f, 0)}), 4);
    EXPECT_FLOAT_EQ(blink->getDuration(), 4.0f);
    run(blink);
    EXPECT_EQ(framesUntilDone(), 240);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(RepeatTest, ZeroTimesFinishesAtOnceAndNullInnerIsRefused) {
    // The inner callback must not run even once, though the action itself still takes a step to
    // finish.
    run(Repeat::create(mark(), 0));
    EXPECT_EQ(framesUntilDone(), 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Repeat::create(nullptr, 2));
    EXPECT_FALSE(RepeatForever::create(nullptr));
}

TEST_F(RepeatTest, ForeverTurnKeepsExactTimeAcrossRestarts) {
    run(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    // 150 steps are 2.5 turns. Each turn starts from the angle reached, so the rotation adds up to
    // 900 degrees instead of wrapping.
    frames(150);
    EXPECT_NEAR(node->getRotation(), 900.0f, 1e-2f);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node.get()), 1u);
}

TEST_F(RepeatTest, ForeverOfAnInstantActionRunsOncePerStep) {
    // An instant action uses up no time, so repeating until the step's time was spent would never
    // end. One run per step is the limit.
    run(RepeatForever::create(mark()));
    countedFrames(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(RepeatTest, ForeverRunsUntilRemoved) {
    int runs = 0;
    run(RepeatForever::create(
        Sequence::create({DelayTime::create(1.0f), CallFunc::create([&runs] { ++runs; })})));
    frames(90);
    EXPECT_EQ(runs, 1);
    manager.removeAllActionsFromTarget(node.get());
    // The second run would have ended at step 120. Going on to step 150 shows that removal stopped
    // it.
    frames(60);
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace engine::testing

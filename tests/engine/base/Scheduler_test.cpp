/*
 * Steps a Scheduler by hand in frames of kFrame, sixty to the second, and checks when timers and
 * per-node updates run. Callbacks from note() record the frame number and the time they were
 * given, and Ticking nodes record their update calls in a log, so results can be compared with
 * exact frames. The scheduler also steps the ActionManager attached in SetUp, after its callbacks,
 * so actions follow the same clock.
 */
#include "engine/base/Scheduler.h"

#include "engine/2d/Node.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveBy.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Records every update call it gets.
class Ticking : public Node {
public:
    static RefPtr<Ticking> create(std::vector<std::string>* log, std::string name) {
        RefPtr<Ticking> node(new Ticking());
        // The node keeps a bare pointer, so the log must outlive its updates.
        node->m_log = log;
        node->m_label = std::move(name);
        return node;
    }
    void update(float dt) override {
        m_log->push_back(m_label);
        lastDt = dt;
    }
    float lastDt = 0.0f;

private:
    Ticking() = default;
    std::vector<std::string>* m_log = nullptr;
    std::string m_label;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { scheduler.setActionManager(&actions); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the update, so callbacks see the first frame as 1.
            ++frame;
            scheduler.update(kFrame);
        }
    }
    // A callback that notes the frame it ran on and the time it was given.
    std::function<void(float)> note() {
        return [this](float dt) {
            fired.push_back(frame);
            given.push_back(dt);
        };
    }

    // Declared before the scheduler, which is given a pointer to it, so it is destroyed after the
    // scheduler.
    ActionManager actions;
    Scheduler scheduler;
    RefPtr<Node> node = Node::create();
    int frame = 0;
    std::vector<int> fired;
    std::vector<float> given;
};

// A repeat count of 2 means three calls in all. The first comes after the 1.0 s delay, at frame
// 60, and is given 1.0; the others follow 0.5 s, or 30 frames, apart, and then the timer is gone.
TEST_F(SchedulerTest, IntervalTimerHonoursDelayAndRepeatCount) {
    scheduler.schedule(note(), node.get(), "tick", 0.5f, 2, 1.0f, false);
    frames(200);
    EXPECT_EQ(fired, (std::vector<int>{60, 90, 120}));
    EXPECT_FLOAT_EQ(given[0], 1.0f);
    EXPECT_FLOAT_EQ(given[1], 0.5f);
    EXPECT_FALSE(scheduler.isScheduled("tick", node.get()));
}

TEST_F(SchedulerTest, FrameTimerRunsEveryFrameWithTheFrameTime) {
    scheduler.schedule(note(), node.get(), "step", 0.0f, Scheduler::kRepeatForever, 0.0f, false);
    frames(3);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(given[2], kFrame);
}

// One second holds 33 whole intervals of 0.03 s (0.99 s), and the fifth ends at 0.15 s, which is
// frame 9. The 0.01 s left over is kept: with the 0.3 s update it makes 0.31 s, enough for ten
// calls in that one update.
TEST_F(SchedulerTest, TimerFallingBehindFiresOncePerElapsedInterval) {
    // The tally's counters tick every 0.03 s, slower than some frames and faster than others.
    scheduler.schedule(note(), node.get(), "count", 0.03f, Scheduler::kRepeatForever, 0.0f, false);
    frames(60);
    EXPECT_EQ(fired.size(), 33u);
    EXPECT_EQ(fired[4], 9);
    for (float dt : given) {
        EXPECT_FLOAT_EQ(dt, 0.03f);
    }
    fired.clear();
    scheduler.update(0.3f);
    EXPECT_EQ(fired.size(), 10u);
}

TEST_F(SchedulerTest, OnceFiresASingleTimeAfterItsDelay) {
    scheduler.schedule(note(), node.get(), "later", 0.0f, 0, 8.0f, false);
    frames(480);
    EXPECT_EQ(fired, std::vector<int>{480});
    frames(60);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(scheduler.isScheduled("later", node.get()));
}

// Replacing restarts the count. The 0.1 s timer would have fired at frame 6, but the new one
// starts from frame 3 and fires at 3 + 30 = 33.
TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItsTimer) {
    scheduler.schedule(note(), node.get(), "tick", 0.1f, Scheduler::kRepeatForever, 0.0f, false);
    frames(3);
    scheduler.schedule(note(), node.get(), "tick", 0.5f, Scheduler::kRepeatForever, 0.0f, false);
    frames(30);
    EXPECT_EQ(fired, std::vector<int>{33});
    scheduler.unschedule("tick", node.get());
    frames(60);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleOrRescheduleItself) {
    scheduler.schedule(
        [this](float) {
            fired.push_back(frame);
            scheduler.unschedule("self", node.get());
        },
        node.get(), "self", 0.0f, Scheduler::kRepeatForever, 0.0f, false);
    frames(5);
    EXPECT_EQ(fired, std::vector<int>{1});

    // On its last call a one-shot schedules its own key again: the new timer must survive.
    std::function<void(float)> again = [this, &again](float) {
        fired.push_back(frame);
        if (fired.size() < 4) {
            scheduler.schedule(again, node.get(), "chain", 0.0f, 0, 0.1f, false);
        }
    };
    // Starting from frame 5, each 0.1 s delay takes 6 frames, giving 11, 17 and 23. The vector
    // already holds the 1 from above, so its fourth entry ends the chain. The callback refers to
    // the local again, which must stay alive while the frames run.
    scheduler.schedule(again, node.get(), "chain", 0.0f, 0, 0.1f, false);
    frames(60);
    EXPECT_EQ(fired, (std::vector<int>{1, 11, 17, 23}));
}

// The timer has used 20 of its 30 frames when it is paused and keeps them, so it fires 10 frames
// after the resume at frame 120. The move is paused through its own manager, having covered 20 of
// its 60 points.
TEST_F(SchedulerTest, PausedTargetWaitsAndResumesWhereItWas) {
    std::vector<std::string> log;
    RefPtr<Ticking> ticking = Ticking::create(&log, "a");
    scheduler.scheduleUpdate(ticking.get(), 0, false);
    scheduler.schedule(note(), ticking.get(), "tick", 0.5f, Scheduler::kRepeatForever, 0.0f, false);
    actions.addAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)).get(), ticking.get(), false);
    frames(20);
    scheduler.pauseTarget(ticking.get());
    actions.pauseTarget(ticking.get());
    EXPECT_TRUE(scheduler.isTargetPaused(ticking.get()));
    frames(100);
    EXPECT_EQ(log.size(), 20u);
    EXPECT_TRUE(fired.empty());
    EXPECT_NEAR(ticking->getPositionX(), 20.0f, 1e-4f);
    scheduler.resumeTarget(ticking.get());
    actions.resumeTarget(ticking.get());
    frames(10);
    EXPECT_EQ(fired, std::vector<int>{130});
    EXPECT_EQ(log.size(), 30u);
}

TEST_F(SchedulerTest, PausedRegistrationStartsPaused) {
    scheduler.schedule(note(), node.get(), "tick", 0.0f, Scheduler::kRepeatForever, 0.0f, true);
    frames(5);
    EXPECT_TRUE(fired.empty());
    scheduler.resumeTarget(node.get());
    frames(1);
    EXPECT_EQ(fired, std::vector<int>{6});
}

// Lower priorities run first, and equal ones keep the order they were scheduled in. Even at -10,
// the node added during frame 1 waits for frame 2, where it then leads.
TEST_F(SchedulerTest, UpdatesRunByPriorityThenInOrderScheduledAndNewOnesWaitAFrame) {
    std::vector<std::string> log;
    RefPtr<Ticking> late = Ticking::create(&log, "late");
    RefPtr<Ticking> first = Ticking::create(&log, "first");
    RefPtr<Ticking> second = Ticking::create(&log, "second");
    RefPtr<Ticking> added = Ticking::create(&log, "added");
    scheduler.scheduleUpdate(late.get(), 5, false);
    scheduler.scheduleUpdate(first.get(), -1, false);
    scheduler.scheduleUpdate(second.get(), -1, false);
    scheduler.schedule([&](float) { scheduler.scheduleUpdate(added.get(), -10, false); }, nullptr, "add",
                       0.0f, 0, 0.0f, false);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "late"}));
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"added", "first", "second", "late"}));
}

// The "end" timer falls due at frame 6 and was scheduled ahead of "tick", so "tick" has run on
// frames 1 to 5 only.
TEST_F(SchedulerTest, UnschedulingEverythingOfATargetFromItsOwnCallbackIsSafe) {
    std::vector<std::string> log;
    RefPtr<Ticking> ticking = Ticking::create(&log, "a");
    Ticking* raw = ticking.get();
    scheduler.scheduleUpdate(raw, 0, false);
    scheduler.schedule([this, raw](float) { scheduler.unscheduleAllForTarget(raw); }, raw, "end", 0.1f, 0,
                       0.0f, false);
    scheduler.schedule(note(), raw, "tick", 0.0f, Scheduler::kRepeatForever, 0.0f, false);
    ticking.reset();
    frames(10);
    // The timer after "end" in the same frame no longer runs; the node was only held by the scheduler.
    EXPECT_EQ(fired.size(), 5u);
    EXPECT_FALSE(scheduler.isScheduled("tick", raw));
}

TEST_F(SchedulerTest, ActionsStepAfterTheCallbacksWithTheScaledTime) {
    std::vector<std::string> log;
    RefPtr<Ticking> ticking = Ticking::create(&log, "a");
    scheduler.schedule(
        [&](float) {
            actions.addAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)).get(), ticking.get(), false);
        },
        nullptr, "start", 0.0f, 0, 0.0f, false);
    scheduler.scheduleUpdate(ticking.get(), 0, false);
    // At half speed a frame lasts 1/120 s, so a move of 60 points a second covers 0.5 points.
    scheduler.setTimeScale(0.5f);
    frames(1);
    // Started by a callback, the move already took its first (half-speed) step in the same update.
    EXPECT_NEAR(ticking->getPositionX(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(ticking->lastDt, kFrame / 2.0f);
}

} // namespace
} // namespace engine

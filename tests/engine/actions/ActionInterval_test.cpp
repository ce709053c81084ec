/*
 * Checks the timing and the arithmetic of actions that last a while. Some tests let the fixture's
 * manager step them in 1/60 s frames; others call startWithTarget, step or update directly to see
 * the leftover time or to set a progress of their choice. In step, dt goes in as the time
 * available and comes out as the time not used, and the result tells whether the action is still
 * running.
 */
#include "ActionFixture.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"

#include <cmath>

namespace engine::testing {
namespace {

using ActionIntervalTest = ActionFixture;

// An action of d seconds ends on the frame where the summed 1/60 s steps reach d, never one later.
TEST_F(ActionIntervalTest, EndsOnTheFrameWhereElapsedTimeReachesDuration) {
    struct Case {
        float seconds;
        int frames;
    };
    // The frame count is seconds times 60, rounded up: 0.01 s is 0.6 of a frame and takes 1, 0.025
    // s is 1.5 and takes 2. For whole counts such as 0.3 s, rounding in the float sum must not
    // cost a 19th frame.
    const Case cases[] = {{1.0f, 60}, {0.3f, 18},  {0.05f, 3},  {0.1f, 6},     {0.2f, 12}, {0.6f, 36},
                          {1.5f, 90}, {1.7f, 102}, {2.2f, 132}, {20.0f, 1200}, {0.01f, 1}, {0.025f, 2}};
    for (const Case& c : cases) {
        run(DelayTime::create(c.seconds));
        EXPECT_EQ(framesUntilDone(), c.frames) << c.seconds << " s";
    }
}

TEST_F(ActionIntervalTest, ZeroDurationAppliesTheEndStateOnTheFirstStepAndUsesNoTime) {
    node->setOpacity(255);
    RefPtr<FadeTo> fade = FadeTo::create(0.0f, 0);
    fade->startWithTarget(node.get());
    float dt = kFrame;
    EXPECT_FALSE(fade->step(dt));
    EXPECT_EQ(node->getOpacity(), 0);
    // The whole frame is handed back, so an action that follows could still use it.
    EXPECT_FLOAT_EQ(dt, kFrame);
}

TEST_F(ActionIntervalTest, HandsBackTheTimeItDidNotUse) {
    RefPtr<DelayTime> delay = DelayTime::create(0.5f);
    delay->startWithTarget(node.get());
    float dt = 0.4f;
    EXPECT_TRUE(delay->step(dt));
    EXPECT_EQ(dt, 0.0f);
    dt = 0.25f;
    EXPECT_FALSE(delay->step(dt));
    // 0.4 + 0.25 = 0.65 s were offered and 0.5 s were needed, which leaves 0.15 s.
    EXPECT_NEAR(dt, 0.15f, 1e-6f);
}

TEST_F(ActionIntervalTest, PropertyActionsReachTheirEndValuesExactly) {
    node->setPosition(10.0f, 20.0f);
    node->setScale(0.5f);
    node->setRotation(30.0f);
    node->setOpacity(40);
    node->setColor({100, 100, 100});
    run(MoveTo::create(0.3f, Vec2(100.0f, -50.0f)));
    // The factors multiply the scale at the start: 0.5 x 3 = 1.5 across and 0.5 x 2 = 1 down.
    run(ScaleBy::create(0.3f, 3.0f, 2.0f));
    run(RotateBy::create(0.3f, -90.0f));
    run(FadeTo::create(0.3f, 200));
    run(TintTo::create(0.3f, {0, 128, 255}));
    EXPECT_EQ(framesUntilDone(), 18);
    EXPECT_EQ(node->getPosition(), Vec2(100.0f, -50.0f));
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), -60.0f);
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_EQ(node->getColor(), (Color3B{0, 128, 255}));
}

TEST_F(ActionIntervalTest, ValuesAlongTheWayFollowTheGrid) {
    node->setOpacity(0);
    run(MoveTo::create(1.0f, Vec2(60.0f, 0.0f)));
    run(FadeTo::create(1.0f, 255));
    run(ScaleTo::create(1.0f, 2.0f));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-4f);
    // 127.5 rounds to the nearest step.
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5f);
}

TEST_F(ActionIntervalTest, StartValuesAreTakenWhenTheActionStarts) {
    node->setOpacity(100);
    RefPtr<FadeTo> fade = FadeTo::create(1.0f, 200);
    node->setOpacity(0);
    run(fade);
    frames(30);
    // Halfway from 0 to 200. Had the opacity been taken at creation, when it was 100, this would
    // be 150.
    EXPECT_EQ(node->getOpacity(), 100);
}

TEST_F(ActionIntervalTest, MoveByAddsToMovesMadeByOthersMeanwhile) {
    run(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    run(MoveBy::create(1.0f, Vec2(0.0f, 30.0f)));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 15.0f, 1e-4f);
    // Moves the node from outside halfway through. The action adds its remaining 30 to the current
    // 130 and reaches 160; one that wrote start plus distance would pull the node back to 60.
    node->setPosition(node->getPosition() + Vec2(100.0f, 0.0f));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 160.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30.0f, 1e-3f);
}

TEST_F(ActionIntervalTest, RotateToTurnsTheShortWay) {
    struct Case {
        float from, to, halfway;
    };
    // The turn is at most half a circle and the angle may leave 0 to 360 on the way: 350 to 10
    // goes up 20 degrees through 360, and 10 to 350 goes down 20 through 0. Whole turns in the
    // start are dropped, so 720 to 90 passes 45.
    const Case cases[] = {{350.0f, 10.0f, 360.0f},
                          {10.0f, 350.0f, 0.0f},
                          {0.0f, 90.0f, 45.0f},
                          {720.0f, 90.0f, 45.0f},
                          {-170.0f, 170.0f, -180.0f}};
    for (const Case& c : cases) {
        node->setRotation(c.from);
        run(RotateTo::create(1.0f, c.to));
        frames(30);
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3f) << c.from << " to " << c.to;
        frames(30);
        // Compared modulo 360, since the turn from 350 to 10 ends at 370.
        EXPECT_NEAR(std::remainder(node->getRotation() - c.to, 360.0f), 0.0f, 1e-3f);
    }
}

TEST_F(ActionIntervalTest, OvershootAndTintShiftsAreClampedToTheChannelRange) {
    node->setColor({250, 5, 128});
    node->setOpacity(0);
    RefPtr<TintBy> tint = TintBy::create(1.0f, 100, -100, 0);
    RefPtr<FadeTo> fade = FadeTo::create(1.0f, 255);
    tint->startWithTarget(node.get());
    fade->startWithTarget(node.get());
    // Called directly with full progress: 250 + 100 stops at 255, 5 - 100 stops at 0, and the
    // unshifted 128 stays.
    tint->update(1.0f);
    EXPECT_EQ(node->getColor(), (Color3B{255, 0, 128}));
    // Elastic curves run past both ends.
    fade->update(1.3f);
    EXPECT_EQ(node->getOpacity(), 255);
    fade->update(-0.2f);
    EXPECT_EQ(node->getOpacity(), 0);
}

} // namespace
} // namespace engine::testing

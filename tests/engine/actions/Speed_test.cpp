/*
 * Checks an action that runs another one faster or slower by a factor. Endless rotations make the
 * factor readable as an angle after a known number of steps. The last test covers the other
 * direction, turning unused inner time back into real time.
 */
#include "ActionFixture.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Speed.h"

namespace engine::testing {
namespace {

using SpeedTest = ActionFixture;

// The level screen's score bullets: a quarter turn a second, faster with the difficulty.
TEST_F(SpeedTest, ScalesTimeByItsRate) {
    struct Case {
        float speed;
        float degreesAfterOneSecond;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 45.0f}, {1.0f, 90.0f}, {2.0f, 180.0f}, {3.0f, 270.0f}};
    for (const Case& c : cases) {
        RefPtr<Node> bullet = Node::create();
        run(Speed::create(RepeatForever::create(RotateBy::create(1.0f, 90.0f)), c.speed), bullet.get());
        // Above rate 1 the quarter turn restarts within the second: at 3 it runs three times,
        // giving 270 degrees. At 0 it makes no progress.
        frames(60);
        EXPECT_NEAR(bullet->getRotation(), c.degreesAfterOneSecond, 1e-2f) << "speed " << c.speed;
        // The rotation never ends by itself, so without this it would go on being stepped through
        // the later cases.
        manager.removeAllActionsFromTarget(bullet.get());
    }
}

TEST_F(SpeedTest, RateCanChangeWhileItRuns) {
    RefPtr<Speed> spin = Speed::create(RepeatForever::create(RotateBy::create(1.0f, 360.0f)), 0.0f);
    run(spin);
    frames(30);
    EXPECT_FLOAT_EQ(node->getRotation(), 0.0f);
    spin->setSpeed(0.5f);
    // A second at half rate gives 180 degrees. Then 15 steps at double rate count as 0.5 s and
    // give the other 180.
    frames(60);
    EXPECT_NEAR(node->getRotation(), 180.0f, 1e-2f);
    spin->setSpeed(2.0f);
    frames(15);
    EXPECT_NEAR(node->getRotation(), 360.0f, 1e-2f);
}

TEST_F(SpeedTest, FinishesWithItsActionAndHandsBackRealTime) {
    run(Speed::create(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)), 2.0f));
    EXPECT_EQ(framesUntilDone(), 30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);

    RefPtr<Speed> fast = Speed::create(DelayTime::create(1.0f), 2.0f);
    fast->startWithTarget(node.get());
    // 0.75 s at double rate is 1.5 s for the delay, which needs 1. The 0.5 s left over is halved
    // again to 0.25 s of real time.
    float dt = 0.75f;
    EXPECT_FALSE(fast->step(dt));
    EXPECT_NEAR(dt, 0.25f, 1e-6f);
}

} // namespace
} // namespace engine::testing

/*
 * Checks actions that run side by side on one node: the group lasts as long as its longest member,
 * and shorter members finish at their own time and then hold. The group is run by the manager,
 * stepped inside a sequence, and driven directly by fractions of its duration.
 */
#include "ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

namespace engine::testing {
namespace {

using SpawnTest = ActionFixture;

TEST_F(SpawnTest, RunsItsActionsTogetherAndLastsAsLongAsTheLongest) {
    node->setOpacity(0);
    RefPtr<Spawn> spawn = Spawn::create({FadeIn::create(0.2f), MoveBy::create(0.4f, Vec2(0.0f, 20.0f))});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.4f);
    run(spawn);
    // At 0.2 s the fade is complete and the move is halfway.
    frames(12);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getPositionY(), 10.0f, 1e-4f);
    EXPECT_EQ(framesUntilDone(), 12);
    EXPECT_FLOAT_EQ(node->getPositionY(), 20.0f);
}

TEST_F(SpawnTest, HandsOnTheTimeLeftAfterItsLongestAction) {
    bool called = false;
    RefPtr<Action> sequence = Sequence::create(
        {Spawn::create({MoveBy::create(0.1f, Vec2(10.0f, 0.0f)), DelayTime::create(0.3f)}),
         MoveBy::create(0.2f, Vec2(0.0f, 20.0f)), CallFunc::create([&called] { called = true; })});
    sequence->startWithTarget(node.get());
    // The short move leaves 0.1 s of this step unused, but the group is still busy, so that time
    // must not reach the next action. In the second step the group needs only 0.1 s, and the other
    // 0.1 s carries the following move halfway, to 10.
    float dt = 0.2f;
    EXPECT_TRUE(sequence->step(dt));
    dt = 0.2f;
    EXPECT_TRUE(sequence->step(dt));
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    EXPECT_NEAR(node->getPositionY(), 10.0f, 1e-4f);
    dt = 0.1f;
    EXPECT_FALSE(sequence->step(dt));
    EXPECT_TRUE(called);
}

TEST_F(SpawnTest, EasedSpawnFinishesEachActionAtItsOwnEnd) {
    node->setOpacity(0);
    RefPtr<Spawn> spawn = Spawn::create({FadeIn::create(0.5f), MoveBy::create(1.0f, Vec2(40.0f, 0.0f))});
    spawn->startWithTarget(node.get());
    // Fractions count against the longest action, 1 s. So 0.25 is half of the 0.5 s fade, 127.5
    // rounded to 128, and 0.75 is past the fade's end, where it must stay at 255.
    spawn->update(0.25f);
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-4f);
    spawn->update(0.75f);
    EXPECT_EQ(node->getOpacity(), 255);
    spawn->update(1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.0f);
}

} // namespace
} // namespace engine::testing

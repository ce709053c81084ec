/*
 * Checks how StepPacer turns a requested step rate into whole game steps per drawn frame, and how
 * Director holds that rate. The pacer is driven as a loop: beginFrame() opens a drawn frame, then
 * another() is asked before each step with the rate last requested. The Director tests share one
 * instance, which is reset before and after each of them.
 */
#include "engine/base/StepPacer.h"

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Director;
using engine::StepPacer;

// Steps per drawn frame for a game that asks for `rates[i]` in every step of frame i, with `real` steps of
// real time each frame.
std::vector<int> stepsPerFrame(const std::vector<float>& rates, int real = 1) {
    StepPacer pacer;
    std::vector<int> steps;
    // Kept across frames, so a new rate only reaches beginFrame() one frame later; the first frame
    // always begins at real time.
    float asked = 1.0f;
    for (float rate : rates) {
        pacer.beginFrame(real, asked);
        int n = 0;
        // The rate changes only after a step was granted. With no real steps the body is not
        // entered and the asked rate stays 1.
        while (pacer.another(asked)) {
            ++n;
            asked = rate;
        }
        steps.push_back(n);
    }
    return steps;
}

TEST(StepPacerTest, GroupsTheAskedStepsIntoDrawnFrames) {
    struct Case {
        const char* name;
        std::vector<float> rates;
        int real;
        std::vector<int> steps;
    };
    // At 1.5 the first frame still runs 1 step. The second is due 1.5, runs 1 and carries 0.5; the
    // third is due 2 and runs both, after which the pattern repeats.
    const std::vector<Case> cases = {
        {"real time", {1, 1, 1}, 1, {1, 1, 1}},
        // The rate a frame starts with is the one its first step asks for, taken from the frame before.
        {"full hurry", {4, 4, 4, 4}, 1, {1, 4, 4, 4}},
        {"a fraction carried to the next frame", {1.5f, 1.5f, 1.5f, 1.5f, 1.5f}, 1, {1, 1, 2, 1, 2}},
        {"back to real time at once", {4, 4, 1, 1}, 1, {1, 4, 1, 1}},
        {"a display frame without a step owes nothing", {4, 4, 4}, 0, {0, 0, 0}},
        {"two real steps hurried", {3, 3}, 2, {2, 6}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stepsPerFrame(c.rates, c.real), c.steps) << c.name;
    }
}

TEST(StepPacerTest, AStepAskingForRealTimeEndsTheFramesHurryAndItsCarry) {
    StepPacer pacer;
    // One real step at 2.5 is due 2.5 steps: the real one, one extra and a half to carry.
    pacer.beginFrame(1, 2.5f);
    EXPECT_TRUE(pacer.another(2.5f));
    EXPECT_TRUE(pacer.another(2.5f));
    // The first extra step handed the ball back to the player: nothing more this frame or owed later.
    EXPECT_FALSE(pacer.another(1.0f));
    pacer.beginFrame(1, 2.5f);
    EXPECT_TRUE(pacer.another(2.5f));
    EXPECT_TRUE(pacer.another(2.5f));
    // A kept half would have made 3 steps due here instead of 2.5.
    EXPECT_FALSE(pacer.another(2.5f)) << "the half step of the first frame was dropped";
    // The count runs across frames: one extra step in each of the two.
    EXPECT_EQ(pacer.extraSteps(), 2);
}

class StepRateTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

TEST_F(StepRateTest, HoldsForTheStepThatAsksAndIsClampedToASaneRange) {
    Director* director = Director::getInstance();
    auto scene = engine::Scene::create();
    director->runWithScene(scene);
    float ask = 3.0f;
    scene->schedule([&](float) { director->setStepRate(ask); }, "hurry");
    director->mainLoop(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(director->getStepRate(), 3.0f);
    // With the callback gone nobody renews the request, so the next step must fall back to 1.
    scene->unschedule("hurry");
    director->mainLoop(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(director->getStepRate(), 1.0f) << "a step that does not ask plays in real time";

    // Rates below 1 and those that are not finite are held as 1; a finite rate that is too large
    // is held at the maximum. Infinity therefore gives 1, not the maximum.
    const struct {
        float asked;
        float held;
    } clamps[] = {{0.25f, 1.0f},
                  {-2.0f, 1.0f},
                  {100.0f, Director::kMaxStepRate},
                  {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                  {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : clamps) {
        director->setStepRate(c.asked);
        EXPECT_FLOAT_EQ(director->getStepRate(), c.held) << c.asked;
    }
    // The last clamp left the rate at 1, so it is raised first; otherwise the check after stopping
    // would prove nothing.
    director->setStepRate(4.0f);
    director->stopAnimation();
    EXPECT_FLOAT_EQ(director->getStepRate(), 1.0f) << "a stopped game asks for nothing";
}

} // namespace

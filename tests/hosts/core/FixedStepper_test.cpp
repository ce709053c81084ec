// Fixed steps over uneven frame times: the steps add up to the time passed, a stall is capped, and a whole
// run paced by a clock of uneven frames plays exactly as the headless run of the same input.
#include "hosts/core/FixedStepper.h"

#include "host/Json.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/FreshRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A clock that moves by the next of its frame times at each reading, over and over.
class FrameTimes : public FixedStepper::Clock {
public:
    explicit FrameTimes(std::vector<double> milliseconds) : m_frames(std::move(milliseconds)) {}
    double seconds() override {
        if (m_readings++ > 0) {
            m_now += m_frames[m_next++ % m_frames.size()] / 1000.0;
        }
        return m_now;
    }

private:
    std::vector<double> m_frames;
    size_t m_next = 0;
    int m_readings = 0;
    double m_now = 0.0;
};

TEST(FixedStepperTest, StepsFollowTheTimePassed) {
    const struct Case {
        const char* name;
        std::vector<double> frames;
        int count;
        int steps;
    } cases[] = {
        {"60 Hz", {1000.0 / 60.0}, 60, 60},
        {"120 Hz", {1000.0 / 120.0}, 120, 60},
        {"144 Hz", {1000.0 / 144.0}, 144, 60},
        // The 100 ms frame asks for six steps and gets five.
        {"uneven", {8.0, 16.0, 33.0, 100.0}, 4, 8},
        // 16 ms frames fall behind a little each time: 62.5 frames of them make 60 steps.
        {"16 ms", {16.0}, 125, 120},
    };
    for (const Case& c : cases) {
        FrameTimes clock(c.frames);
        FixedStepper stepper(clock);
        int steps = 0;
        for (int i = 0; i < c.count; ++i) {
            const int now = stepper.stepsForFrame();
            EXPECT_LE(now, FixedStepper::kMaxStepsPerFrame) << c.name;
            steps += now;
        }
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST(FixedStepperTest, AStallIsCappedAndDropped) {
    FrameTimes clock({2000.0, 1000.0 / 60.0});
    FixedStepper stepper(clock);
    EXPECT_EQ(stepper.stepsForFrame(), FixedStepper::kMaxStepsPerFrame);
    EXPECT_NEAR(stepper.droppedSeconds(), 2.0 - FixedStepper::kMaxStepsPerFrame * FixedStepper::kStep, 1e-9);
    // Nothing is owed after the stall: the next ordinary frame takes one step.
    EXPECT_EQ(stepper.stepsForFrame(), 1);
    EXPECT_EQ(stepper.stepsForFrame(), FixedStepper::kMaxStepsPerFrame);
}

TEST(FixedStepperTest, AClockGoingBackStepsNothing) {
    FrameTimes clock({-50.0, 20.0});
    FixedStepper stepper(clock);
    EXPECT_EQ(stepper.stepsForFrame(), 0);
    EXPECT_EQ(stepper.stepsForFrame(), 1);
    EXPECT_GT(stepper.secondsToNextStep(), 0.0);
}

class PacedRunTest : public FreshRunTest {
protected:
    // A full drag straight down from the ball of the first galaxy's busiest level, and a screenshot.
    std::string run(const std::string& name, FixedStepper::Clock* clock) {
        const fs::path script = m_dir / "drag.txt";
        std::ofstream(script) << "80 press 384 854\n81 move 384 954\n82 release 384 954\n"
                              << "200 screenshot " << (m_dir / (name + ".png")).string() << "\n";
        return runFresh(
            name, {"--start", "level:0:16:0", "--seed", "7", "--frames", "300", "--script", script.string()},
            clock);
    }
};

TEST_F(PacedRunTest, UnevenFramesPlayAsTheHeadlessRun) {
    const std::string headless = run("headless", nullptr);
    FrameTimes uneven({8.0, 16.0, 33.0, 100.0});
    const std::string paced = run("paced", &uneven);

    std::string error;
    auto one = host::Json::parse(headless, &error);
    ASSERT_TRUE(one) << error;
    auto other = host::Json::parse(paced, &error);
    ASSERT_TRUE(other) << error;
    EXPECT_EQ((*one)["frames"].asInt(), 300);
    EXPECT_EQ((*one)["play"]["launches"].asInt(), 1);
    ASSERT_FALSE((*one)["play"]["worldHash"].asString().empty());
    // The 100 ms frames dropped time past the cap; the game clock still moved on by it, as a window's
    // follows real time.
    EXPECT_GT((*other)["clock"].asDouble(), (*one)["clock"].asDouble() + 0.5);
    // Its long frames drew fewer frames, each holding several steps.
    EXPECT_LT((*other)["framesDrawn"].asInt(), (*one)["framesDrawn"].asInt());
    // Otherwise the same steps, the same world, the same sounds on the same frames: the same report.
    for (const char* key : {"clock", "framesDrawn"}) {
        one->asValueMap().erase(key);
        other->asValueMap().erase(key);
    }
    EXPECT_EQ(host::Json::write(*other), host::Json::write(*one));
    EXPECT_EQ(readFile(m_dir / "paced.png"), readFile(m_dir / "headless.png"));
}

} // namespace

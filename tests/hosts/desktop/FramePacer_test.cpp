// A window's frames over a simulated display: one drawn frame per step whatever the display's rate and
// whether its present waits, the time between steps slept rather than spun, and sleeps to the fraction of a
// millisecond.
#include "hosts/desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class SimulatedTime : public FixedStepper::Clock {
public:
    double seconds() override { return now; }
    double now = 0.0;
};

struct Display {
    const char* name;
    // 0: the present returns at once (no vsync, or vsync SDL only pretends); else the refresh rate it waits
    // for.
    double refreshHz;
    // What drawing a frame costs, in seconds.
    double drawSeconds;
};

struct Totals {
    int steps = 0;
    int draws = 0;
    int loops = 0;
    double slept = 0.0;
    std::vector<double> sleeps;
};

// The host's loop over one simulated second: step, draw when the pacer says so, present, wait.
Totals runOneSecond(const Display& display) {
    SimulatedTime time;
    Totals totals;
    FramePacer pacer(time, [&](double seconds) {
        totals.sleeps.push_back(seconds);
        totals.slept += seconds;
        time.now += seconds;
    });
    while (time.now < 1.0 - 1e-9 && totals.loops < 100000) {
        ++totals.loops;
        const int steps = pacer.stepper().stepsForFrame();
        totals.steps += steps;
        if (pacer.needsDrawing(steps > 0, false)) {
            ++totals.draws;
            time.now += display.drawSeconds;
            if (display.refreshHz > 0.0) {
                const double period = 1.0 / display.refreshHz;
                time.now = std::ceil(time.now / period - 1e-9) * period;
            }
            pacer.frameDrawn();
        }
        pacer.waitForNextStep();
    }
    return totals;
}

TEST(FramePacerTest, EveryDisplayDrawsOneFramePerStepAndSleepsBetween) {
    const Display displays[] = {
        {"no vsync, cheap frames", 0.0, 0.001}, {"no vsync, dear frames", 0.0, 0.012},
        {"vsync 60 Hz", 60.0, 0.002},           {"vsync 120 Hz", 120.0, 0.002},
        {"vsync 144 Hz", 144.0, 0.002},         {"vsync 144 Hz, dear frames", 144.0, 0.010},
    };
    for (const Display& display : displays) {
        SCOPED_TRACE(display.name);
        const Totals totals = runOneSecond(display);
        EXPECT_NEAR(totals.steps, 60, 1);
        // The first frame is drawn before any step is due; every other one shows a step.
        EXPECT_EQ(totals.draws, totals.steps + 1) << "a frame no step changed is drawn again";
        // Each loop either draws or sleeps up to the next step: never a spin of empty frames.
        EXPECT_LE(totals.loops, 2 * totals.steps + 2);
    }
}

TEST(FramePacerTest, TheWaitIsTheTimeLeftToTheStepNotWholeMilliseconds) {
    const Totals totals = runOneSecond({"no vsync", 0.0, 0.001});
    ASSERT_FALSE(totals.sleeps.empty());
    // 1 ms of drawing leaves 15.67 ms of each step to wait, not 15.
    EXPECT_NEAR(totals.sleeps[1], 1.0 / 60.0 - 0.001, 1e-6);
    EXPECT_NEAR(totals.slept, 1.0 - 60 * 0.001, 0.02);
}

TEST(FramePacerTest, AnEventOrTheFirstFrameIsDrawnWithoutAStep) {
    SimulatedTime time;
    FramePacer pacer(time, [&](double seconds) { time.now += seconds; });
    EXPECT_TRUE(pacer.needsDrawing(false, false)) << "the first frame";
    pacer.frameDrawn();
    EXPECT_FALSE(pacer.needsDrawing(false, false));
    EXPECT_TRUE(pacer.needsDrawing(false, true)) << "a resize or an uncovered window";
    EXPECT_TRUE(pacer.needsDrawing(true, false));
}

TEST(FramePacerTest, APreciseSleepOfNothingOrLessReturns) {
    FramePacer::sleepPrecisely(0.0);
    FramePacer::sleepPrecisely(-1.0);
    FramePacer::sleepPrecisely(std::nan(""));
}

} // namespace

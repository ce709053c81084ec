// What stepping actions costs a frame: a busy screen's worth of breathing, eased loops, the same with ten
// times as many nodes (the cost should grow in proportion, not faster), the same nodes paused, and
// restarting a tagged action on every node each frame, all measured side by side in one run.
#include "engine/2d/Node.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
// 600 frames of 1/60 s make 10 s of simulated time.
constexpr int kFrames = 600;
constexpr int kBusyScreen = 300;
// One sixtieth of a second, rounded; a cost of 250 us prints as 1.50 %.
constexpr int kFrameBudgetMicroseconds = 16667;
constexpr int kRollTag = 100;

// One cycle lasts 0.3 + 1.0 + 0.6 = 1.9 s, so a run goes through just over five. Each call builds
// a new action, giving every node its own progress.
RefPtr<Action> breathing() {
    return RepeatForever::create(Sequence::create({EaseSineInOut::create(ScaleTo::create(0.3f, 0.8f)),
                                                   EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f)),
                                                   EaseSineInOut::create(FadeTo::create(0.6f, 70))}));
}

// Returns the mean over kFrames calls, so a single slow frame is spread out rather than shown.
template <class Work> double microsecondsPerFrame(Work work) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        work();
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::micro>(elapsed).count() / kFrames;
}

double stepping(int nodes, bool paused) {
    ActionManager manager;
    // Holds a reference to each node for as long as the measurement runs.
    std::vector<RefPtr<Node>> all;
    for (int i = 0; i < nodes; ++i) {
        all.push_back(Node::create());
        manager.addAction(breathing().get(), all.back().get(), paused);
    }
    // Only the update is timed; creating the nodes and actions is already done.
    return microsecondsPerFrame([&] { manager.update(kFrame); });
}

double restartingTagged(int nodes) {
    ActionManager manager;
    std::vector<RefPtr<Node>> all;
    for (int i = 0; i < nodes; ++i) {
        all.push_back(Node::create());
        manager.addAction(breathing().get(), all.back().get(), false);
    }
    return microsecondsPerFrame([&] {
        for (const RefPtr<Node>& node : all) {
            // Finds nothing on the first frame. Later it removes a fade that has run one frame of
            // its twelve (0.2 s), so no fade ever finishes and each node stays at two actions. The
            // breathing loop carries no kRollTag and is left alone.
            manager.removeActionByTag(kRollTag, node.get());
            RefPtr<Action> roll = FadeTo::create(0.2f, 255);
            roll->setTag(kRollTag);
            manager.addAction(roll.get(), node.get(), false);
        }
        manager.update(kFrame);
    });
}

} // namespace

int main() {
    double busy = stepping(kBusyScreen, false);
    // Ten times the nodes at a proportional cost prints a ratio near 10; quadratic growth would
    // push it towards 100.
    double tenTimes = stepping(10 * kBusyScreen, false);
    double paused = stepping(kBusyScreen, true);
    // Includes removing, allocating and adding the fades as well as the update, so its ratio to
    // busy shows what restarting adds.
    double restart = restartingTagged(kBusyScreen);
    std::printf("%d nodes breathing:          %9.2f us a frame (%.2f %% of a 60 Hz frame)\n", kBusyScreen,
                busy, 100.0 * busy / kFrameBudgetMicroseconds);
    std::printf("%d nodes breathing:         %9.2f us a frame (%.1f x the cost for 10 x the nodes)\n",
                10 * kBusyScreen, tenTimes, tenTimes / busy);
    std::printf("%d nodes paused:             %9.2f us a frame (%.2f x the running cost)\n", kBusyScreen,
                paused, paused / busy);
    std::printf("%d tagged restarts a frame:  %9.2f us a frame (%.1f x plain stepping)\n", kBusyScreen,
                restart, restart / busy);
    return 0;
}

// Memory over many levels, as a long session spends it: each cycle opens a level of the first galaxy in turn
// through its registered name, plays a few frames, opens and closes the pause and the shop, and replaces it
// with the next. Heap in use (malloc's own figure), the process's resident size and the engine's count of
// live objects are sampled after the first cycles and at the end; a level that leaves anything behind makes
// the late figures grow. Software renderer, headless, the real assets.
#include "LevelBench.h"
#include "data/Level.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/base/SceneRegistry.h"
#include "engine/renderer/Renderer.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/GameplayScene.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEarlyCycles = 4;
constexpr int kDefaultCycles = 400;
constexpr int kFramesPerVisit = 10;

struct Sample {
    double heapMb = 0.0;
    double residentMb = 0.0;
    long objects = 0;
};

Sample sample() {
    Sample s;
    s.heapMb = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            s.residentMb = std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    s.objects = engine::Ref::getLiveObjectCount();
    return s;
}

void frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(kFrame);
    }
}

// One visit of level `l`: on stage, paused, in the shop, back in play, then left for the next level.
bool visit(int l) {
    engine::RefPtr<engine::Scene> scene =
        engine::SceneRegistry::create("level:0:" + std::to_string(l) + ":0");
    if (!scene) {
        return false;
    }
    engine::Director::getInstance()->replaceScene(scene);
    frames(kFramesPerVisit);
    GameplayLayer* layer =
        static_cast<GameplayScene*>(scene->getChildren().front().get())->getGameplayLayer();
    layer->onPause();
    frames(kFramesPerVisit);
    layer->onResume();
    frames(kFramesPerVisit);
    layer->onShop();
    frames(kFramesPerVisit);
    layer->onResume();
    frames(kFramesPerVisit);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int cycles = kDefaultCycles;
    if (argc == 3 && std::strcmp(argv[1], "--cycles") == 0) {
        cycles = std::max(kEarlyCycles + 1, std::atoi(argv[2]));
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--cycles N]\n", argv[0]);
        return 2;
    }
    std::string error;
    std::unique_ptr<engine::Renderer> renderer = level_bench::setUpHeadless(768, 1024, "software", error);
    if (!renderer) {
        std::fprintf(stderr, "bench_memory: %s\n", error.c_str());
        return 1;
    }
    if (!Level::sharedLevel()->load().ok()) {
        std::fprintf(stderr, "bench_memory: the level catalogue does not load\n");
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());

    const int levels = Level::sharedLevel()->count(0);
    Sample early;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        if (!visit(cycle % levels)) {
            std::fprintf(stderr, "bench_memory: level 0:%d does not open\n", cycle % levels);
            return 1;
        }
        if (cycle + 1 == kEarlyCycles) {
            early = sample();
        }
    }
    const Sample late = sample();
    std::printf("%d level cycles (pause and shop opened in each), software renderer\n", cycles);
    std::printf("after %3d cycles  heap %7.1f MB  resident %7.1f MB  live objects %ld\n", kEarlyCycles,
                early.heapMb, early.residentMb, early.objects);
    std::printf("after %3d cycles  heap %7.1f MB  resident %7.1f MB  live objects %ld\n", cycles, late.heapMb,
                late.residentMb, late.objects);
    std::printf("heap late/early   %7.3f (goal at most 1.05)\n",
                early.heapMb > 0.0 ? late.heapMb / early.heapMb : 0.0);
    director->reset();
    return 0;
}

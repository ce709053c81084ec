// What a frame of play costs and what it allocates: the busiest level of a galaxy (--galaxy G, counted from
// 0; the first by default; update, physics step and draw, headless, with its background and the first shot
// of its best recorded win knocking marbles about), its frames with the background blended against the same
// frames with it copied (the two in turns), the world step alone (run it under callgrind with --step-only),
// and the heap allocations per frame once the level is built, over a whole won level played through
// PlayFieldDriver. With --sites it also lists where each counted allocation came from (one call stack per
// site, most frequent first). --size WxH and --renderer software|gl choose the frame; GL frames are waited
// for (glFinish) so the time is the drawing's, not the queueing's. The level's drawing against the same
// frames drawn as before is bench_level_frame's. Exits non-zero when the level, its win or its background
// is missing.
#include "LevelBench.h"
#include "data/Level.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/MissingAssets.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/PlayFieldDriver.h"
#include "gameplay/WinningShots.h"
#include "gameplay/elements/BolitaAbstracta.h"
#include "gameplay/elements/Tirito.h"
#include "kestrova/Random.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <box2d/box2d.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <valgrind/callgrind.h>
#include <vector>

namespace {

using namespace level_bench;

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

// Call stacks of counted allocations, kept in fixed storage so recording one allocates nothing.
constexpr int kSiteDepth = 14;
constexpr int kMaxSamples = 8192;
struct Sample {
    void* frames[kSiteDepth];
    int depth;
};
Sample g_samples[kMaxSamples];
std::atomic<int> g_sampleCount{0};
std::atomic<bool> g_recordSites{false};
thread_local bool t_inBacktrace = false;

constexpr int kMeasured = 600;
// Turns of the copied and blended background measured against each other.
constexpr int kRounds = 5;
// The best recorded win of the level measured.
std::vector<PlayFieldDriver::Shot> g_ganador;

void recordSite() {
    if (t_inBacktrace) {
        return;
    }
    int slot = g_sampleCount.fetch_add(1, std::memory_order_relaxed);
    if (slot >= kMaxSamples) {
        return;
    }
    t_inBacktrace = true;
    g_samples[slot].depth = backtrace(g_samples[slot].frames, kSiteDepth);
    t_inBacktrace = false;
}

void* allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        if (g_recordSites.load(std::memory_order_relaxed)) {
            recordSite();
        }
    }
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

GameplayLayer* startLevel(int galaxy, int level) {
    return level_bench::startLevel(galaxy, level, g_ganador.front());
}

// One line per frame, "function at file:line", through addr2line on the object the frame lies in.
std::string describeFrame(void* frame) {
    Dl_info info{};
    if (!dladdr(frame, &info) || !info.dli_fname) {
        return "?";
    }
    // The return address points past the call; one byte back lands on the call's own line.
    auto offset = reinterpret_cast<uintptr_t>(frame) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
    const char* object = std::strchr(info.dli_fname, '/') ? info.dli_fname : "/proc/self/exe";
    char command[512];
    std::snprintf(command, sizeof command, "addr2line -C -f -s -e '%s' 0x%zx", object,
                  static_cast<size_t>(offset));
    std::string text;
    if (FILE* pipe = popen(command, "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            line[std::strcspn(line, "\n")] = '\0';
            text += text.empty() ? line : std::string(" at ") + line;
        }
        pclose(pipe);
    }
    return text.empty() ? "?" : text;
}

// Frames of the allocator itself and of the standard library's containers say nothing about the site.
bool isPlumbing(const std::string& frame) {
    return frame.rfind("recordSite", 0) == 0 || frame.rfind("(anonymous namespace)::", 0) == 0 ||
           frame.rfind("operator new", 0) == 0 || frame.rfind("std::", 0) == 0 ||
           frame.rfind("__gnu_cxx::", 0) == 0 || frame.rfind("void std::", 0) == 0 ||
           frame.rfind("?", 0) == 0;
}

void printSites(const char* scenario) {
    int count = std::min(g_sampleCount.load(), kMaxSamples);
    std::map<std::string, int> sites;
    for (int i = 0; i < count; ++i) {
        std::string stack;
        int shown = 0;
        for (int f = 1; f < g_samples[i].depth && shown < 4; ++f) {
            std::string frame = describeFrame(g_samples[i].frames[f]);
            if (shown == 0 && isPlumbing(frame)) {
                continue;
            }
            stack += (shown == 0 ? "  " : "\n      <- ") + frame;
            ++shown;
        }
        ++sites[stack];
    }
    std::vector<std::pair<int, std::string>> ranked;
    for (const auto& [stack, n] : sites) {
        ranked.emplace_back(n, stack);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("allocation sites, %s (%d recorded):\n", scenario, count);
    for (const auto& [n, stack] : ranked) {
        std::printf("%5d%s\n", n, stack.c_str());
    }
    g_sampleCount = 0;
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    int stepOnly = 0;
    int galaxy = 0;
    bool sites = false;
    int width = 768, height = 1024;
    std::string rendererName;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--step-only" && i + 1 < argc) {
            stepOnly = std::atoi(argv[++i]);
        } else if (arg == "--galaxy" && i + 1 < argc) {
            galaxy = std::atoi(argv[++i]);
        } else if (arg == "--sites") {
            sites = true;
        } else if (arg == "--size" && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            ++i;
        } else if (arg == "--renderer" && i + 1 < argc) {
            rendererName = argv[++i];
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--step-only N] [--galaxy G] [--sites] [--size WxH] [--renderer software|gl]\n",
                argv[0]);
            return 2;
        }
    }
    if (sites) {
        // The unwinder loads its library on first use; that happens here, before anything is counted.
        void* warm[kSiteDepth];
        backtrace(warm, kSiteDepth);
    }
    std::string error;
    std::unique_ptr<engine::Renderer> renderer = setUpHeadless(width, height, rendererName, error);
    if (!renderer) {
        std::fprintf(stderr, "bench_gameplay: %s\n", error.c_str());
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    // The busiest level of the galaxy (counted from 0), with the best of its recorded wins.
    if (galaxy < 0 || galaxy >= Level::sharedLevel()->galaxyCount()) {
        std::fprintf(stderr, "bench_gameplay: there is no galaxy %d\n", galaxy);
        return 2;
    }
    // What the splash leaves loaded for every screen: the first galaxy's background (the tally's way out
    // shows it).
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Fondos/Universo1.plist",
                                                                     "Fondos/Universo1.png");
    int level = busiestLevel(galaxy);
    g_ganador = recordedWin(galaxy, level, error);
    if (g_ganador.empty()) {
        std::fprintf(stderr, "bench_gameplay: %s\n", error.c_str());
        return 1;
    }

    if (stepOnly > 0) {
        // Only the world step: callgrind counts what lies between the toggles (--collect-atstart=no).
        director->setRenderer(nullptr);
        GameplayLayer* layer = startLevel(galaxy, level);
        if (!layer) {
            return 1;
        }
        b2World* world = layer->getWorld();
        for (int i = 0; i < stepOnly; ++i) {
            CALLGRIND_TOGGLE_COLLECT;
            world->Step(kFrame, GameplayLayer::velocityIterations, GameplayLayer::positionIterations);
            CALLGRIND_TOGGLE_COLLECT;
            director->mainLoop(kFrame);
        }
        std::printf("stepped the world of level %d:%d %d times\n", galaxy, level, stepOnly);
        return 0;
    }

    GameplayLayer* layer = startLevel(galaxy, level);
    if (!layer) {
        std::fprintf(stderr, "bench_gameplay: level %d:%d could not be built\n", galaxy, level);
        return 1;
    }
    g_allocations = 0;
    g_recordSites = sites;
    g_counting = true;
    int framesAllocating = 0;
    int framesMarblesMoving = 0;
    double start = seconds();
    for (int i = 0; i < kMeasured; ++i) {
        long before = g_allocations;
        director->mainLoop(kFrame);
        finishDrawing(*renderer);
        framesAllocating += g_allocations != before ? 1 : 0;
        framesMarblesMoving += level_bench::moving(*layer) ? 1 : 0;
    }
    double levelFrame = (seconds() - start) / kMeasured;
    g_counting = false;
    long allocations = g_allocations;
    if (sites) {
        printSites("single shot");
    }

    // The same frames with the background blended, as every picture was drawn before opaque frames were
    // copied, against the frames as shipped: the same level and shot replayed in turns, so that a noisy
    // machine slows both alike; the medians are compared.
    const std::string fondoName = "Universo" + std::to_string(galaxy + 1) + ".png";
    engine::RefPtr<engine::SpriteFrame> fondo =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(fondoName);
    if (!fondo) {
        std::fprintf(stderr, "bench_gameplay: the level's background %s is missing\n", fondoName.c_str());
        return 1;
    }
    double copiedFrame = levelFrame;
    double blendedFrame = 0.0;
    {
        std::vector<double> copied, blended;
        for (int round = 0; round < kRounds; ++round) {
            for (bool opaque : {true, false}) {
                fondo->setOpaque(opaque);
                GameplayLayer* replayed = startLevel(galaxy, level);
                double roundStart = seconds();
                for (int i = 0; replayed && i < kMeasured; ++i) {
                    director->mainLoop(kFrame);
                    finishDrawing(*renderer);
                }
                (opaque ? copied : blended).push_back((seconds() - roundStart) / kMeasured);
            }
        }
        fondo->setOpaque(true);
        copiedFrame = median(copied);
        blendedFrame = median(blended);
    }

    // A whole won level, shot after shot, from the frame its ball is first ready to the win (the frame of
    // the win starts the tally's screen, which is counted too).
    director->setRenderer(nullptr);
    Kestrova::Random::setSeed(kWinSeed);
    GameplayLayer::_galaxy = galaxy;
    GameplayLayer::_level = level;
    engine::RefPtr<engine::Scene> won = GameplayScene::scene();
    director->replaceScene(won);
    director->mainLoop(kFrame);
    PlayFieldDriver driver(static_cast<GameplayScene*>(won->getChildren().front().get())->getGameplayLayer());
    driver.waitUntilReady();
    int shotsStart = driver.framesStepped();
    g_allocations = 0;
    g_counting = true;
    PlayFieldDriver::Outcome outcome = PlayFieldDriver::Outcome::TimedOut;
    for (const PlayFieldDriver::Shot& shot : g_ganador) {
        outcome = driver.play(shot);
        if (outcome != PlayFieldDriver::Outcome::Ready) {
            break;
        }
    }
    g_counting = false;
    long playAllocations = g_allocations;
    if (sites) {
        printSites("won level");
    }
    int playFrames = driver.framesStepped() - shotsStart;
    director->setRenderer(renderer.get());

    std::printf("renderer %s, %dx%d, level %d:%d, %d frames each, marbles moving in %d of them\n",
                renderer->getName().c_str(), width, height, galaxy, level, kMeasured, framesMarblesMoving);
    std::printf("level frame      %8.3f ms (update, physics step, draw)\n", levelFrame * 1e3);
    std::printf("copied, median   %8.3f ms (%d turns of the same frames)\n", copiedFrame * 1e3, kRounds);
    std::printf("blended, median  %8.3f ms (the same, the background blended as before)\n",
                blendedFrame * 1e3);
    std::printf("copied/blended   %8.2f (goal at most 0.55 on the software renderer)\n",
                blendedFrame > 0.0 ? copiedFrame / blendedFrame : 0.0);
    std::printf(
        "heap allocations %8.2f per frame (goal 0), %ld in all, in %d of the frames (collisions, pop-ups)\n",
        static_cast<double>(allocations) / kMeasured, allocations, framesAllocating);
    std::printf("won level        %8.2f per frame, %ld in all over %d frames of its shots (%s)\n",
                static_cast<double>(playAllocations) / playFrames, playAllocations, playFrames,
                outcome == PlayFieldDriver::Outcome::Won ? "won" : "not won");
    std::printf("world step in instructions: valgrind --tool=callgrind --collect-atstart=no %s --step-only "
                "600 [--galaxy G]\n",
                argv[0]);
    std::printf("allocation sites: %s --sites\n", argv[0]);
    if (engine::MissingAssets::count() > 0) {
        std::fprintf(stderr, "bench_gameplay: %zu assets missing, the first: %s\n",
                     engine::MissingAssets::count(), engine::MissingAssets::list().front().c_str());
        return 1;
    }
    if (outcome != PlayFieldDriver::Outcome::Won) {
        std::fprintf(stderr, "bench_gameplay: the recorded win did not win\n");
        return 1;
    }
    return 0;
}

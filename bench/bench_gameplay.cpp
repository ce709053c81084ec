// What a frame of play costs: the busiest level of the first galaxy (update, physics step and draw, headless)
// beside a reference scene of a background and 300 sprites drawn through raw SDL, the world step alone (run
// it under callgrind with --step-only), and the heap allocations per frame once the level is built, over a
// whole won level played through PlayFieldDriver. With --sites it also lists where each counted allocation
// came from (one call stack per site, most frequent first).
#include "data/Level.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/LevelReplay.h"
#include "gameplay/PlayFieldDriver.h"
#include "gameplay/WinningShots.h"
#include "kestrova/Random.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <box2d/box2d.h>
#include <chrono>
#include <cmath>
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

namespace {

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

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUp = 120;
constexpr int kMeasured = 600;
constexpr int kReferenceSprites = 300;
// The record of winning shots the replay tests play; the won level below plays one of them.
constexpr const char* kWinningShots = ORVANTA_SOURCE_DIR "/tests/gameplay/winning-shots.tsv";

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

int busiestLevel(int galaxy) {
    const Level* catalogue = Level::sharedLevel();
    int best = 0;
    size_t most = 0;
    for (int l = 0; l < catalogue->count(galaxy); ++l) {
        const LevelDefinition& level = catalogue->getDefinition(galaxy, l);
        size_t elements = level.estaticos.size() + level.dinamicos.size();
        if (elements > most) {
            most = elements;
            best = l;
        }
    }
    return best;
}

// The level built and running, the ball launched at full power into the marbles, `angle` degrees
// anticlockwise from the +x axis (90 is straight up).
GameplayLayer* startLevel(int galaxy, int level, float angle = 90.0f) {
    Kestrova::Random::setSeed(7);
    GameplayLayer::_galaxy = galaxy;
    GameplayLayer::_level = level;
    GameplayLayer::_difficulty = 0;
    engine::RefPtr<engine::Scene> scene = GameplayScene::scene();
    if (!scene) {
        return nullptr;
    }
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    for (int i = 0; i < kWarmUp; ++i) {
        director->mainLoop(kFrame);
    }
    engine::Vec2 at = Level::sharedLevel()->getTirito(galaxy, level);
    engine::TouchDispatcher& touches = director->getTouchDispatcher();
    // The view is the design space flipped; the ball flies against the drag.
    const float radians = angle * 3.14159265f / 180.0f;
    const engine::Vec2 drag(at.x - 150.0f * std::cos(radians), 1024.0f - (at.y - 150.0f * std::sin(radians)));
    touches.touchBegan({at.x, 1024.0f - at.y});
    touches.touchMoved(drag);
    director->mainLoop(kFrame);
    touches.touchEnded(drag);
    return static_cast<GameplayScene*>(scene->getChildren().front().get())->getGameplayLayer();
}

double referenceFrames(engine::Renderer& renderer, int frames) {
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    engine::RefPtr<engine::Texture2D> background =
        engine::TextureCache::getInstance()->addImage("HUD/HUD_Game.png");
    engine::RefPtr<engine::Texture2D> sprites =
        engine::TextureCache::getInstance()->addImage("Levels/Bolitas.png");
    if (!background || !sprites) {
        return 0.0;
    }
    SDL_Rect source{0, 0, 44, 44};
    double start = seconds();
    for (int f = 0; f < frames; ++f) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderCopy(sdl, background->getSDLTexture(), nullptr, nullptr);
        for (int i = 0; i < kReferenceSprites; ++i) {
            SDL_Rect to{(i * 37 + f) % 724, (i * 53) % 980, 44, 44};
            SDL_RenderCopyEx(sdl, sprites->getSDLTexture(), &source, &to, (i * 7 + f) % 360, nullptr,
                             SDL_FLIP_NONE);
        }
        SDL_RenderFlush(sdl);
    }
    return (seconds() - start) / frames;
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
    // --step-only N [G]: N world steps of the busiest level of galaxy G (counted from 0; the first by
    // default).
    const bool stepArgs = (argc == 3 || argc == 4) && std::strcmp(argv[1], "--step-only") == 0;
    int stepOnly = stepArgs ? std::atoi(argv[2]) : 0;
    int stepGalaxy = stepArgs && argc == 4 ? std::atoi(argv[3]) : 0;
    const bool sites = argc == 2 && std::strcmp(argv[1], "--sites") == 0;
    if (sites) {
        // The unwinder loads its library on first use; that happens here, before anything is counted.
        void* warm[kSiteDepth];
        backtrace(warm, kSiteDepth);
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(ORVANTA_ASSET_DIR);
    files->setSearchPaths({"ipad", "Common"});
    engine::UserDefault::getInstance()->openInMemory();
    engine::AudioEngine::getInstance()->init(engine::AudioEngine::BackendChoice::Silent);
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(768.0f, 1024.0f));
    director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);

    engine::RendererConfig config;
    config.headless = true;
    std::string error;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::create(config, &error);
    if (!renderer) {
        std::fprintf(stderr, "bench_gameplay: %s\n", error.c_str());
        return 1;
    }
    director->setRenderer(renderer.get());
    if (stepGalaxy < 0 || stepGalaxy >= Level::sharedLevel()->galaxyCount()) {
        std::fprintf(stderr, "bench_gameplay: there is no galaxy %d\n", stepGalaxy);
        return 1;
    }
    int level = busiestLevel(stepOnly > 0 ? stepGalaxy : 0);

    if (stepOnly > 0) {
        // Only the world step: callgrind counts what lies between the toggles (--collect-atstart=no).
        director->setRenderer(nullptr);
        // Aimed as the level's best recorded win opens, so the steps counted are full of collisions.
        float angle = 90.0f;
        std::vector<SolvedLevel> solved;
        if (WinningShots::read(kWinningShots, solved, error)) {
            for (const SolvedLevel& s : solved) {
                if (s.galaxy == stepGalaxy && s.level == level && s.difficulty == 0 && !s.wins.empty()) {
                    angle = s.wins.back().shots.front().angle;
                }
            }
        }
        GameplayLayer* layer = startLevel(stepGalaxy, level, angle);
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
        std::printf("stepped the world of level %d:%d %d times, the shot aimed at %.1f degrees\n", stepGalaxy,
                    level, stepOnly, angle);
        return 0;
    }

    GameplayLayer* layer = startLevel(0, level);
    if (!layer) {
        std::fprintf(stderr, "bench_gameplay: level 0:%d could not be built\n", level);
        return 1;
    }
    g_allocations = 0;
    g_recordSites = sites;
    g_counting = true;
    int framesAllocating = 0;
    double start = seconds();
    for (int i = 0; i < kMeasured; ++i) {
        long before = g_allocations;
        director->mainLoop(kFrame);
        framesAllocating += g_allocations != before ? 1 : 0;
    }
    double levelFrame = (seconds() - start) / kMeasured;
    g_counting = false;
    long allocations = g_allocations;
    if (sites) {
        printSites("single shot");
    }

    // A whole won level, shot after shot, from the frame its ball is first ready to the win (the frame of
    // the win starts the tally's screen, which is counted too).
    std::vector<SolvedLevel> record;
    std::vector<PlayFieldDriver::Shot> winningShots;
    if (!WinningShots::read(kWinningShots, record, error)) {
        std::fprintf(stderr, "bench_gameplay: %s\n", error.c_str());
        return 1;
    }
    for (const SolvedLevel& solved : record) {
        if (solved.galaxy == 0 && solved.level == level && solved.difficulty == 0 && !solved.wins.empty()) {
            winningShots = solved.wins.back().shots;
        }
    }
    director->setRenderer(nullptr);
    // As the replay tests build it, so the recorded win plays out the same.
    engine::UserDefault::getInstance()->openInMemory();
    Kestrova::Random::setSeed(LevelReplay::kSemilla);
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
    for (const PlayFieldDriver::Shot& shot : winningShots) {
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

    double reference = referenceFrames(*renderer, kMeasured);
    std::printf("renderer %s, level 0:%d, %d frames each\n", renderer->getName().c_str(), level, kMeasured);
    std::printf("level frame      %8.3f ms (update, physics step, draw)\n", levelFrame * 1e3);
    std::printf("reference frame  %8.3f ms (background + %d sprites, raw SDL)\n", reference * 1e3,
                kReferenceSprites);
    std::printf("ratio            %8.2f (goal at most 1.3)\n",
                reference > 0.0 ? levelFrame / reference : 0.0);
    std::printf(
        "heap allocations %8.2f per frame (goal 0), %ld in all, in %d of the frames (collisions, pop-ups)\n",
        static_cast<double>(allocations) / kMeasured, allocations, framesAllocating);
    std::printf("won level        %8.2f per frame, %ld in all over %d frames of its shots (%s)\n",
                static_cast<double>(playAllocations) / playFrames, playAllocations, playFrames,
                outcome == PlayFieldDriver::Outcome::Won ? "won" : "not won");
    std::printf(
        "world step in instructions: valgrind --tool=callgrind --collect-atstart=no %s --step-only 600\n",
        argv[0]);
    std::printf("allocation sites: %s --sites\n", argv[0]);
    return 0;
}

// What a frame of play costs: the busiest level of a galaxy (--galaxy G, counted from 0; the first by
// default; update, physics step and draw, headless, with its background and the first shot of its best
// recorded win knocking marbles about) beside a reference scene of the same background and 300 sprites drawn
// through raw SDL, the world step alone (run it under callgrind with
// --step-only), and the heap allocations per frame once the level is built, over a whole won level played
// through PlayFieldDriver. With --sites it also lists where each counted allocation came from (one call stack
// per site, most frequent first). --size WxH and --renderer software|gl choose the frame; GL frames are
// waited for (glFinish) so the time is the drawing's, not the queueing's.
#include "data/Level.h"
#include "engine/2d/SpriteFrameCache.h"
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
// The seed the replays of the recorded winning shots use.
constexpr long kSemillaGanadores = 2024;
constexpr int kMeasured = 600;
// Turns of the copied and blended background measured against each other.
constexpr int kRounds = 5;
constexpr int kReferenceSprites = 300;
// The record of winning shots the replay tests play: the busiest level is played with its best win.
constexpr const char* kWinningShots = ORVANTA_SOURCE_DIR "/tests/gameplay/winning-shots.tsv";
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

// Runs every queued draw command and, on OpenGL, waits until the GPU has drawn them.
void finishDrawing(engine::Renderer& renderer) {
    using Finish = void (*)();
    static Finish glFinish = nullptr;
    SDL_RenderFlush(renderer.getSDLRenderer());
    if (renderer.getName().rfind("opengl", 0) != 0) {
        return;
    }
    if (!glFinish) {
        glFinish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    }
    if (glFinish) {
        glFinish();
    }
}

// The level built and running, with the background the splash leaves loaded, and the first shot of the
// recorded win on its way into the marbles.
GameplayLayer* startLevel(int galaxy, int level) {
    const std::string background = "Fondos/Universo" + std::to_string(galaxy + 1);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(background + ".plist",
                                                                     background + ".png");
    // As the replays of the recorded wins start a level: same seed, a replaced scene, the ball made ready.
    Kestrova::Random::setSeed(kSemillaGanadores);
    GameplayLayer::_galaxy = galaxy;
    GameplayLayer::_level = level;
    GameplayLayer::_difficulty = 0;
    engine::RefPtr<engine::Scene> scene = GameplayScene::scene();
    if (!scene) {
        return nullptr;
    }
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->replaceScene(scene);
    GameplayLayer* layer =
        static_cast<GameplayScene*>(scene->getChildren().front().get())->getGameplayLayer();
    PlayFieldDriver driver(layer);
    if (!driver.waitUntilReady()) {
        return nullptr;
    }
    // Pressed, dragged and released as PlayFieldDriver::play does, but left in flight for the measurement.
    auto toView = [&](const engine::Vec2& p) { return director->convertToUI(layer->convertToWorldSpace(p)); };
    engine::TouchDispatcher& touches = director->getTouchDispatcher();
    const engine::Vec2 drag = toView(driver.dragPoint(g_ganador.front()));
    touches.touchBegan(toView(layer->getTirito()->getSprite()->getPosition()));
    touches.touchMoved(drag);
    director->mainLoop(kFrame);
    touches.touchEnded(drag);
    return layer;
}

bool marblesMoving(GameplayLayer& layer) {
    for (const auto& marble : layer.getBolitas()) {
        const b2Body* body = marble->getBody();
        if (body && body->IsEnabled() && body->IsAwake() &&
            body->GetLinearVelocity().LengthSquared() > 0.0f) {
            return true;
        }
    }
    return false;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double referenceFrames(engine::Renderer& renderer, int frames) {
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    engine::RefPtr<engine::Texture2D> background =
        engine::TextureCache::getInstance()->addImage("Fondos/Universo1.png");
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
        finishDrawing(renderer);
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
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(ORVANTA_ASSET_DIR);
    files->setSearchPaths({"ipad", "Common"});
    engine::UserDefault::getInstance()->openInMemory();
    engine::AudioEngine::getInstance()->init(engine::AudioEngine::BackendChoice::Silent);
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);

    engine::RendererConfig config;
    config.headless = true;
    config.width = width;
    config.height = height;
    config.rendererName = rendererName;
    std::string error;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::create(config, &error);
    if (!renderer) {
        std::fprintf(stderr, "bench_gameplay: %s\n", error.c_str());
        return 1;
    }
    director->setRenderer(renderer.get());
    // The busiest level of the galaxy (counted from 0), with the best of its recorded wins.
    if (galaxy < 0 || galaxy >= Level::sharedLevel()->galaxyCount()) {
        std::fprintf(stderr, "bench_gameplay: there is no galaxy %d\n", galaxy);
        return 2;
    }
    int level = busiestLevel(galaxy);
    std::vector<SolvedLevel> record;
    if (!WinningShots::read(kWinningShots, record, error)) {
        std::fprintf(stderr, "bench_gameplay: %s\n", error.c_str());
        return 1;
    }
    for (const SolvedLevel& solved : record) {
        if (solved.galaxy == galaxy && solved.level == level && solved.difficulty == 0 &&
            !solved.wins.empty()) {
            g_ganador = solved.wins.back().shots;
        }
    }
    if (g_ganador.empty()) {
        std::fprintf(stderr, "bench_gameplay: no win recorded for level %d:%d\n", galaxy, level);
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
        framesMarblesMoving += marblesMoving(*layer) ? 1 : 0;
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
    double copiedFrame = levelFrame;
    double blendedFrame = 0.0;
    if (engine::RefPtr<engine::SpriteFrame> fondo =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("Universo1.png")) {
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
    Kestrova::Random::setSeed(kSemillaGanadores);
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

    double reference = referenceFrames(*renderer, kMeasured);
    std::printf("renderer %s, %dx%d, level %d:%d, %d frames each, marbles moving in %d of them\n",
                renderer->getName().c_str(), width, height, galaxy, level, kMeasured, framesMarblesMoving);
    std::printf("level frame      %8.3f ms (update, physics step, draw)\n", levelFrame * 1e3);
    std::printf("reference frame  %8.3f ms (background + %d sprites, raw SDL)\n", reference * 1e3,
                kReferenceSprites);
    std::printf("ratio            %8.2f (goal at most 1.3)\n",
                reference > 0.0 ? levelFrame / reference : 0.0);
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
    return 0;
}

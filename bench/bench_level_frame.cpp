// What a frame of a level costs as drawn now, against the same frames drawn as before the software
// renderer kept copies of its pictures at their drawn size (every picture scaled, turned and converted from
// its sheet every frame): level 4-18 and the busiest level of each galaxy, headless at --size (1536x2048 by
// default, a large tablet), each played from its start with the first shot of its recorded win knocking
// marbles about. The two ways take turns, --rounds times, each over the same --frames frames of the same
// play; frames in which something moves are reported apart from still ones. Prints, per level, the median
// frame of each way (min / median / max over the turns) and their ratio (goal at most 0.6). Exits non-zero
// when a level, its win or an asset is missing. Run it under `taskset -c 0,1` for two cores.
#include "LevelBench.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/MissingAssets.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace level_bench;

constexpr int kDefaultFrames = 300;
constexpr int kDefaultRounds = 5;

double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Spread {
    double min = 0.0, median = 0.0, max = 0.0;
};

Spread spreadOf(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// Per turn, the median frame of the moving frames and of the still ones.
struct Way {
    std::vector<double> moving, still;
    int movingFrames = 0, stillFrames = 0;
};

bool playTurn(engine::Renderer& renderer, int galaxy, int level, const PlayFieldDriver::Shot& shot,
              int frames, Way& way) {
    GameplayLayer* layer = startLevel(galaxy, level, shot);
    if (!layer) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    std::vector<double> moving, still;
    for (int i = 0; i < frames; ++i) {
        const double start = seconds();
        director->mainLoop(kFrame);
        finishDrawing(renderer);
        const double spent = seconds() - start;
        (level_bench::moving(*layer) ? moving : still).push_back(spent);
    }
    way.movingFrames = static_cast<int>(moving.size());
    way.stillFrames = static_cast<int>(still.size());
    if (!moving.empty()) {
        way.moving.push_back(median(moving));
    }
    if (!still.empty()) {
        way.still.push_back(median(still));
    }
    return true;
}

void printLine(const char* kind, const Way& now, const Way& before, int frames, bool isMoving) {
    const std::vector<double>& a = isMoving ? now.moving : now.still;
    const std::vector<double>& b = isMoving ? before.moving : before.still;
    if (a.empty() || b.empty()) {
        std::printf("  %-7s none of the %d frames\n", kind, frames);
        return;
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        ratios.push_back(a[i] / b[i]);
    }
    const Spread n = spreadOf(a), o = spreadOf(b), r = spreadOf(ratios);
    std::printf(
        "  %-7s %4d frames   now %6.2f %6.2f %6.2f ms   before %6.2f %6.2f %6.2f ms   now/before %4.2f "
        "%4.2f %4.2f\n",
        kind, isMoving ? now.movingFrames : now.stillFrames, n.min * 1e3, n.median * 1e3, n.max * 1e3,
        o.min * 1e3, o.median * 1e3, o.max * 1e3, r.min, r.median, r.max);
}

} // namespace

int main(int argc, char** argv) {
    int width = 1536, height = 2048;
    int frames = kDefaultFrames;
    int rounds = kDefaultRounds;
    std::string rendererName = "software";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 &&
            width > 0 && height > 0) {
            ++i;
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--renderer" && i + 1 < argc) {
            rendererName = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: %s [--size WxH] [--frames N] [--rounds N] [--renderer software|gl]\n",
                         argv[0]);
            return 2;
        }
    }
    std::string error;
    std::unique_ptr<engine::Renderer> renderer = setUpHeadless(width, height, rendererName, error);
    if (!renderer) {
        std::fprintf(stderr, "bench_level_frame: %s\n", error.c_str());
        return 1;
    }

    // Level 4-18, then the busiest of each galaxy, each once.
    std::vector<std::pair<int, int>> levels = {{3, 17}};
    const int galaxies = Level::sharedLevel()->galaxyCount();
    if (galaxies < 4 || Level::sharedLevel()->count(3) < 18) {
        std::fprintf(stderr, "bench_level_frame: there is no level 4-18\n");
        return 1;
    }
    for (int g = 0; g < galaxies; ++g) {
        std::pair<int, int> busiest{g, busiestLevel(g)};
        if (std::find(levels.begin(), levels.end(), busiest) == levels.end()) {
            levels.push_back(busiest);
        }
    }
    std::printf("renderer %s, %dx%d, %d frames a turn, %d turns each way (min / median / max of the turns' "
                "medians)\n",
                renderer->getName().c_str(), width, height, frames, rounds);
    bool failed = false;
    for (const auto& [galaxy, level] : levels) {
        const std::vector<PlayFieldDriver::Shot> win = recordedWin(galaxy, level, error);
        if (win.empty()) {
            std::fprintf(stderr, "bench_level_frame: %s\n", error.c_str());
            failed = true;
            continue;
        }
        Way now, before;
        bool ok = true;
        for (int round = 0; round < rounds && ok; ++round) {
            // The two ways take turns, starting with each in turn, so a drift of the machine falls on both.
            for (int side = 0; side < 2 && ok; ++side) {
                const bool copies = (side == 0) == (round % 2 == 0);
                renderer->setCopiesEnabled(copies);
                ok = playTurn(*renderer, galaxy, level, win.front(), frames, copies ? now : before);
            }
        }
        renderer->setCopiesEnabled(true);
        if (!ok) {
            std::fprintf(stderr, "bench_level_frame: level %d-%02d could not be built\n", galaxy + 1,
                         level + 1);
            failed = true;
            continue;
        }
        std::printf("level %d-%02d%s\n", galaxy + 1, level + 1,
                    galaxy == 3 && level == 17 ? "" : " (busiest)");
        printLine("moving", now, before, frames, true);
        printLine("still", now, before, frames, false);
    }
    if (engine::MissingAssets::count() > 0) {
        std::fprintf(stderr, "bench_level_frame: %zu assets missing, the first: %s\n",
                     engine::MissingAssets::count(), engine::MissingAssets::list().front().c_str());
        failed = true;
    }
    return failed ? 1 : 0;
}

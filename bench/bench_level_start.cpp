// What a play-field test or a solver search pays before its first shot: a level of the catalogue built from
// an empty texture cache and played until its ball is ready, headless, with the pictures decoded and with
// them only sized from their PNG headers (TextureCache::setDecodesPixels), in one run; beside it, decoding
// the play field's sheets (ipad/Levels) alone with SDL_image, the raw cost the second form leaves out.
// Run: build/bench/bench_level_start [G:L] (galaxy and level counted from 0; 0:0 by default).
#include "engine/base/Director.h"
#include "engine/renderer/TextureCache.h"
#include "gameplay/LevelReplay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 9;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from an empty cache to a ready ball; negative when the engine cannot be made ready.
double levelStart(int galaxy, int level, bool pixels) {
    std::string error;
    if (!LevelReplay::prepareEngine(ORVANTA_ASSET_DIR, error)) {
        std::fprintf(stderr, "bench_level_start: %s\n", error.c_str());
        return -1.0;
    }
    engine::TextureCache::getInstance()->setDecodesPixels(pixels);
    LevelReplay replay;
    const Clock::time_point start = Clock::now();
    replay.begin(galaxy, level, 0);
    const double spent = millisecondsSince(start);
    engine::Director::getInstance()->reset();
    return spent;
}

double decodeSheets() {
    const Clock::time_point start = Clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(ORVANTA_ASSET_DIR "/ipad/Levels")) {
        if (entry.path().extension() == ".png") {
            SDL_FreeSurface(IMG_Load(entry.path().c_str()));
        }
    }
    return millisecondsSince(start);
}

} // namespace

int main(int argc, char** argv) {
    int galaxy = 0;
    int level = 0;
    if (argc > 1 && std::sscanf(argv[1], "%d:%d", &galaxy, &level) != 2) {
        std::fprintf(stderr, "bench_level_start: the level is G:L, counted from 0\n");
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);
    std::vector<double> decoded;
    std::vector<double> sized;
    std::vector<double> raw;
    // In turns, so a busy moment of the machine falls on both forms alike.
    for (int round = 0; round < kRounds; ++round) {
        decoded.push_back(levelStart(galaxy, level, true));
        sized.push_back(levelStart(galaxy, level, false));
        raw.push_back(decodeSheets());
        if (decoded.back() < 0 || sized.back() < 0) {
            return 1;
        }
    }
    std::printf("level %d-%02d from an empty cache to a ready ball, median of %d\n", galaxy + 1, level + 1,
                kRounds);
    std::printf("pictures decoded           %8.1f ms\n", median(decoded));
    std::printf("sized from their headers   %8.1f ms (%.2fx)\n", median(sized),
                median(sized) / median(decoded));
    std::printf("raw: ipad/Levels decoded   %8.1f ms\n", median(raw));
    return 0;
}

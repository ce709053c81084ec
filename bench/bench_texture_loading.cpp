// Decoding the game's sprite sheets in the background while frames keep running, against decoding and
// uploading the same files one after another on the main thread, in one run: sheets per second for each,
// and how the frames fared meanwhile.
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The design resolution set in main has the same 768 x 1024 numbers, so the frame and the design
// area match in size.
constexpr int kFrameWidth = 768;
constexpr int kFrameHeight = 1024;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// About 16.67 ms. The report divides the longest frame by this, so a ratio above 1 means that a
// frame overran its slot.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
// An odd count gives median() a true middle sample: with 5 values it takes index 2 after sorting.
constexpr int kRounds = 5;
// What the frames draw while the sheets load: about a busy menu screen.
constexpr int kBusySprites = 200;
constexpr int kBusySpriteSize = 64;
// A frame loop that never gets its textures stops here instead of hanging.
constexpr int kMaxFrames = 100000;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's samples keep the order of the rounds. The list must not be
// empty, since the middle element is read without a check.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Sheets are the pictures with a plist of frames beside them, named relative to the asset root.
std::vector<std::string> findSheets(const std::string& root) {
    std::vector<std::string> sheets;
    std::error_code error;
    // With the error code passed in, a root that cannot be opened gives an empty walk instead of
    // an exception, and main then reports that there are no sheets.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        if (entry.path().extension() != ".plist") {
            continue;
        }
        std::filesystem::path png = entry.path();
        png.replace_extension(".png");
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        // A plain text search tells sprite sheets from other plists without parsing them. A plist
        // counts only if its picture exists too, so "a/b.plist" needs "a/b.png".
        if (std::filesystem::exists(png) && text.str().find("<key>frames</key>") != std::string::npos) {
            sheets.push_back(std::filesystem::relative(png, root).string());
        }
    }
    // Directory order is unspecified; sorting gives every run the same load order.
    std::sort(sheets.begin(), sheets.end());
    return sheets;
}

// Builds the load that the frames carry: translucent, turning sprites that share one texture, so
// drawing them needs no picture file and adds no decoding to the timings.
engine::RefPtr<engine::Scene> busyScene(engine::Renderer& renderer) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kBusySpriteSize, kBusySpriteSize, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 180, 255, 180));
    auto texture = engine::Texture2D::createWithSurface(surface, &renderer);
    SDL_FreeSurface(surface);
    auto scene = engine::Scene::create();
    for (int i = 0; i < kBusySprites; ++i) {
        auto sprite = engine::Sprite::createWithTexture(texture);
        // The products wrap at the frame edges, which scatters the sprites the same way on every
        // run. Sprite 21 lands at 777 % 768 = 9 and 1113 % 1024 = 89.
        sprite->setPosition(static_cast<float>((i * 37) % kFrameWidth),
                            static_cast<float>((i * 53) % kFrameHeight));
        sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
        scene->addChild(sprite);
    }
    return scene;
}

// One round of background loading, timed from the first request to the frame in which the last
// sheet was reported, so the cost of drawing is included.
struct BackgroundRound {
    double milliseconds = 0.0;
    int frames = 0;
    double longestFrameMs = 0.0;
};

} // namespace

int main() {
    engine::RendererConfig config;
    config.width = kFrameWidth;
    config.height = kFrameHeight;
    config.headless = true;
    config.rendererName = "software";
    std::string error;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::create(config, &error);
    if (!renderer) {
        std::fprintf(stderr, "bench_texture_loading: no headless renderer: %s\n", error.c_str());
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(renderer.get());
    director->setFrameSize(engine::Size(kFrameWidth, kFrameHeight));
    director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    engine::FileUtils::getInstance()->setAssetRoot(ORVANTA_ASSET_DIR);
    engine::FileUtils::getInstance()->setSearchPaths({});

    const std::vector<std::string> sheets = findSheets(ORVANTA_ASSET_DIR);
    if (sheets.empty()) {
        std::fprintf(stderr, "bench_texture_loading: no sprite sheets under %s\n", ORVANTA_ASSET_DIR);
        return 1;
    }
    std::vector<std::string> fullPaths;
    for (const std::string& sheet : sheets) {
        // IMG_Load knows nothing of the asset root and needs full paths. They are resolved here,
        // before any clock starts, so the lookup is not timed as decoding.
        fullPaths.push_back(engine::FileUtils::getInstance()->fullPathForFilename(sheet));
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    director->runWithScene(busyScene(*renderer));
    // One frame runs before any timing, so what the scene does only on its first frame stays out
    // of the results.
    director->mainLoop(kFrameSeconds);

    std::vector<double> decodeOnly, mainThread, background;
    std::vector<int> framesRun;
    std::vector<double> longestFrames;
    for (int round = 0; round < kRounds; ++round) {
        // Decoding alone, one file after another.
        Clock::time_point start = Clock::now();
        for (const std::string& path : fullPaths) {
            SDL_Surface* surface = IMG_Load(path.c_str());
            SDL_FreeSurface(surface);
        }
        decodeOnly.push_back(millisecondsSince(start));

        // Decode and upload on the main thread, the frame loop standing still meanwhile.
        start = Clock::now();
        for (const std::string& sheet : sheets) {
            // One failed sheet ends the run, because the throughput figures assume that all the
            // sheets were loaded.
            if (!cache->addImage(sheet)) {
                std::fprintf(stderr, "bench_texture_loading: %s did not load\n", sheet.c_str());
                return 1;
            }
        }
        mainThread.push_back(millisecondsSince(start));
        // Without this the background pass could find its textures already cached and would time
        // no decoding.
        cache->removeAllTextures();

        // In the background, frames running (and drawing) until the last sheet is reported.
        size_t reported = 0;
        BackgroundRound result;
        start = Clock::now();
        for (const std::string& sheet : sheets) {
            // The counter is a plain size_t that the loop below reads without a lock, so these
            // callbacks have to run on this thread. It is captured by reference and must outlive
            // the pending loads.
            cache->addImageAsync(sheet, [&reported](engine::Texture2D*) { ++reported; });
        }
        while (reported < sheets.size() && result.frames < kMaxFrames) {
            const Clock::time_point frameStart = Clock::now();
            director->mainLoop(kFrameSeconds);
            // The worst frame is kept rather than an average, which would hide a single long
            // stall.
            result.longestFrameMs = std::max(result.longestFrameMs, millisecondsSince(frameStart));
            ++result.frames;
        }
        result.milliseconds = millisecondsSince(start);
        // The loop also ends at the frame cap, so the count is checked again before the round is
        // accepted.
        if (reported < sheets.size()) {
            std::fprintf(stderr, "bench_texture_loading: background loads never finished\n");
            return 1;
        }
        background.push_back(result.milliseconds);
        framesRun.push_back(result.frames);
        longestFrames.push_back(result.longestFrameMs);
        // Empties the cache again so that addImage in the next round starts cold.
        cache->removeAllTextures();
    }

    const double count = static_cast<double>(sheets.size());
    // For example, 40 sheets in 500 ms give 40 * 1000 / 500 = 80 sheets per second.
    auto perSecond = [count](double ms) { return count * 1000.0 / ms; };
    const double mainMs = median(mainThread);
    const double backgroundMs = median(background);
    std::printf("sprite sheets: %zu, renderer %s, %d busy sprites drawn each frame, median of %d rounds\n",
                sheets.size(), renderer->getName().c_str(), kBusySprites, kRounds);
    std::printf("  decode only, one thread        %8.1f sheets/s  (%.1f ms)\n", perSecond(median(decodeOnly)),
                median(decodeOnly));
    std::printf("  decode + upload, main thread   %8.1f sheets/s  (%.1f ms, no frame drawn meanwhile)\n",
                perSecond(mainMs), mainMs);
    std::printf(
        "  background decode, frames on   %8.1f sheets/s  (%.1f ms, %d frames, longest %.1f ms = %.2f "
        "of the 16.7 ms budget)\n",
        perSecond(backgroundMs), backgroundMs, framesRun[framesRun.size() / 2], median(longestFrames),
        median(longestFrames) / kFrameBudgetMs);
    // Both passes load the same number of sheets, so the throughput ratio is the inverse ratio of
    // the times: 400 ms on the main thread against 500 ms in the background prints 0.80.
    std::printf("  background / main-thread throughput: %.2f\n", mainMs / backgroundMs);

    // The director was given a raw pointer to the renderer and runs a scene built with it, so it
    // is reset while the renderer still exists.
    director->reset();
    renderer.reset();
    return 0;
}

// Sprites drawn through the scene graph against the same sprites drawn with raw SDL calls, headless, on
// each renderer SDL offers here; and an engine frame with running actions against the 60 Hz budget.
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrameWidth = 768;
constexpr int kFrameHeight = 1024;
constexpr int kSpriteSize = 48;
// Below 255, so both paths have to scale the texture's alpha and neither can draw the sprites as
// opaque.
constexpr uint8_t kSpriteOpacity = 200;
constexpr float kDegreesPerFrame = 1.5f;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kRounds = 7;
constexpr int kActionSprites = 300;
constexpr int kRunningActions = 50;

// Centre of a sprite in the frame, with y counted upwards from the bottom edge, and its starting
// rotation in degrees, from 0 up to 360.
struct Placement {
    float x, y, rotation;
};

// Fixed pseudo-random placements, so both paths draw exactly the same picture.
std::vector<Placement> placements(int count) {
    std::vector<Placement> result;
    uint32_t state = 12345u;
    // A linear congruential step that relies on 32-bit unsigned wrap-around. Dropping the low 8
    // bits leaves 24, which a float holds exactly, so the result stays below 1. From 12345 the
    // first state is 87628868, which gives 342300 / 2^24 = 0.0204 and a first x of about 15.7.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        // A braced list is evaluated left to right, so x, y and rotation take successive values in
        // that order. A larger count therefore begins with the same placements as a smaller one.
        result.push_back({next() * kFrameWidth, next() * kFrameHeight, next() * 360.0f});
    }
    return result;
}

// A soft disc: every pixel blends.
SDL_Surface* discSurface() {
    // The caller owns the surface and frees it once both textures have been made from it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSpriteSize, kSpriteSize, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    float r = kSpriteSize * 0.5f;
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // Distance from the disc's middle to the pixel's centre, in radii. The corners lie
            // beyond 1 (pixel 0,0 gives about 1.38), and the clamp keeps their negative alpha from
            // reaching the unsigned cast. Pixel 23,23 gives 0.029 and alpha 247, the highest there
            // is.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            auto a = static_cast<uint8_t>(std::clamp(1.0f - d, 0.0f, 1.0f) * 255.0f);
            // The pitch is in bytes and may include row padding, so the row stride comes from it
            // rather than from the width.
            pixels[y * (surface->pitch / 4) + x] = SDL_MapRGBA(surface->format, 255, 200, 80, a);
        }
    }
    return surface;
}

// Waits for the device to finish the frame, the same way on both paths.
void syncFrame(SDL_Renderer* renderer) {
    // Reading a pixel back cannot complete until the drawing queued before it has, so its cost
    // belongs in the frame time. The value itself is not used.
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty; with seven rounds
// it returns the fourth smallest, which a single slow round cannot move far.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int framesFor(int count) {
    // Fewer frames for heavier scenes keep the rounds of similar length: 60 for 100 sprites, 20
    // for 300, and the floor of 10 for 1000, where the division gives only 6. The count must not
    // be zero.
    return std::max(10, 6000 / count);
}

double rawFrameMs(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<Placement>& sprites) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, kSpriteOpacity);
    // Angles live in a copy because the placements are const; each call starts again from the
    // initial rotations.
    std::vector<float> angles;
    for (const Placement& p : sprites) {
        angles.push_back(p.rotation);
    }
    int frames = framesFor(static_cast<int>(sprites.size()));
    Clock::time_point start = Clock::now();
    for (int f = 0; f < frames; ++f) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (size_t i = 0; i < sprites.size(); ++i) {
            angles[i] += kDegreesPerFrame;
            // SDL counts y downwards, hence the flip, and half a sprite is taken off to go from
            // centre to top left corner: y = 1000 gives a top edge of 1024 - 1000 - 24 = 0. The
            // null centre below makes SDL turn the sprite about the middle of this rectangle.
            SDL_FRect dst{sprites[i].x - kSpriteSize * 0.5f,
                          (kFrameHeight - sprites[i].y) - kSpriteSize * 0.5f, static_cast<float>(kSpriteSize),
                          static_cast<float>(kSpriteSize)};
            SDL_RenderCopyExF(renderer, texture, nullptr, &dst, angles[i], nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
        syncFrame(renderer);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

// Expects the sprites to be in the director's running scene and the renderer to be the one
// attached to it. Setting the rotations is timed too, as the raw path also times its own angle
// updates. The turns accumulate from one call to the next.
double engineFrameMs(engine::Renderer& renderer, const std::vector<engine::RefPtr<engine::Sprite>>& sprites) {
    engine::Director* director = engine::Director::getInstance();
    int frames = framesFor(static_cast<int>(sprites.size()));
    Clock::time_point start = Clock::now();
    for (int f = 0; f < frames; ++f) {
        for (const auto& sprite : sprites) {
            sprite->setRotation(sprite->getRotation() + kDegreesPerFrame);
        }
        director->mainLoop(kFrameSeconds);
        syncFrame(renderer.getSDLRenderer());
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

std::unique_ptr<engine::Renderer> headless(const std::string& name) {
    engine::RendererConfig config;
    config.width = kFrameWidth;
    config.height = kFrameHeight;
    config.headless = true;
    config.rendererName = name;
    std::string error;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::create(config, &error);
    // A renderer that cannot be made is reported and returned as null, which lets the caller skip
    // it and go on.
    if (!renderer) {
        std::printf("  %s: not available (%s)\n", name.c_str(), error.c_str());
    }
    return renderer;
}

void attach(engine::Renderer& renderer) {
    engine::Director* director = engine::Director::getInstance();
    // The reset comes first because it drops the previous scene and lets go of the renderer and
    // view, which are then set anew. Design size equals frame size, so one point is one pixel and
    // the raw path can use the same coordinates.
    director->reset();
    director->setRenderer(&renderer);
    director->setFrameSize(engine::Size(kFrameWidth, kFrameHeight));
    director->setDesignResolutionSize(kFrameWidth, kFrameHeight, engine::ResolutionPolicy::NoBorder);
}

void compareOn(const std::string& name) {
    std::unique_ptr<engine::Renderer> renderer = headless(name);
    if (!renderer) {
        return;
    }
    std::printf("renderer %s (SDL: %s), %dx%d headless, %dx%d sprites at opacity %d, turning every frame\n",
                name.c_str(), renderer->getName().c_str(), kFrameWidth, kFrameHeight, kSpriteSize,
                kSpriteSize, kSpriteOpacity);
    SDL_Surface* surface = discSurface();
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithSurface(surface, renderer.get());
    // Made from the same surface as the engine's texture, so both paths sample identical pixels.
    // This one is a plain pointer and has to be destroyed by hand at the end.
    SDL_Texture* rawTexture = SDL_CreateTextureFromSurface(renderer->getSDLRenderer(), surface);
    SDL_FreeSurface(surface);

    std::printf("  %6s %12s %12s %8s\n", "N", "engine ms", "raw ms", "ratio");
    for (int count : {100, 300, 1000}) {
        attach(*renderer);
        std::vector<Placement> where = placements(count);
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        std::vector<engine::RefPtr<engine::Sprite>> sprites;
        for (const Placement& p : where) {
            engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
            sprite->setPosition(p.x, p.y);
            sprite->setRotation(p.rotation);
            sprite->setOpacity(kSpriteOpacity);
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        engine::Director::getInstance()->runWithScene(scene);
        // Warm both paths, then alternate them so drift in the machine's speed hits both alike.
        engineFrameMs(*renderer, sprites);
        rawFrameMs(renderer->getSDLRenderer(), rawTexture, where);
        std::vector<double> engineTimes;
        std::vector<double> rawTimes;
        for (int round = 0; round < kRounds; ++round) {
            engineTimes.push_back(engineFrameMs(*renderer, sprites));
            rawTimes.push_back(rawFrameMs(renderer->getSDLRenderer(), rawTexture, where));
        }
        double engineMs = median(engineTimes);
        double rawMs = median(rawTimes);
        std::printf("  %6d %12.3f %12.3f %8.2f%s\n", count, engineMs, rawMs, engineMs / rawMs,
                    engineMs / rawMs <= 1.3 ? "" : "  (above the 1.3 goal)");
    }

    // A busy screen: 300 sprites, 50 of them turning through actions rather than by hand.
    attach(*renderer);
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    std::vector<engine::RefPtr<engine::Sprite>> none;
    for (const Placement& p : placements(kActionSprites)) {
        engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(p.x, p.y);
        sprite->setOpacity(kSpriteOpacity);
        scene->addChild(sprite);
        // The count already includes the sprite just added, so exactly the first 50 get an action.
        // Each turns 360 degrees in 2 seconds, or 3 degrees a frame at 1/60 s; the seven rounds
        // cover 3.5 seconds of game time, so the repeat is needed to keep them all running.
        if (static_cast<int>(scene->getChildrenCount()) <= kRunningActions) {
            sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
        }
    }
    engine::Director::getInstance()->runWithScene(scene);
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        Clock::time_point start = Clock::now();
        constexpr int kFrames = 30;
        for (int f = 0; f < kFrames; ++f) {
            engine::Director::getInstance()->mainLoop(kFrameSeconds);
            syncFrame(renderer->getSDLRenderer());
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames);
    }
    double frameMs = median(times);
    std::printf(
        "  engine frame, %d sprites and %d running actions: %.3f ms = %.1f%% of the %.1f ms budget\n\n",
        kActionSprites, kRunningActions, frameMs, 100.0 * frameMs / kFrameBudgetMs, kFrameBudgetMs);

    // The director lets go of the scene and renderer before the textures are released, and the
    // renderer goes last, when the function returns. SDL textures belong to their renderer, so the
    // raw one must be destroyed while it still exists.
    engine::Director::getInstance()->reset();
    texture.reset();
    SDL_DestroyTexture(rawTexture);
}

} // namespace

int main() {
    // Each name gets its own renderer and table; one that is not available is skipped and the exit
    // code stays 0.
    for (const char* name : {"software", "gl"}) {
        compareOn(name);
    }
    return 0;
}

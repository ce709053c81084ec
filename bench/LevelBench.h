// What the level benchmarks share: the busiest level of a galaxy, a level started as the recorded wins'
// replays start it with its first shot in flight, whether marbles move, and drawing waited for.
#pragma once

#include "data/Level.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Renderer.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/PlayFieldDriver.h"
#include "gameplay/WinningShots.h"
#include "gameplay/elements/BolitaAbstracta.h"
#include "gameplay/elements/Tirito.h"
#include "kestrova/Random.h"

#include <SDL.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace level_bench {

inline constexpr float kFrame = 1.0f / 60.0f;
// The seed the replays of the recorded winning shots use.
inline constexpr long kWinSeed = 2024;
inline constexpr const char* kWinningShots = ORVANTA_SOURCE_DIR "/tests/gameplay/winning-shots.tsv";

// The level of the galaxy with the most pieces on its field.
inline int busiestLevel(int galaxy) {
    const Level* catalogue = Level::sharedLevel();
    int best = 0;
    size_t most = 0;
    for (int l = 0; l < catalogue->count(galaxy); ++l) {
        const LevelDefinition& level = catalogue->getDefinition(galaxy, l);
        const size_t elements = level.estaticos.size() + level.dinamicos.size();
        if (elements > most) {
            most = elements;
            best = l;
        }
    }
    return best;
}

// The shots of the last recorded win of a level on the first difficulty; empty when none is recorded.
inline std::vector<PlayFieldDriver::Shot> recordedWin(int galaxy, int level, std::string& error) {
    std::vector<SolvedLevel> record;
    if (!WinningShots::read(kWinningShots, record, error)) {
        return {};
    }
    std::vector<PlayFieldDriver::Shot> shots;
    for (const SolvedLevel& solved : record) {
        if (solved.galaxy == galaxy && solved.level == level && solved.difficulty == 0 &&
            !solved.wins.empty()) {
            shots = solved.wins.back().shots;
        }
    }
    if (shots.empty()) {
        error = "no win recorded for level " + std::to_string(galaxy) + ":" + std::to_string(level);
    }
    return shots;
}

// The game's files, an in-memory store, silent audio and a headless renderer of that size attached to the
// director, as a phone of that screen would lay out the screens; null, with `error` saying why, when SDL
// gives no such renderer.
inline std::unique_ptr<engine::Renderer> setUpHeadless(int width, int height, const std::string& rendererName,
                                                       std::string& error) {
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
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::create(config, &error);
    if (renderer) {
        director->setRenderer(renderer.get());
    }
    return renderer;
}

// Runs every queued draw command and, on OpenGL, waits until the GPU has drawn them.
inline void finishDrawing(engine::Renderer& renderer) {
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

// The level built and running, with the background the splash leaves loaded, and `shot` on its way into
// the marbles; null when it cannot be built.
inline GameplayLayer* startLevel(int galaxy, int level, const PlayFieldDriver::Shot& shot) {
    const std::string background = "Fondos/Universo" + std::to_string(galaxy + 1);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(background + ".plist",
                                                                     background + ".png");
    // As the replays of the recorded wins start a level: same seed, a replaced scene, the ball made ready.
    Kestrova::Random::setSeed(kWinSeed);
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
    const engine::Vec2 drag = toView(driver.dragPoint(shot));
    touches.touchBegan(toView(layer->getTirito()->getSprite()->getPosition()));
    touches.touchMoved(drag);
    director->mainLoop(kFrame);
    touches.touchEnded(drag);
    return layer;
}

// Whether any marble or the shooter ball is moving: such a frame shows play, not a still field.
inline bool moving(GameplayLayer& layer) {
    auto movingBody = [](const b2Body* body) {
        return body && body->IsEnabled() && body->IsAwake() &&
               body->GetLinearVelocity().LengthSquared() > 0.0f;
    };
    for (const auto& marble : layer.getBolitas()) {
        if (movingBody(marble->getBody())) {
            return true;
        }
    }
    return layer.getTirito() && movingBody(layer.getTirito()->getBody());
}

} // namespace level_bench

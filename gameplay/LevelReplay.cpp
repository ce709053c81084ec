/*
 * Sets the engine up without display or sound and drives levels through it shot by shot.
 * prepareEngine() comes first, once the process has an asset folder; begin() then builds a level
 * and returns a driver for it, and replay() wraps begin() with a loop over the shots. The scene
 * kept in m_scene links them, because layer() finds the play field through it.
 */
#include "gameplay/LevelReplay.h"

#include "data/Level.h"
#include "data/SettingsKeys.h"
#include "engine/2d/Scene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/GameplayScene.h"
#include "kestrova/DesignRect.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"
#include "kestrova/VisibleRect.h"

bool LevelReplay::prepareEngine(const std::string& assetRoot, std::string& error) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    // Frame and design size are equal, so the NoBorder policy works out to a scale of 1.
    director->setFrameSize(engine::Size(Kestrova::DesignRect::getWidth(), Kestrova::DesignRect::getHeight()));
    director->setDesignResolutionSize(Kestrova::DesignRect::getWidth(), Kestrova::DesignRect::getHeight(),
                                      engine::ResolutionPolicy::NoBorder);
    Kestrova::VisibleRect::resetForTesting();
    Kestrova::ScaleHelper::resetForTesting();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assetRoot);
    files->setSearchPaths({"ipad", "Common"});
    engine::UserDefault::getInstance()->openInMemory();
    engine::AudioEngine::getInstance()->init(engine::AudioEngine::BackendChoice::Silent);
    // Nothing is drawn: the pictures' sizes, read from their headers, are all the play field needs.
    engine::TextureCache::getInstance()->setDecodesPixels(false);
    // Loading comes last, after the asset root and search paths are in place. `error` is written
    // only on failure.
    ContentResult loaded = Level::sharedLevel()->load();
    if (!loaded.ok()) {
        error = loaded.error();
        return false;
    }
    return true;
}

PlayFieldDriver LevelReplay::begin(int g, int l, int d) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->openInMemory();
    store->setBoolForKey(SettingsKeys::heMostradoElMensaje(0), true);
    store->setBoolForKey(SettingsKeys::kHeUsadoSupernova, true);
    // The seed and the three statics have to be set before scene() builds the level, or it would
    // start from the previous run's values.
    Kestrova::Random::setSeed(kSemilla);
    GameplayLayer::_galaxy = g;
    GameplayLayer::_level = l;
    GameplayLayer::_difficulty = d;
    m_scene = GameplayScene::scene();
    // Always by replacing a scene, so the first level of a run starts on the same frame as the others. The
    // running scene is replaced, which keeps the sheets loaded: the first frame stepped puts the new one on
    // stage.
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRunningScene()) {
        director->runWithScene(engine::Scene::create());
    }
    director->replaceScene(m_scene);
    PlayFieldDriver driver(layer());
    driver.waitUntilReady();
    return driver;
}

// If the second of three shots wins, `shots` is 2 and the third is not played. An empty list
// leaves the outcome at TimedOut with 0 shots.
LevelReplay::Run LevelReplay::replay(int g, int l, int d, const std::vector<Shot>& shots) {
    PlayFieldDriver driver = begin(g, l, d);
    Run run;
    for (const Shot& shot : shots) {
        run.outcome = driver.play(shot);
        ++run.shots;
        if (run.outcome != Outcome::Ready) {
            break;
        }
    }
    run.marblesLeft = driver.marblesLeft();
    run.score = run.outcome == Outcome::Won ? driver.finalScore() : layer()->getScore();
    return run;
}

// Needs an earlier begin(), which fills m_scene. The cast is unchecked and holds because
// GameplayScene::scene() adds the gameplay scene as its only child.
GameplayLayer* LevelReplay::layer() const {
    return static_cast<GameplayScene*>(m_scene->getChildren().front().get())->getGameplayLayer();
}

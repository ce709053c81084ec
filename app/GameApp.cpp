#include "app/GameApp.h"

#include "data/Volumes.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/platform/FileUtils.h"
#include "host/Analytics.h"
#include "kestrova/DesignRect.h"

#include <cstdio>

std::string GameApp::s_firstScreen = GameApp::kFirstScreen;
bool GameApp::s_ranFirstScreen = false;

void GameApp::setFirstScreen(const std::string& nameAndArguments) {
    s_firstScreen = nameAndArguments;
}

std::string GameApp::resolveFirstScreen(const std::string& nameAndArguments) {
    // Arguments follow the first colon: "level:0:3:1" is looked up as "level". Without a colon
    // find gives npos and substr keeps the whole text.
    std::string name = nameAndArguments.substr(0, nameAndArguments.find(':'));
    return engine::SceneRegistry::contains(name) ? nameAndArguments : std::string();
}

bool GameApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The host has already given the director its view (the frame size); from the design resolution on,
    // everything the game hands the engine is in the 768 x 1024 design space.
    director->setDesignResolutionSize(Kestrova::DesignRect::getWidth(), Kestrova::DesignRect::getHeight(),
                                      engine::ResolutionPolicy::NoBorder);
    engine::FileUtils::getInstance()->setSearchPaths({kSearchPaths.begin(), kSearchPaths.end()});
    director->setDisplayStats(kDisplayStats);
    director->setAnimationInterval(kFrameInterval);

    s_ranFirstScreen = false;
    std::string first = resolveFirstScreen(s_firstScreen);
    // The splash hands the stored volumes to the engine as it leaves; a launch that opens another screen
    // first does it here, or it would play at full volume and a slider moved later would store the
    // engine's full volume over the player's.
    if (s_firstScreen != kFirstScreen) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        audio->setBackgroundMusicVolume(Volumes::music());
        audio->setEffectsVolume(Volumes::effects());
    }
    if (auto scene = first.empty() ? nullptr : engine::SceneRegistry::create(first)) {
        director->runWithScene(scene);
        s_ranFirstScreen = true;
    } else {
        std::fprintf(stderr, "orvanta: cannot open the first screen '%s'\n", s_firstScreen.c_str());
    }

    host::Analytics::startSession();
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    host::Analytics::endSession();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    host::Analytics::startSession();
}

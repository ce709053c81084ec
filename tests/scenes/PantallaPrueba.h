// What the tests of the front-end screens share: a fresh store and a clock the test sets, the messages the
// game sent to the host, the analytics calls, and other screen shapes.
#pragma once

#include "gameplay/PlayField.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/SceneRegistry.h"
#include "engine/input/Touchables.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/ManualClock.h"
#include "engine/transitions/TransitionScene.h"
#include "host/Analytics.h"
#include "host/HostChannel.h"
#include "host/HostSettings.h"
#include "overlays/TiendaPrueba.h"
#include "support/PantallaVigilada.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pantalla_prueba {

class RecordingAnalytics : public host::AnalyticsService {
public:
    void startSession(const std::string&) override { ++started; }
    void endSession() override { ++ended; }
    int started = 0;
    int ended = 0;
};

} // namespace pantalla_prueba

class PantallaPrueba : public PlayField {
protected:
    // 2026-12-25 08:00 UTC, with microseconds.
    static constexpr std::int64_t kAhora = 1798185600LL * 1000000LL + 250000LL;

    void SetUp() override {
        PlayField::SetUp();
        engine::Clock::setCurrent(&reloj);
        host::Analytics::setService(&analytics);
        host::HostSettings::setApplicationId("com.example.orvanta");
        host::HostChannel::shared().setSink(
            [this](const std::string& name, const host::HostChannel::Parameters& p) {
                enviados.emplace_back(name, p);
            });
        engine::MissingAssets::clear();
    }

    void TearDown() override {
        if (!engine::MissingAssets::list().empty()) {
            ADD_FAILURE() << "missing asset " << engine::MissingAssets::list().front();
        }
        engine::Director::getInstance()->reset();
        tienda_prueba::vaciarCanal();
        host::HostChannel::shared().setSink({});
        host::Analytics::setService(nullptr);
        host::HostSettings::setApplicationId("");
        engine::Device::setLanguage("");
        engine::Clock::setCurrent(nullptr);
        Kestrova::ScaleHelper::resetForTesting();
        Kestrova::VisibleRect::resetForTesting();
        PlayField::TearDown();
    }

    // A screen of another shape: the director and the screen helpers start again at `ancho` x `alto`.
    static void pantalla(float ancho, float alto) {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(engine::Size(ancho, alto));
        director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
        Kestrova::VisibleRect::resetForTesting();
        Kestrova::ScaleHelper::resetForTesting();
    }

    void correr(const engine::RefPtr<engine::Scene>& scene) {
        ASSERT_TRUE(scene);
        m_scene = scene;
        // A test that opens a second screen replaces the first, as the director itself does in a release
        // build when asked to run a scene over a running one.
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(m_scene);
        } else {
            director->runWithScene(m_scene);
        }
    }

    // The screen running now, under any transition: the scene's first child.
    template <class T> T* pantallaActual() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running || running->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<T*>(running->getChildren().front().get());
    }

    static bool enTransicion() {
        return dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene()) !=
               nullptr;
    }

    // Whether `sprite` shows the frame named `frame` of the loaded sheets.
    static bool muestra(const engine::Sprite* sprite, const std::string& frame) {
        return sprite->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame).get());
    }

    // A tap on the touchable of that name, where the player sees it; false when none takes touches.
    static bool tocarPorNombre(const std::string& nombre) {
        for (const engine::TouchableState& t : engine::Touchables::ofRunningScreen()) {
            if (t.name == nombre && !t.blocked()) {
                engine::TouchDispatcher& touches = engine::Director::getInstance()->getTouchDispatcher();
                touches.touchBegan(t.centre());
                touches.touchEnded(t.centre());
                return true;
            }
        }
        return false;
    }

    // Whole frames of 1/60 s nearest to `seconds`.
    static int framesEn(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

    int vecesEnviado(const std::string& name) const {
        int veces = 0;
        for (const auto& [n, p] : enviados) {
            veces += n == name ? 1 : 0;
        }
        return veces;
    }

    engine::ManualClock reloj{kAhora};
    pantalla_prueba::RecordingAnalytics analytics;
    std::vector<std::pair<std::string, host::HostChannel::Parameters>> enviados;
};

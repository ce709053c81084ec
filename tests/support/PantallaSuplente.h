// A stand-in for a screen a test leads to when the build does not register it: registered only while no real
// screen holds the name, and removed again only if it was the test's own. Its scene is named after the screen
// ("menu"), with the arguments it was opened with ("levels:0:3:1").
#pragma once

#include "engine/2d/Layer.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/transitions/TransitionScene.h"
#include "gameplay/GameplayLayer.h"

#include <string>
#include <typeinfo>

class PantallaSuplente {
public:
    // `prueba` is what a real screen of the name needs to be built to compare against (":0" for "levels").
    explicit PantallaSuplente(std::string name, std::string prueba = "")
        : m_name(std::move(name)), m_prueba(std::move(prueba)) {
        if (engine::SceneRegistry::contains(m_name)) {
            return;
        }
        m_propia = true;
        engine::SceneRegistry::add(m_name, [this](const std::string& arguments) {
            ++m_creadas;
            engine::RefPtr<engine::Scene> scene = engine::Scene::create();
            scene->setName(arguments.empty() ? m_name : m_name + ":" + arguments);
            scene->addChild(engine::Layer::create());
            return scene;
        });
    }
    ~PantallaSuplente() {
        if (m_propia) {
            engine::SceneRegistry::remove(m_name);
        }
    }
    PantallaSuplente(const PantallaSuplente&) = delete;
    PantallaSuplente& operator=(const PantallaSuplente&) = delete;

    // Whether the test's own stand-in is in place (then creadas() counts how often it was opened).
    bool propia() const { return m_propia; }
    int creadas() const { return m_creadas; }

    // Whether `scene` is this screen: the stand-in by its name, a real screen by the class of its layer.
    bool es(const engine::Scene* scene) const {
        if (!scene || scene->getChildren().empty()) {
            return false;
        }
        if (m_propia) {
            const std::string& name = scene->getName();
            return name == m_name || name.rfind(m_name + ":", 0) == 0;
        }
        // Opening a screen sets the galaxy, level and difficulty it shows: the probe leaves them as they were.
        const int galaxy = GameplayLayer::_galaxy;
        const int level = GameplayLayer::_level;
        const int difficulty = GameplayLayer::_difficulty;
        engine::RefPtr<engine::Scene> probe = engine::SceneRegistry::create(m_name + m_prueba);
        GameplayLayer::_galaxy = galaxy;
        GameplayLayer::_level = level;
        GameplayLayer::_difficulty = difficulty;
        return probe && !probe->getChildren().empty() &&
               typeid(*probe->getChildren().front()) == typeid(*scene->getChildren().front());
    }

private:
    std::string m_name;
    std::string m_prueba;
    bool m_propia = false;
    int m_creadas = 0;
};

// The scene on stage, or the one a transition is bringing in.
inline engine::Scene* escenaEntrante() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
        return transition->getInScene();
    }
    return running;
}

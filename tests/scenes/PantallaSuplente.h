// A screen a test leads to: the real one when the build registers it, otherwise an empty scene of the
// test's own under that name for as long as the test runs.
#pragma once

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/transitions/TransitionScene.h"

#include <string>

class PantallaSuplente {
public:
    explicit PantallaSuplente(std::string name) : m_name(std::move(name)) {
        if (!engine::SceneRegistry::contains(m_name)) {
            m_propia = true;
            engine::SceneRegistry::add(m_name, [this](const std::string&) {
                ++m_creadas;
                return engine::Scene::create();
            });
        }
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

private:
    std::string m_name;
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

// Watches one of the game's registered screens while it lives: every opening still builds the real screen,
// and is counted with the arguments it came with ("0:3:1" for "levels:0:3:1"); `rechazar` makes the
// screen's factory refuse, as a screen that cannot be built does. The screen's own factory is back when the
// watch ends.
#pragma once

#include "engine/2d/Layer.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/transitions/TransitionScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

class PantallaVigilada {
public:
    explicit PantallaVigilada(std::string name) : m_name(std::move(name)) {
        m_real = engine::SceneRegistry::replaceFactory(m_name, [this](const std::string& arguments) {
            m_argumentos.push_back(arguments);
            if (m_rechaza) {
                return engine::RefPtr<engine::Scene>();
            }
            engine::RefPtr<engine::Scene> scene = m_real(arguments);
            if (scene && !scene->getChildren().empty()) {
                m_clase = std::type_index(typeid(*scene->getChildren().front()));
            }
            return scene;
        });
        if (!m_real) {
            ADD_FAILURE() << "no screen is registered as " << m_name;
        }
    }
    ~PantallaVigilada() {
        if (m_real) {
            engine::SceneRegistry::replaceFactory(m_name, m_real);
        }
    }
    PantallaVigilada(const PantallaVigilada&) = delete;
    PantallaVigilada& operator=(const PantallaVigilada&) = delete;

    // How often the screen was asked for, refused ones included.
    int pedidas() const { return static_cast<int>(m_argumentos.size()); }
    const std::vector<std::string>& argumentos() const { return m_argumentos; }
    void rechazar(bool value) { m_rechaza = value; }

    // Whether `scene` holds this screen: a layer of the class its factory built.
    bool es(const engine::Scene* scene) const {
        return m_clase && scene && !scene->getChildren().empty() &&
               std::type_index(typeid(*scene->getChildren().front())) == *m_clase;
    }

private:
    std::string m_name;
    engine::SceneRegistry::Factory m_real;
    std::vector<std::string> m_argumentos;
    std::optional<std::type_index> m_clase;
    bool m_rechaza = false;
};

// The scene on stage, or the one a transition is bringing in.
inline engine::Scene* escenaEntrante() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
        return transition->getInScene();
    }
    return running;
}

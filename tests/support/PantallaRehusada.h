// A screen that refuses to be built while this lives: its factory answers null, and the one it had (given,
// with the help text it was registered with) is put back afterwards.
#pragma once

#include "engine/base/SceneRegistry.h"

#include <string>
#include <utility>

class PantallaRehusada {
public:
    PantallaRehusada(std::string name, engine::SceneRegistry::Factory real)
        : m_name(std::move(name)), m_real(std::move(real)) {
        for (const auto& [registered, help] : engine::SceneRegistry::names()) {
            if (registered == m_name) {
                m_help = help;
            }
        }
        engine::SceneRegistry::add(
            m_name, [](const std::string&) { return engine::RefPtr<engine::Scene>(); }, m_help);
    }
    ~PantallaRehusada() { engine::SceneRegistry::add(m_name, m_real, m_help); }
    PantallaRehusada(const PantallaRehusada&) = delete;
    PantallaRehusada& operator=(const PantallaRehusada&) = delete;

private:
    std::string m_name;
    engine::SceneRegistry::Factory m_real;
    std::string m_help;
};

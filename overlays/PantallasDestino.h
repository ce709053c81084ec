// The screens the level-complete tally leads to. Each is opened by its registered name; a build that lacks
// a screen opens the nearest one it has, so leaving the tally always lands somewhere playable.
#pragma once

#include "engine/2d/Scene.h"

#include <string>

class PantallasDestino {
public:
    // Names the front-end screens register with engine::SceneRegistry.
    static constexpr const char* kSeleccionNiveles = "levels";
    static constexpr const char* kSeleccionGalaxias = "galaxies";
    static constexpr const char* kCreditos = "credits";
    static constexpr const char* kMenu = "menu";

    // The level selection of GameplayLayer::_galaxy, reopening on _level's page; without it the galaxy
    // selection, the main menu, or the level just played once more.
    static engine::RefPtr<engine::Scene> seleccionNiveles();
    // The galaxy selection; without it the main menu, or the level just played once more.
    static engine::RefPtr<engine::Scene> seleccionGalaxias();
    // The credits roll; without it, what seleccionGalaxias() opens.
    static engine::RefPtr<engine::Scene> creditos();
    // The gameplay scene of GameplayLayer's current level.
    static engine::RefPtr<engine::Scene> nivelActual();

    // Which screen each of the three would open now: a registered name, or "level:G:L:D".
    static std::string nombreSeleccionNiveles();
    static std::string nombreSeleccionGalaxias();
    static std::string nombreCreditos();

private:
    static engine::RefPtr<engine::Scene> abrir(const std::string& name);
};

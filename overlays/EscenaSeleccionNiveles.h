// Where the in-game "back to level selection" options lead: the level selection when the game has it,
// otherwise the nearest screen that does exist, so leaving a level always lands somewhere playable.
#pragma once

#include "engine/2d/Scene.h"

#include <string>
#include <vector>

class EscenaSeleccionNiveles {
public:
    // Registered screen names, best first: the level selection, then the main menu.
    static const std::vector<std::string> preferidas;
    // The registered name of a level, "level:G:L:D".
    static constexpr const char* prefijoNivel = "level:";

    // The first of `candidatos` that is registered and builds; failing all, the current level
    // (GameplayLayer's statics) opened afresh. `abierta`, when given, receives the name that was opened
    // ("levels", "menu", "level:G:L:D"), or "" when nothing could be built and null is returned.
    static engine::RefPtr<engine::Scene> crear(const std::vector<std::string>& candidatos = preferidas,
                                               std::string* abierta = nullptr);
};

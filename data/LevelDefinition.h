// One level of a galaxy file as plain values: what the play field builds its elements from.
#pragma once

#include "engine/math/Vec2.h"

#include <array>
#include <string>
#include <vector>

struct LevelDefinition {
    // The "type" values of the fixed elements the game knows; any other type is skipped when read.
    enum class ElementType {
        Marble,
        BigMarble,
        BlackMarble,
        BigBlackMarble,
        Asteroid,
        Nebula,
        BlackHole,
        Wormhole
    };

    // An entry of "estaticos". Which fields mean something depends on the type.
    struct Element {
        ElementType type = ElementType::Marble;
        // Design points in the play field's coordinates; for a wormhole, its entrance.
        engine::Vec2 position;
        // Wormhole exit.
        engine::Vec2 exit;
        // Marbles: "Blanco", "Rojo", "Amarillo", "Verde", "Purpura", "Azul", "Naranjo", "Oscuro".
        std::string color;
        // Asteroids: "small", "medium" or "big".
        std::string size;
        // Nebulae.
        float scale = 0.0f;
        // Black holes: a massive hole ends the attempt when it captures the shooter ball.
        bool masive = false;
    };

    // An asteroid of "dinamicos": it travels for ever along an ellipse centred on `position`.
    struct PathAsteroid {
        engine::Vec2 position;
        std::string size;
        float rotation = 0.0f;
        float radioX = 0.0f;
        float radioY = 0.0f;
        float periodo = 0.0f;
        float velocidadAngular = 0.0f;
    };

    struct Ring {
        engine::Vec2 position;
        float scale = 0.0f;
        // Stays open for the whole attempt instead of closing once nothing rests in it.
        bool persistent = false;
    };

    // The designers' "mechanic" key: the piece the level's idea is about. Only the tools read it (the
    // solver's idea check plays the level without that piece); a level without the key is about "none".
    static constexpr std::array<const char*, 12> kMechanics = {
        "blackhole", "massivehole", "wormhole",  "asteroid",       "movingasteroid", "nebula",
        "redring",   "blackmarble", "bigmarble", "bigblackmarble", "rings",          "none"};
    static constexpr const char* kMechanicNone = "none";

    std::vector<Element> estaticos;
    std::vector<PathAsteroid> dinamicos;
    std::vector<Ring> troyas;
    bool hasTroyas = false;
    engine::Vec2 tirito;
    // Launch allowance and the base scores of one, two and three stars (multiplied by the difficulty).
    int shoots = 0;
    int umbral1 = 0;
    int umbral2 = 0;
    int umbral3 = 0;
    std::string mechanic = kMechanicNone;
};

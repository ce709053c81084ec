// Reads one level dictionary of a galaxy file into plain values, checking the keys the game needs.
#pragma once

#include "data/LevelDefinition.h"
#include "engine/base/Value.h"

#include <string>

class LevelParser {
public:
    // Fills `out` from the level dictionary. Returns "" on success, else where and what is wrong,
    // relative to the level: `: missing key "stats"`, `.estaticos[2] (marble): missing key "color"`.
    // Element types the game does not know are skipped, as is anything but an asteroid among the moving
    // elements.
    // A wormhole mouth inside a ring is refused: a marble resting on it would be carried off at the start of
    // every attempt.
    static std::string parse(const engine::Value& level, LevelDefinition& out);

    // A ring's radius in design points at scale 1: half the width of the ring's picture.
    static constexpr float radioTroyaPorEscala = 100.0f;

    // A value that can be read as a number or a flag (plist integer, real, boolean or text).
    static bool isScalar(const engine::Value& value);
    static bool isText(const engine::Value& value);
    // Integer fields drop any fraction, whichever way the number is written.
    static int toInt(const engine::Value& value);
};

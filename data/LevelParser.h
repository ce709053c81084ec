// Reads one level dictionary of a galaxy file into plain values, checking the keys the game needs.
#pragma once

#include "data/LevelDefinition.h"
#include "engine/base/Value.h"

#include <string>

class LevelParser {
public:
    // What a level may hold. Marbles and the shooter ball start inside the design space (768 x 1024), so
    // every screen shows them; other elements may sit up to one design size beyond it.
    static constexpr double kFieldWidth = 768.0;
    static constexpr double kFieldHeight = 1024.0;
    // Launch allowance: at least one, and no more than the HUD's two digits.
    static constexpr int kMaxShoots = 99;
    // Star thresholds before the difficulty factor (x3 at most stays far inside an int).
    static constexpr int kMaxUmbral = 100'000'000;
    // Bodies a level may hold (elements, moving asteroids and rings together). The world step of 64 pieces
    // piled on one another takes about 1 % of a 1/60 s frame, where 1000 take 100-150 ms, six to nine frames
    // (bench/bench_pieces.cpp); every level shipped holds 15 at most.
    static constexpr size_t kMaxPieces = 64;
    static constexpr double kMinScale = 0.05;
    static constexpr double kMaxScale = 10.0;
    static constexpr double kMaxRadius = 2048.0;
    static constexpr double kMaxRotation = 360.0;
    // Radians of the start phase and rad/s of a moving asteroid.
    static constexpr double kMaxPhase = 1000.0;
    static constexpr double kMaxAngularSpeed = 50.0;

    // Fills `out` from the level dictionary. Returns "" on success, else where and what is wrong,
    // relative to the level: `: missing key "stats"`, `.estaticos[2] (marble): missing key "color"`.
    // Element types the game does not know are skipped, as is anything but an asteroid among the moving
    // elements.
    // A wormhole mouth inside a ring is refused: a marble resting on it would be carried off at the start of
    // every attempt.
    // A level being built in the editor may hold no marble yet; every other rule holds for it too.
    enum class Need { Playable, Draft };
    static std::string parse(const engine::Value& level, LevelDefinition& out, Need need = Need::Playable);

    // A ring's radius in design points at scale 1: half the width of the ring's picture.
    static constexpr float radioTroyaPorEscala = 100.0f;

    // A value that can be read as a number or a flag (plist integer, real, boolean or text).
    static bool isScalar(const engine::Value& value);
    static bool isText(const engine::Value& value);
    // "" when `key` holds a non-empty text, else `: missing key "file"` or `: "file" is an integer, not a
    // text`.
    static std::string textKey(const engine::Value& dict, const char* key);
    // Integer fields drop any fraction, whichever way the number is written.
    static int toInt(const engine::Value& value);

    // The number under `key` (an integer, a real or a numeric text), checked to be finite and within
    // [low, high]. Returns "" or `: "key" is 'nan', not a number from 0 to 2048`.
    static std::string readNumber(const engine::Value& dict, const char* key, double low, double high,
                                  double& out);
    // The same for a value of a list; `name` is how the message calls it.
    static std::string readValue(const engine::Value& value, const std::string& name, double low, double high,
                                 double& out);
};

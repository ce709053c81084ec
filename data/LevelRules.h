// Where pieces may start, beyond what a galaxy file can hold: the rules the shipped levels keep and a level
// built by a player is held to, so that nothing is lost before the first shot.
#pragma once

#include "data/LevelDefinition.h"
#include "data/LevelParser.h"
#include "engine/base/Value.h"

#include <string>

class LevelRules {
public:
    // Half the spiral of a normal and of a massive black hole, in design points: what starts within it, plus
    // the reach of the widest marble, is pulled in before the first shot.
    static constexpr float kHoleReach = 100.0f;
    static constexpr float kMassiveHoleReach = 130.0f;
    static constexpr float kBigMarbleWidth = 66.0f;
    static constexpr float kMarbleReachFactor = 0.4f;

    static bool isMarble(LevelDefinition::ElementType type);
    // How close to a hole's centre the ball or a marble may not start.
    static float pullReach(const LevelDefinition::Element& hole);
    // Whether `at` lies inside one of the level's rings.
    static bool insideRing(const LevelDefinition& level, const engine::Vec2& at);

    // "" when the level keeps the rules, else what breaks one: every marble inside a ring (a marble outside
    // counts as knocked out before any shot), and neither the ball nor a marble within a hole's pull.
    static std::string check(const LevelDefinition& level);
    // A level dictionary read as the catalogue reads it, then checked against these rules: "" or the
    // parser's kind of message, starting where in the level the fault is.
    static std::string read(const engine::Value& dictionary, LevelDefinition& out,
                            LevelParser::Need need = LevelParser::Need::Playable);
};

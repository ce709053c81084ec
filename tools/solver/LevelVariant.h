// The level a designer's idea check plays: the same level with the piece its idea is about (its
// "mechanic") taken out or made ordinary. Black holes, wormholes, fixed rocks and nebulae go; a massive
// hole becomes an ordinary one; a moving rock stays where it starts; a red ring becomes an ordinary one;
// dark and big marbles become ordinary marbles. "rings" and "none" name nothing that can be taken out.
#pragma once

#include "data/LevelDefinition.h"

#include <string>

class LevelVariant {
public:
    // False when the mechanic names nothing to take out (or nothing of it is in the level).
    static bool withoutMechanic(const LevelDefinition& level, LevelDefinition& out);
};

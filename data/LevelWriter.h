// Writes levels back into the galaxy-file form the catalogue reads: a level as its dictionary, a list of
// levels as a galaxy file's text. What LevelParser reads from the result is the level written.
#pragma once

#include "data/LevelDefinition.h"
#include "engine/base/Value.h"

#include <string>
#include <vector>

class LevelWriter {
public:
    // The level dictionary, with the keys and types of the shipped galaxy files; "troyas" is written when
    // the level has rings, "mechanic" when it is not "none".
    static engine::Value toValue(const LevelDefinition& level);
    // A galaxy file ("levels": the dictionaries in order) as plist text.
    static std::string galaxyText(const engine::ValueVector& levels, bool indented = true);
};

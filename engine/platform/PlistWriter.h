// Writes a property-list value as the XML plist text PlistReader reads back to the same value: what the game
// stores of its own content (the player's levels) in the format the shipped content uses.
#pragma once

#include "engine/base/Value.h"

#include <string>

namespace engine {

class PlistWriter {
public:
    // The whole document. `indented`: one entry a line, two spaces a level, as a person would write it;
    // otherwise no space between elements (for text that travels). A null value is written as an empty
    // string, since a plist has no null. Reals are written as the shortest text that reads back the same;
    // a real that is not finite (which no plist can hold) is written as 0.
    static std::string write(const Value& value, bool indented = true);

    // The double nearest the shortest decimal that reads back as exactly `value`: a float stored through
    // it is written "1.2", not "1.2000000476837158", and still reads back the same.
    static double shortestDecimal(float value);
};

} // namespace engine

// The colour-blind option's marks: each marble colour carries its own symbol (a star, a ring, a cross,
// ...) drawn in white with a dark edge over the glass, so no marble needs its colour to be told apart.
// Shaped to read at the small marble's 44 points; the big marbles get the same symbol at their size.
#pragma once

#include "core/Canvas.h"

#include <string>

namespace assetgen {

class MarbleSymbolArt {
public:
    enum class Shape { Star, Ring, Cross, Triangle, Diamond, Square, Saltire, Bars };

    // The shape of a colour name, either gender ("Roja" and "Rojo" share theirs); dark marbles get Bars.
    static Shape shapeOf(const std::string& colour);
    // A transparent picture of `size` points holding the colour's symbol, centred.
    static Canvas symbol(const std::string& colour, int size);
    // The options screen's switch: a marble with its mark, and a tick (on) or an empty box (off).
    static Canvas toggle(bool on, int size);
};

} // namespace assetgen

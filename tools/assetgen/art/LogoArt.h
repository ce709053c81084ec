// The game's logo (the word ORVANTA with a marble for its O inside an orbit), the makers' logo
// (KESTROVA with a comet), the turning rings around them, and the headphones of the notice.
#pragma once

#include "core/Canvas.h"
#include "core/Rgb.h"

namespace assetgen {

class LogoArt {
public:
    static Canvas orvanta(double size);
    static Canvas kestrova(double size, bool onWhite = false);
    // A luminous ring with dashes, for the rings that turn around the logos.
    static Canvas ring(int size, const Rgb& colour, double dash, double width);
    static Canvas headphones(int size);
};

} // namespace assetgen

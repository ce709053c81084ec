// The translucent "ghost" pieces the tutorials demonstrate with: ghost balls, hands, arrows and
// auras, in light (over the dark sky) or dark (over the white intro) tones.
#pragma once

#include "core/Canvas.h"
#include "core/Rgb.h"

namespace assetgen {

class GhostArt {
public:
    static Canvas ball(int size, const Rgb& colour, double alpha);
    // A pointing hand whose fingertip is the picture's top-left corner; `pressed` bends it down.
    static Canvas hand(int width, int height, const Rgb& colour, double alpha, bool pressed = false);
};

} // namespace assetgen

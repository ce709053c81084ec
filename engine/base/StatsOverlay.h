// The frame-statistics overlay (Director::setDisplayStats): the frame time and the draw calls of the
// frame, in the bottom-left corner, in blocky digits drawn from filled rectangles so it needs no font.
#pragma once

#include <string>

namespace engine {

class Renderer;

class StatsOverlay {
public:
    // "16.7 MS  123 DRAWS".
    static std::string text(double frameSeconds, unsigned drawCount);
    // Draws `text` over whatever the frame holds; returns the draw calls it took.
    static unsigned draw(Renderer& renderer, const std::string& text);
};

} // namespace engine

// Writes the game's captions and titles: bold DejaVu text with a gradient fill, an outline and a
// soft glow, as a picture sized to the text.
#pragma once

#include "core/Canvas.h"
#include "core/Rgb.h"
#include "core/Typeface.h"

#include <string>

namespace assetgen {

struct TextStyle {
    FontFace face = FontFace::SansBold;
    double size = 40;
    Rgb top{1, 1, 1};
    Rgb bottom{0.85, 0.9, 1};
    double outline = 3;
    Rgb outlineColor = Rgb::hex(0x141032);
    double glow = 8;
    Rgb glowColor = Rgb::hex(0x7a6cff);
    double glowAlpha = 0.8;
    double lineSpacing = 1.2;
    // Lines wider than this (points) are wrapped at spaces; 0 keeps the given lines.
    double wrapWidth = 0;
};

class TextArt {
public:
    struct Extent {
        double width = 0;
        double height = 0;
    };

    // Size of the text block (lines split at '\n', wrapped to `wrapWidth`), without margins.
    static Extent measure(const std::string& utf8, const TextStyle& style);
    // Draws the block centred on (cx, cy).
    static void draw(const Canvas& canvas, const std::string& utf8, const TextStyle& style, double cx,
                     double cy);
    // A picture exactly holding the text, its outline and glow.
    static Canvas picture(const std::string& utf8, const TextStyle& style);
    // The margin a picture keeps around the text for outline and glow.
    static double margin(const TextStyle& style);
};

} // namespace assetgen

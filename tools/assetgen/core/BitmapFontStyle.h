// How one bitmap font looks: face, size, fill colours, outline and glow.
#pragma once

#include "core/Rgb.h"
#include "core/Typeface.h"

namespace assetgen {

struct BitmapFontStyle {
    FontFace face = FontFace::SansBold;
    double size = 32;
    Rgb top{1, 1, 1};
    Rgb bottom{0.85, 0.85, 0.9};
    double outline = 2.5;
    Rgb outlineColor = Rgb::hex(0x10102a);
    double glow = 0;
    Rgb glowColor{0, 0, 0};
    double glowAlpha = 0.8;
};

} // namespace assetgen

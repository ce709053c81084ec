// Rasterises a DejaVu face into an AngelCode BMFont: one atlas page of styled glyphs and the text
// descriptor (info, common, page, chars, kernings) that the engine's label reads.
#pragma once

#include "core/BitmapFontStyle.h"
#include "core/Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class BitmapFontBuilder {
public:
    struct Result {
        std::string error; // empty on success
        std::string descriptor; // the .fnt text
        Canvas page{1, 1};
        std::vector<uint32_t> codepoints; // the glyphs the font holds
    };

    // Digits, ASCII letters and punctuation, and the Spanish letters and signs.
    static std::vector<uint32_t> defaultCharset();
    // `pageFile` is the atlas name written into the descriptor, relative to the .fnt.
    static Result build(const BitmapFontStyle& style, const std::string& pageFile,
                        const std::vector<uint32_t>& charset = defaultCharset());
};

} // namespace assetgen

// Places the glyphs of a text in a bitmap font: pen advance, kerning, line breaks, word wrapping at a width
// and alignment of the lines. Pure arithmetic, so labels can be checked without a renderer.
#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/BMFontConfiguration.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAlignment { Left, Center, Right };

class BMFontLayout {
public:
    struct PlacedGlyph {
        char32_t codePoint = 0;
        const BMFontConfiguration::Glyph* glyph = nullptr;
        // Lower-left corner of the glyph picture in the label's space (y up, origin at the lower left of the
        // text block).
        Vec2 origin;
    };

    // The block is lineCount x lineHeight tall; as wide as its widest line, or as the wrap width when one is
    // set and every line fits in it. Code points the font lacks are skipped (no advance) and listed in
    // `missing`, once per occurrence.
    struct Line {
        // Code points [begin, end) of the text, trailing spaces of a wrapped line left out.
        size_t begin = 0;
        size_t end = 0;
        float width = 0.0f;
    };

    struct Result {
        std::vector<PlacedGlyph> glyphs;
        // Top line first; lines.size() == lineCount.
        std::vector<Line> lines;
        std::vector<char32_t> missing;
        Size size;
        int lineCount = 0;
    };

    // `wrapWidth` > 0 breaks lines at spaces so they fit (a single word wider than that keeps a line of its
    // own); '\n' always breaks. `out` is reused, so laying a label out again allocates only for more glyphs
    // or lines than it ever had.
    static void layout(const BMFontConfiguration& font, const std::u32string& text, float wrapWidth,
                       TextAlignment alignment, Result& out);

    // Width of text[begin, end) on one line: the pen after the last advance, or the right edge of a glyph
    // picture where one reaches further.
    static float measure(const BMFontConfiguration& font, const std::u32string& text, size_t begin,
                         size_t end);
};

} // namespace engine

/*
 * Formats the frame time and draw count as a short line and paints it with one filled rectangle
 * per inked glyph cell, over a translucent backdrop. The text method produces the line and draw
 * takes it, finding each character in a fixed glyph table. Sizes are in output pixels and follow
 * the output height.
 */
#include "engine/base/StatsOverlay.h"

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {

namespace {

constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
// Output pixels per glyph cell: about one 200th of the frame's height, never under 2.
constexpr int kCellsPerHeight = 200;
constexpr int kMinCell = 2;
constexpr Color4B kInk{255, 255, 120, 255};
constexpr Color4B kBack{0, 0, 0, 170};

// Rows from the top; 'X' is ink.
const std::map<char, const char*>& glyphs() {
    // Built on the first call and shared afterwards. Each string must hold 15 characters, five
    // rows of three, because draw indexes it without checking. The table covers the digits, point
    // and letters of the line that text formats; a new word there needs its letters added here.
    static const std::map<char, const char*> kGlyphs = {
        {'0', "XXX"
              "X.X"
              "X.X"
              "X.X"
              "XXX"},
        {'1', ".X."
              "XX."
              ".X."
              ".X."
              "XXX"},
        {'2', "XXX"
              "..X"
              "XXX"
              "X.."
              "XXX"},
        {'3', "XXX"
              "..X"
              ".XX"
              "..X"
              "XXX"},
        {'4', "X.X"
              "X.X"
              "XXX"
              "..X"
              "..X"},
        {'5', "XXX"
              "X.."
              "XXX"
              "..X"
              "XXX"},
        {'6', "XXX"
              "X.."
              "XXX"
              "X.X"
              "XXX"},
        {'7', "XXX"
              "..X"
              ".X."
              ".X."
              ".X."},
        {'8', "XXX"
              "X.X"
              "XXX"
              "X.X"
              "XXX"},
        {'9', "XXX"
              "X.X"
              "XXX"
              "..X"
              "XXX"},
        {'.', "..."
              "..."
              "..."
              "..."
              ".X."},
        {'M', "X.X"
              "XXX"
              "XXX"
              "X.X"
              "X.X"},
        {'S', "XXX"
              "X.."
              "XXX"
              "..X"
              "XXX"},
        {'D', "XX."
              "X.X"
              "X.X"
              "X.X"
              "XX."},
        {'R', "XX."
              "X.X"
              "XX."
              "X.X"
              "X.X"},
        {'A', ".X."
              "X.X"
              "XXX"
              "X.X"
              "X.X"},
        {'W', "X.X"
              "X.X"
              "XXX"
              "XXX"
              "X.X"},
    };
    return kGlyphs;
}

} // namespace

std::string StatsOverlay::text(double frameSeconds, unsigned drawCount) {
    char line[64];
    // Negative times are shown as 0.0, so no minus sign is needed among the glyphs. A frame of
    // 0.01667 s gives "16.7 MS". Longer output would be cut to fit the buffer.
    std::snprintf(line, sizeof line, "%.1f MS  %u DRAWS", std::max(0.0, frameSeconds) * 1000.0, drawCount);
    return line;
}

unsigned StatsOverlay::draw(Renderer& renderer, const std::string& text) {
    // Whole-number division: a height of 1080 gives cells of 5 pixels, while 300 would give 1 and
    // is raised to 2.
    const int cell = std::max(kMinCell, renderer.getOutputHeight() / kCellsPerHeight);
    const float h = static_cast<float>(renderer.getOutputHeight());
    // Output pixels, y up from the bottom edge.
    renderer.setViewTransform(AffineTransform{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, h});
    auto box = [&](int x, int y, int w, int hgt, const Color4B& colour) {
        renderer.fillRect(
            AffineTransform{1.0f, 0.0f, 0.0f, 1.0f, static_cast<float>(x), static_cast<float>(y)},
            Size(static_cast<float>(w), static_cast<float>(hgt)), colour, BlendMode::Alpha);
    };
    const unsigned before = renderer.getDrawCount();
    const int advance = (kGlyphWidth + 1) * cell;
    // One cell of margin on each side. With 5-pixel cells a character advances 20 pixels, so 18
    // characters need 18 * 20 + 5 = 365 by 35 pixels.
    box(0, 0, static_cast<int>(text.size()) * advance + cell, (kGlyphHeight + 2) * cell, kBack);
    for (size_t i = 0; i < text.size(); ++i) {
        auto glyph = glyphs().find(text[i]);
        if (glyph == glyphs().end()) {
            // A character without a glyph, such as the space, still takes its width, since
            // positions come from the index.
            continue;
        }
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int column = 0; column < kGlyphWidth; ++column) {
                if (glyph->second[row * kGlyphWidth + column] == 'X') {
                    // Rows are stored from the top but y points up, so row 0 sits five cells above
                    // the bottom edge and row 4 one cell above it.
                    box(cell + static_cast<int>(i) * advance + column * cell, (kGlyphHeight - row) * cell,
                        cell, cell, kInk);
                }
            }
        }
    }
    // The difference covers the backdrop and the glyph cells, so a caller can tell the overlay's
    // own cost from the frame's.
    return renderer.getDrawCount() - before;
}

} // namespace engine

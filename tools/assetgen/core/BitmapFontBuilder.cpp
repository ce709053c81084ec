/*
 * Builds a font in four steps: measure the glyphs, pack their cells, draw them on one page, then
 * write the descriptor from the same numbers. FreeType answers which glyphs exist and how pairs
 * kern, while cairo supplies the extents and the outlines, so both views of the face must open.
 * The glyph list, the size list and the packer's placements run in parallel, and index i means the
 * same glyph in all three. A failure returns early with the error set and the descriptor still
 * empty.
 */
#include "core/BitmapFontBuilder.h"

#include "core/SheetPacker.h"
#include "core/Typeface.h"

#include <cmath>
#include <sstream>

namespace assetgen {

namespace {

constexpr uint32_t kFirstPrintable = 32;
constexpr uint32_t kLastAscii = 126;
// á é í ó ú ü ñ, their capitals, ¡ ¿, and the ordinal and degree signs Spanish text uses.
constexpr uint32_t kSpanish[] = {0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xFC, 0xF1, 0xC1, 0xC9, 0xCD,
                                 0xD3, 0xDA, 0xDC, 0xD1, 0xA1, 0xBF, 0xAA, 0xBA, 0xB0};

// One glyph as measured at the style's size. A glyph without ink, such as the space, keeps an
// all-zero cell; cellW == 0 is the test the drawing and the descriptor use for it.
struct Glyph {
    uint32_t codepoint;
    unsigned long index;
    cairo_text_extents_t extents;
    int cellX0, cellY0, cellW, cellH; // cell relative to the pen at the baseline
};

} // namespace

// Gives 114 code points: the 95 from 32 to 126, then the 19 Spanish ones. The two ranges do not
// overlap, so no glyph is packed twice.
std::vector<uint32_t> BitmapFontBuilder::defaultCharset() {
    std::vector<uint32_t> out;
    for (uint32_t c = kFirstPrintable; c <= kLastAscii; ++c) {
        out.push_back(c);
    }
    for (uint32_t c : kSpanish) {
        out.push_back(c);
    }
    return out;
}

BitmapFontBuilder::Result BitmapFontBuilder::build(const BitmapFontStyle& style, const std::string& pageFile,
                                                   const std::vector<uint32_t>& charset) {
    Result result;
    FT_Face ft = Typeface::freetypeFace(style.face);
    cairo_font_face_t* face = Typeface::cairoFace(style.face);
    if (!ft || !face) {
        result.error = "cannot open the font " + Typeface::fileOf(style.face);
        return result;
    }

    // This canvas is never drawn on; it only lends a context to measure with. Face, size and
    // options must match those set on the page below, or the cells would not fit the drawn
    // outlines.
    Canvas scratch(4, 4);
    cairo_t* cr = scratch.cr();
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, style.size);
    Typeface::applyOptions(cr);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);

    // Room around the ink for what the style adds outside it. An outline of 2.5 without glow gives
    // ceil(3.5) = 4 pixels a side; with a glow of 5 it is ceil(11.5) = 12.
    const int margin = static_cast<int>(std::ceil(style.outline + style.glow * 1.6 + 1));
    std::vector<Glyph> glyphs;
    std::vector<SheetPacker::Size> sizes;
    for (uint32_t cp : charset) {
        const FT_UInt index = FT_Get_Char_Index(ft, cp);
        // Index 0 is FreeType's answer for a character the face lacks. Skipping it keeps the
        // missing-glyph box out of the page, the descriptor and the reported code points.
        if (index == 0) {
            continue;
        }
        Glyph g{};
        g.codepoint = cp;
        g.index = index;
        cairo_glyph_t cg{index, 0, 0};
        cairo_glyph_extents(cr, &cg, 1, &g.extents);
        if (g.extents.width > 0 && g.extents.height > 0) {
            // Edges round outwards so that no partly covered pixel is cut off. With a bearing of
            // 1.3, a width of 10.2 and a margin of 4, the cell starts at 1 - 4 = -3, ends at 12 +
            // 4 = 16 and is 19 wide. Vertical values are usually negative, since y grows downwards
            // from the baseline.
            g.cellX0 = static_cast<int>(std::floor(g.extents.x_bearing)) - margin;
            g.cellY0 = static_cast<int>(std::floor(g.extents.y_bearing)) - margin;
            g.cellW = static_cast<int>(std::ceil(g.extents.x_bearing + g.extents.width)) + margin - g.cellX0;
            g.cellH = static_cast<int>(std::ceil(g.extents.y_bearing + g.extents.height)) + margin - g.cellY0;
        }
        // Blank glyphs are pushed too, with a 0 x 0 size: they still need an advance in the
        // descriptor, and leaving one out of either list would shift the later placements.
        glyphs.push_back(g);
        sizes.push_back({g.cellW, g.cellH});
    }
    result.codepoints.clear();
    for (const Glyph& g : glyphs) {
        result.codepoints.push_back(g.codepoint);
    }

    const SheetPacker::Result packed = SheetPacker::pack(sizes);
    if (!packed.fits) {
        result.error = "the glyphs do not fit one font page";
        return result;
    }

    Canvas page(packed.width, packed.height);
    Canvas glow(packed.width, packed.height);
    auto glyphPath = [&](cairo_t* c, const Glyph& g, const SheetPacker::Placement& p) {
        // Moves the pen so that the cell's corner lands on its placement: p.x = 50 with cellX0 =
        // -3 puts the pen at 53. The outline is added to the context's current path, so the caller
        // decides when to draw and clear it.
        cairo_glyph_t cg{g.index, static_cast<double>(p.x - g.cellX0), static_cast<double>(p.y - g.cellY0)};
        cairo_glyph_path(c, &cg, 1);
    };
    // Each context has its own state, so both need the full setup. Round joins keep wide strokes
    // from growing spikes at sharp corners.
    for (cairo_t* c : {page.cr(), glow.cr()}) {
        cairo_set_font_face(c, face);
        cairo_set_font_size(c, style.size);
        Typeface::applyOptions(c);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    }
    // The glow goes onto the page before any glyph, so it lies beneath all of them. The outlines
    // are gathered into one path, which is stroked, filled and blurred once for the whole page.
    if (style.glow > 0) {
        for (size_t i = 0; i < glyphs.size(); ++i) {
            if (glyphs[i].cellW == 0) {
                continue;
            }
            glyphPath(glow.cr(), glyphs[i], packed.placements[i]);
        }
        cairo_set_source_rgb(glow.cr(), style.glowColor.r, style.glowColor.g, style.glowColor.b);
        cairo_set_line_width(glow.cr(), style.outline * 2 + style.glow * 0.5);
        cairo_stroke_preserve(glow.cr());
        cairo_fill(glow.cr());
        glow.blur(style.glow);
        page.paint(glow, 0, 0, style.glowAlpha);
    }
    cairo_t* pc = page.cr();
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.cellW == 0) {
            continue;
        }
        const SheetPacker::Placement& p = packed.placements[i];
        const double baseline = p.y - g.cellY0;
        glyphPath(pc, g, p);
        if (style.outline > 0) {
            cairo_set_source_rgb(pc, style.outlineColor.r, style.outlineColor.g, style.outlineColor.b);
            // A stroke is centred on the contour, so twice the outline width leaves one outline
            // width outside. The fill that follows covers the inner half, which is why the stroke
            // comes first and preserves the path.
            cairo_set_line_width(pc, style.outline * 2);
            cairo_stroke_preserve(pc);
        }
        // The gradient runs over the whole line height, so every glyph shades alike.
        cairo_pattern_t* fill =
            cairo_pattern_create_linear(0, baseline - fe.ascent, 0, baseline + fe.descent * 0.5);
        cairo_pattern_add_color_stop_rgb(fill, 0, style.top.r, style.top.g, style.top.b);
        cairo_pattern_add_color_stop_rgb(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b);
        cairo_set_source(pc, fill);
        // Also clears the path, so the next glyph starts from an empty one.
        cairo_fill(pc);
        cairo_pattern_destroy(fill);
    }

    const int lineHeight = static_cast<int>(std::lround(fe.height));
    const int base = static_cast<int>(std::lround(fe.ascent));
    std::ostringstream out;
    out << "info face=\"" << (style.face == FontFace::SansBold ? "DejaVu Sans Bold" : "DejaVu Sans")
        << "\" size=" << static_cast<int>(std::lround(style.size))
        << " bold=" << (style.face == FontFace::SansBold ? 1 : 0)
        << " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << SheetPacker::kPadding << "," << SheetPacker::kPadding << "\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << packed.width
        << " scaleH=" << packed.height << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << pageFile << "\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const SheetPacker::Placement& p = packed.placements[i];
        const bool blank = g.cellW == 0;
        // The offsets place the cell rather than the ink, so they include the margin. The y offset
        // counts from the top of the line: a base of 30 and cellY0 = -27 give 3.
        out << "char id=" << g.codepoint << " x=" << (blank ? 0 : p.x) << " y=" << (blank ? 0 : p.y)
            << " width=" << g.cellW << " height=" << g.cellH << " xoffset=" << (blank ? 0 : g.cellX0)
            << " yoffset=" << (blank ? 0 : base + g.cellY0)
            << " xadvance=" << static_cast<int>(std::lround(g.extents.x_advance)) << " page=0 chnl=15\n";
    }

    // Collected before printing because the count line must come ahead of the pairs.
    std::vector<std::string> kernings;
    if (FT_HAS_KERNING(ft)) {
        // Kerning is read in font units and scaled to the size, like the advances above.
        const double scale = style.size / ft->units_per_EM;
        // Tries each ordered pair, as "AV" and "VA" may differ; the default charset can mean up to
        // 114 x 114 lookups.
        for (const Glyph& a : glyphs) {
            for (const Glyph& b : glyphs) {
                FT_Vector k{};
                if (FT_Get_Kerning(ft, static_cast<FT_UInt>(a.index), static_cast<FT_UInt>(b.index),
                                   FT_KERNING_UNSCALED, &k) == 0) {
                    // At size 32 with 2048 units per em the scale is 1/64, so -150 units become -2
                    // pixels, while -20 units round to 0 and are dropped.
                    const int amount = static_cast<int>(std::lround(k.x * scale));
                    if (amount != 0) {
                        kernings.push_back("kerning first=" + std::to_string(a.codepoint) + " second=" +
                                           std::to_string(b.codepoint) + " amount=" + std::to_string(amount));
                    }
                }
            }
        }
    }
    if (!kernings.empty()) {
        out << "kernings count=" << kernings.size() << "\n";
        for (const std::string& k : kernings) {
            out << k << "\n";
        }
    }
    result.descriptor = out.str();
    result.page = std::move(page);
    return result;
}

} // namespace assetgen

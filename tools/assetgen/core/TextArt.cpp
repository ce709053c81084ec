/*
 * Lays text out with cairo and paints it in three layers: a blurred glow, an outline, then a
 * gradient fill. Measuring and drawing select the font and split the lines through the same
 * helpers, so a picture sized from the measurement matches what is drawn into it. The font must be
 * selected before lines are split, because wrapping depends on measured widths.
 */
#include "core/TextArt.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace assetgen {

namespace {

void selectFont(cairo_t* cr, const TextStyle& style) {
    cairo_set_font_face(cr, Typeface::cairoFace(style.face));
    cairo_set_font_size(cr, style.size);
    Typeface::applyOptions(cr);
}

double lineWidth(cairo_t* cr, const std::string& line) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, line.c_str(), &ext);
    // The advance, not the inked width, so spaces at the ends of a line count when it is centred.
    return ext.x_advance;
}

std::vector<std::string> splitLines(cairo_t* cr, const std::string& text, double wrapWidth) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string paragraph;
    while (std::getline(in, paragraph, '\n')) {
        // Without wrapping the line keeps its spacing; the word loop below reduces each run of
        // blanks to one space.
        if (wrapWidth <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::stringstream words(paragraph);
        std::string word, current;
        while (words >> word) {
            const std::string candidate = current.empty() ? word : current + " " + word;
            // A word wider than the limit still gets a line of its own, since an empty line
            // accepts it unmeasured.
            if (!current.empty() && lineWidth(cr, candidate) > wrapWidth) {
                lines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
        }
        // An empty paragraph adds an empty line here, so blank lines between paragraphs keep their
        // height.
        lines.push_back(current);
    }
    return lines;
}

// The scratch surface only serves to measure; text extents depend on the font, not the target.
struct Measurer {
    Canvas canvas{4, 4};
};

// Builds the outline path of every line, centred on (cx, cy).
void textPath(cairo_t* cr, const std::vector<std::string>& lines, const TextStyle& style, double cx,
              double cy) {
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const double lineHeight = style.size * style.lineSpacing;
    // Three lines at size 40 and spacing 1.2 span two steps of 48, plus one ascent and one
    // descent.
    const double blockHeight = lineHeight * (lines.size() - 1) + fe.ascent + fe.descent;
    double baseline = cy - blockHeight / 2 + fe.ascent;
    for (const std::string& line : lines) {
        const double w = lineWidth(cr, line);
        cairo_move_to(cr, cx - w / 2, baseline);
        cairo_text_path(cr, line.c_str());
        baseline += lineHeight;
    }
}

} // namespace

double TextArt::margin(const TextStyle& style) {
    // The default style gives 3 + 8 * 1.6 + 2 = 17.8, rounded up to 18 on each side.
    return std::ceil(style.outline + style.glow * 1.6 + 2);
}

TextArt::Extent TextArt::measure(const std::string& utf8, const TextStyle& style) {
    Measurer m;
    cairo_t* cr = m.canvas.cr();
    selectFont(cr, style);
    const std::vector<std::string> lines = splitLines(cr, utf8, style.wrapWidth);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    Extent e;
    for (const std::string& line : lines) {
        e.width = std::max(e.width, lineWidth(cr, line));
    }
    e.height = style.size * style.lineSpacing * (lines.size() - 1) + fe.ascent + fe.descent;
    return e;
}

void TextArt::draw(const Canvas& canvas, const std::string& utf8, const TextStyle& style, double cx,
                   double cy) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    selectFont(cr, style);
    const std::vector<std::string> lines = splitLines(cr, utf8, style.wrapWidth);
    const Extent extent = measure(utf8, style);

    if (style.glow > 0) {
        Canvas glow(canvas.width(), canvas.height());
        cairo_t* g = glow.cr();
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        // The glow layer takes over the caller's transform, so its text falls on the same pixels
        // as the text drawn later.
        cairo_set_matrix(g, &matrix);
        selectFont(g, style);
        textPath(g, lines, style, cx, cy);
        cairo_set_source_rgba(g, style.glowColor.r, style.glowColor.g, style.glowColor.b, 1);
        // Half of a stroke lies outside the letter: by default the width is 6 + 4.8 = 10.8,
        // reaching 5.4 beyond the edge before the blur spreads it.
        cairo_set_line_width(g, style.outline * 2 + style.glow * 0.6);
        cairo_set_line_join(g, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(g);
        cairo_fill(g);
        glow.blur(style.glow);
        cairo_save(cr);
        // The transform is already in the layer's pixels; leaving it set would apply it a second
        // time.
        cairo_identity_matrix(cr);
        canvas.paint(glow, 0, 0, style.glowAlpha);
        cairo_restore(cr);
    }

    textPath(cr, lines, style, cx, cy);
    if (style.outline > 0) {
        cairo_set_source_rgb(cr, style.outlineColor.r, style.outlineColor.g, style.outlineColor.b);
        // Doubled because the stroke straddles the path. The fill then covers the inner half,
        // leaving `outline` visible outside, so the stroke must come first and preserve the path.
        cairo_set_line_width(cr, style.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // One gradient spans the whole block, so in a text of several lines the upper ones are nearer
    // `top` and the lower ones nearer `bottom`.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, cy - extent.height / 2, 0, cy + extent.height / 2);
    cairo_pattern_add_color_stop_rgb(fill, 0, style.top.r, style.top.g, style.top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

Canvas TextArt::picture(const std::string& utf8, const TextStyle& style) {
    const Extent e = measure(utf8, style);
    const double m = margin(style);
    Canvas canvas(static_cast<int>(std::ceil(e.width + 2 * m)),
                  static_cast<int>(std::ceil(e.height + 2 * m)));
    draw(canvas, utf8, style, canvas.width() / 2.0, canvas.height() / 2.0);
    return canvas;
}

} // namespace assetgen

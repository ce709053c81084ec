/*
 * Draws see-through tutorial pieces as flat tinted shapes with a glow, a fill and a brighter
 * outline. Both functions multiply the caller's alpha into each layer, so the layers keep their
 * relative strength as the whole picture fades.
 */
#include "art/GhostArt.h"

#include "art/ArtKit.h"

#include <cmath>

namespace assetgen {

Canvas GhostArt::ball(int size, const Rgb& colour, double alpha) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    // At size 100 the radius is 40 and the outline 5 wide, so the line ends at 42.5 and the rest
    // of the frame is left for the glow.
    const double c = size / 2.0, r = size * 0.4;
    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c, r); }, colour, size * 0.08, 0.6 * alpha, true, 3);
    ArtKit::circle(cr, c, c, r);
    ArtKit::source(cr, colour, 0.25 * alpha);
    // Keeps the circle so that the outline can reuse it. With alpha 0.5 the body is painted at
    // 0.125 and the outline at 0.45.
    cairo_fill_preserve(cr);
    ArtKit::source(cr, colour, 0.9 * alpha);
    cairo_set_line_width(cr, std::max(1.5, size * 0.05));
    cairo_stroke(cr);
    ArtKit::blob(cr, c - r * 0.3, c - r * 0.35, r * 0.45, colour.lighter(0.5), 0.6 * alpha);
    return canvas;
}

Canvas GhostArt::hand(int width, int height, const Rgb& colour, double alpha, bool pressed) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // The unit for the whole hand, limited by whichever side is tighter: a 100 by 125 picture
    // gives 100.
    const double s = std::min<double>(width, height * 0.8);
    // Leaves a path on the given context. The restore undoes only the move and the tilt, since
    // cairo keeps the path across it, so the caller's stroke width is unaffected.
    auto shape = [&](cairo_t* g) {
        cairo_save(g);
        // The hand leans so the index fingertip sits in the top-left corner.
        cairo_translate(g, s * 0.1, s * 0.08);
        cairo_rotate(g, -0.45);
        // The finger starts at y 0 in both poses, so the tip stays put. A press shortens the
        // finger, and the knuckles, palm and thumb move up with it because their positions derive
        // from this length.
        const double fingerLength = pressed ? s * 0.42 : s * 0.55;
        ArtKit::roundedRect(g, -s * 0.07, 0, s * 0.15, fingerLength + s * 0.2, s * 0.075);
        for (int i = 1; i <= 3; ++i) {
            ArtKit::roundedRect(g, -s * 0.07 + i * s * 0.14, fingerLength * 0.55 + i * s * 0.02, s * 0.14,
                                s * 0.32, s * 0.07);
        }
        ArtKit::roundedRect(g, -s * 0.1, fingerLength * 0.62, s * 0.55, s * 0.5, s * 0.14);
        cairo_move_to(g, -s * 0.08, fingerLength * 0.75);
        cairo_line_to(g, -s * 0.3, fingerLength * 0.62);
        cairo_line_to(g, -s * 0.32, fingerLength * 0.72);
        cairo_line_to(g, -s * 0.1, fingerLength + s * 0.15);
        cairo_close_path(g);
        cairo_restore(g);
    };
    ArtKit::glow(canvas, shape, colour, s * 0.05, 0.7 * alpha);
    shape(cr);
    ArtKit::source(cr, colour, 0.55 * alpha);
    cairo_fill(cr);
    shape(cr);
    ArtKit::source(cr, colour.lighter(0.5), 0.9 * alpha);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return canvas;
}

} // namespace assetgen

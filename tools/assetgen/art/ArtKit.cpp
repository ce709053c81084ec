/*
 * Drawing helpers on top of cairo, shared by art code. `circle()`, `roundedRect()` and
 * `starPath()` only add a closed path, which the caller then fills or strokes; `blob()` and
 * `stars()` paint straight into the context. `glow()` and `cloud()` draw on a transparent layer of
 * the canvas's size first, so that their blur leaves what is already on the canvas alone.
 */
#include "art/ArtKit.h"

#include <cmath>

namespace assetgen {

// Returns a function that draws later, in the form the registry stores. Each call starts from a
// new canvas, and the size and the drawing function are kept inside the returned function.
std::function<Canvas()> ArtKit::fixed(int width, int height, std::function<void(Canvas&)> draw) {
    return [width, height, draw = std::move(draw)] {
        Canvas canvas(width, height);
        draw(canvas);
        return canvas;
    };
}

void ArtKit::source(cairo_t* cr, const Rgb& c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void ArtKit::circle(cairo_t* cr, double x, double y, double r) {
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void ArtKit::roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so corners cannot overlap: a 10 by 40 box with
    // radius 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Corners run clockwise from the top right; cairo joins each arc to the next with a straight
    // edge.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void ArtKit::glow(Canvas& canvas, const std::function<void(cairo_t*)>& path, const Rgb& color, double blur,
                  double alpha, bool strokeOnly, double lineWidth) {
    Canvas layer(canvas.width(), canvas.height());
    cairo_t* cr = layer.cr();
    // The colour is set first, so paths that stroke or fill on their own draw in it too.
    source(cr, color);
    path(cr);
    if (strokeOnly) {
        cairo_set_line_width(cr, lineWidth);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    layer.blur(blur);
    canvas.paint(layer, 0, 0, alpha);
}

void ArtKit::blob(cairo_t* cr, double x, double y, double r, const Rgb& color, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, color.r, color.g, color.b, alpha);
    // At 45% of the radius a straight fade would still have 55% of the alpha; this stop has 45%,
    // so the light gathers nearer the centre.
    cairo_pattern_add_color_stop_rgba(p, 0.45, color.r, color.g, color.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, color.r, color.g, color.b, 0);
    cairo_set_source(cr, p);
    circle(cr, x, y, r);
    cairo_fill(cr);
    // Drops only our own reference; the context holds another while the pattern is its source.
    cairo_pattern_destroy(p);
}

void ArtKit::stars(cairo_t* cr, double w, double h, SeededRandom& rng, int count, double maxSize,
                   const Rgb& tint) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h);
        const double t = rng.unit();
        // The cube makes small stars common: with `maxSize` 2, t = 0.5 gives 0.35 + 2 * 0.125 =
        // 0.6.
        const double size = 0.35 + maxSize * t * t * t;
        const double a = 0.35 + 0.65 * rng.unit();
        const Rgb c = tint.mix(rng.unit() < 0.5 ? Rgb{0.75, 0.85, 1} : Rgb{1, 0.9, 0.8}, 0.3 * rng.unit());
        blob(cr, x, y, size * 2.2, c, a * 0.5);
        source(cr, c.lighter(0.5), a);
        circle(cr, x, y, size * 0.6);
        cairo_fill(cr);
        // Only the larger stars get a cross of rays. With `maxSize` 2 the size must exceed 1.1,
        // which takes t above about 0.72.
        if (size > maxSize * 0.55) {
            cairo_set_line_width(cr, 0.6);
            source(cr, c, a * 0.6);
            cairo_move_to(cr, x - size * 3, y);
            cairo_line_to(cr, x + size * 3, y);
            cairo_move_to(cr, x, y - size * 3);
            cairo_line_to(cr, x, y + size * 3);
            cairo_stroke(cr);
        }
    }
}

void ArtKit::cloud(Canvas& canvas, double x, double y, double r, const Rgb& a, const Rgb& b,
                   SeededRandom& rng, int puffs, double alpha) {
    Canvas layer(canvas.width(), canvas.height());
    cairo_t* cr = layer.cr();
    for (int i = 0; i < puffs; ++i) {
        const double ang = rng.range(0, 2 * kPi);
        // The square root spreads puffs evenly over the disc instead of crowding the centre; the
        // 0.8 below flattens the cloud.
        const double d = r * 0.55 * std::sqrt(rng.unit());
        const double pr = r * rng.range(0.25, 0.55);
        blob(cr, x + d * std::cos(ang), y + d * std::sin(ang) * 0.8, pr, a.mix(b, rng.unit()),
             rng.range(0.35, 0.8));
    }
    layer.blur(r * 0.08);
    canvas.paint(layer, 0, 0, alpha);
}

void ArtKit::starPath(cairo_t* cr, double x, double y, double outer, double inner, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // Ten corners, 36 degrees apart, alternate between the outer and inner radius. Subtracting
        // a quarter turn points the first one up at rotation 0, as y grows downward.
        const double a = rotation - kPi / 2 + i * kPi / 5;
        if (i == 0) {
            cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        } else {
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

} // namespace assetgen

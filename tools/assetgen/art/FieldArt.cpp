/*
 * Paints the pictures of the play field with cairo: ring, spiral hole, wormhole mouth and frame,
 * rock and cloud. Each method makes its own canvas, lays its layers from back to front and returns
 * it, so the order of the drawing calls decides what covers what. Filling or stroking uses up the
 * current path, which is why the same circle is traced again before each step. The rock and the
 * cloud take their variation from a generator started with the caller's seed.
 */
#include "art/FieldArt.h"

#include "art/ArtKit.h"
#include "core/SeededRandom.h"

#include <cmath>
#include <vector>

namespace assetgen {

Canvas FieldArt::ring(const Rgb& colour) {
    Canvas canvas(kRing, kRing);
    cairo_t* cr = canvas.cr();
    const double c = kRing / 2.0;
    // The play field shows the ring at half opacity, pulsing lower: the edge is drawn at full
    // strength, close to the frame's edge where the game's radius ends.
    const double r = c - kRingInset;
    cairo_pattern_t* fill = cairo_pattern_create_radial(c, c, 0, c, c, r);
    cairo_pattern_add_color_stop_rgba(fill, 0, colour.r, colour.g, colour.b, 0.06);
    cairo_pattern_add_color_stop_rgba(fill, 0.7, colour.r, colour.g, colour.b, 0.14);
    cairo_pattern_add_color_stop_rgba(fill, 1, colour.r, colour.g, colour.b, 0.45);
    ArtKit::circle(cr, c, c, r);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so ours can be
    // dropped here.
    cairo_pattern_destroy(fill);
    // A wide soft halo inside the edge, then a tight bright glow on it.
    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c, r - 5); }, colour, 7, 0.7, true, 10);
    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c, r); }, colour.lighter(0.2), 3, 1.0, true, 6);
    ArtKit::circle(cr, c, c, r);
    ArtKit::source(cr, colour.lighter(0.75));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A dashed inner ring gives the circle a drawn, ceremonial look.
    const double dashes[] = {7, 8};
    // Seven units drawn and eight left open, repeating every 15 along the circle.
    cairo_set_dash(cr, dashes, 2, 0);
    ArtKit::circle(cr, c, c, r - 13);
    ArtKit::source(cr, colour.lighter(0.45), 0.75);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The dash is state of the context; a count of zero makes later strokes solid again.
    cairo_set_dash(cr, nullptr, 0, 0);
    return canvas;
}

Canvas FieldArt::holeSpiral(int size, const Rgb& inner, const Rgb& outer) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    const double r = size / 2.0 - 2;
    ArtKit::blob(cr, c, c, r, outer, 0.35);
    // The arms get a canvas of their own because they are laid down twice, once blurred and once
    // sharp.
    Canvas arms(size, size);
    cairo_t* a = arms.cr();
    // Round caps overlap where two segments meet, so the bends show no gaps.
    cairo_set_line_cap(a, CAIRO_LINE_CAP_ROUND);
    constexpr int kArms = 4;
    for (int arm = 0; arm < kArms; ++arm) {
        const double start = arm * 2 * ArtKit::kPi / kArms;
        // A logarithmic spiral winding in towards the centre.
        for (int k = 0; k < 60; ++k) {
            // An arm is cut into short segments because one stroke can have only one colour,
            // opacity and width. Each segment starts where the last ended. The radius falls evenly
            // from r to 0.15 r while the angle grows by 1.3 turns.
            const double t0 = k / 60.0, t1 = (k + 1) / 60.0;
            const double r0 = r * (1 - 0.85 * t0), r1 = r * (1 - 0.85 * t1);
            const double a0 = start + t0 * 2.6 * ArtKit::kPi, a1 = start + t1 * 2.6 * ArtKit::kPi;
            cairo_move_to(a, c + r0 * std::cos(a0), c + r0 * std::sin(a0));
            cairo_line_to(a, c + r1 * std::cos(a1), c + r1 * std::sin(a1));
            const Rgb col = outer.mix(inner, t0);
            ArtKit::source(a, col, 0.15 + 0.75 * t0);
            // At size 100 the line grows from 1.2 at the rim to about 4.15 near the centre.
            cairo_set_line_width(a, size * (0.012 + 0.03 * t0));
            cairo_stroke(a);
        }
    }
    // The blur works on a whole canvas, so it is applied to a copy and the arms stay sharp for the
    // second pass.
    Canvas soft(size, size);
    soft.paint(arms, 0, 0);
    soft.blur(size * 0.03);
    canvas.paint(soft, 0, 0);
    canvas.paint(arms, 0, 0, 0.8);
    // Painted last, with twice the radius at which the arms stop, so it covers their inner ends.
    ArtKit::blob(cr, c, c, r * 0.3, inner.lighter(0.3), 0.6);
    return canvas;
}

Canvas FieldArt::holeCentre(int size, const Rgb& rim) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    // The radius leaves room for the glow: at size 100 the disc reaches 34 and the glow's stroke
    // 39, leaving 11 for the blur to fade before the edge.
    const double r = size * 0.34;
    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c, r); }, rim, size * 0.1, 1.0, true, size * 0.1);
    // The black disc goes over the glow and hides its inner half, so light shows only outside the
    // hole.
    ArtKit::circle(cr, c, c, r);
    ArtKit::source(cr, {0, 0, 0});
    cairo_fill(cr);
    ArtKit::circle(cr, c, c, r);
    ArtKit::source(cr, rim.lighter(0.6));
    cairo_set_line_width(cr, size * 0.045);
    cairo_stroke(cr);
    return canvas;
}

Canvas FieldArt::wormMouth(int frame) {
    Canvas canvas(kWormMouth, kWormMouth);
    cairo_t* cr = canvas.cr();
    const double c = kWormMouth / 2.0;
    const double r = kWormMouth / 2.0 - 3;
    const Rgb deep = Rgb::hex(0x06202e), teal = Rgb::hex(0x27d6c8), light = Rgb::hex(0xc8fff6);
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.9, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.25, teal.r, teal.g, teal.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.8, deep.r, deep.g, deep.b, 0.95);
    // The last stop is fully transparent, so the mouth fades out instead of ending in a hard edge.
    cairo_pattern_add_color_stop_rgba(p, 1, deep.r, deep.g, deep.b, 0);
    ArtKit::circle(cr, c, c, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Three spiral arms; eight frames turn them a third of a turn, so the loop closes.
    constexpr int kArms = 3;
    // With eight frames each one turns the arms by 15 degrees, so frame 3 stands at 45. A ninth
    // would look like frame 0, as three equal arms repeat every 120 degrees.
    const double spin = frame * (2 * ArtKit::kPi / kArms) / kWormFrames;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < kArms; ++arm) {
        for (int k = 0; k < 40; ++k) {
            const double t0 = k / 40.0, t1 = (k + 1) / 40.0;
            const double r0 = r * (0.95 - 0.8 * t0), r1 = r * (0.95 - 0.8 * t1);
            // The spin is taken from both ends of the segment alike, so the arm turns as a whole
            // and keeps its shape.
            const double a0 = -spin + arm * 2 * ArtKit::kPi / kArms + t0 * 3.2;
            const double a1 = -spin + arm * 2 * ArtKit::kPi / kArms + t1 * 3.2;
            cairo_move_to(cr, c + r0 * std::cos(a0), c + r0 * std::sin(a0));
            cairo_line_to(cr, c + r1 * std::cos(a1), c + r1 * std::sin(a1));
            ArtKit::source(cr, light, 0.1 + 0.6 * t0);
            cairo_set_line_width(cr, 1.5 + 3 * t0);
            cairo_stroke(cr);
        }
    }
    return canvas;
}

Canvas FieldArt::wormFrame() {
    // Drawn in light greys: the play field tints the entry's frame and the exit's frame in colours of their
    // own, so a player tells the two mouths apart.
    Canvas canvas(kWormFrame, kWormFrame);
    cairo_t* cr = canvas.cr();
    const double c = kWormFrame / 2.0;
    // The inset keeps the studs whole: their glow reaches 6 beyond the circle, 4 short of the
    // edge.
    const double r = kWormFrame / 2.0 - 10;
    const Rgb light = Rgb::hex(0xf2f2f2);
    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c, r); }, light, 6, 0.9, true, 8);
    ArtKit::circle(cr, c, c, r);
    ArtKit::source(cr, Rgb::hex(0x4a4a4a));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    ArtKit::circle(cr, c, c, r);
    // The white line runs along the middle of the dark one, leaving 3 of dark on either side.
    ArtKit::source(cr, Rgb::hex(0xffffff));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Twelve studs; the frame turns slowly in play, and the studs show it.
    for (int i = 0; i < 12; ++i) {
        const double a = i * ArtKit::kPi / 6;
        const double x = c + r * std::cos(a), y = c + r * std::sin(a);
        ArtKit::blob(cr, x, y, 6, light, 0.9);
        ArtKit::source(cr, {1, 1, 1});
        ArtKit::circle(cr, x, y, 1.8);
        cairo_fill(cr);
    }
    return canvas;
}

Canvas FieldArt::asteroid(int size, double rockShare, const std::string& seed) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    // Numbers are drawn in a fixed order, first the outline's radii and then the craters. A draw
    // added in between changes every crater for the same seed.
    SeededRandom rng(seed);
    const double c = size / 2.0;
    const double r = size * rockShare * 1.12;
    constexpr int kPoints = 18;
    std::vector<double> radius(kPoints);
    for (double& v : radius) {
        // For size 100 and a share of 0.4, r is 44.8 and the corners lie between about 38.5 and
        // 48.4 from the centre.
        v = r * rng.range(0.86, 1.08);
    }
    auto outline = [&](cairo_t* g, double scale, double dx, double dy) {
        // Runs one step past the last corner, back to corner 0, so the closing side is curved like
        // the others.
        for (int i = 0; i <= kPoints; ++i) {
            const int k = i % kPoints;
            const double a = k * 2 * ArtKit::kPi / kPoints;
            const double x = c + dx + radius[k] * scale * std::cos(a),
                         y = c + dy + radius[k] * scale * std::sin(a);
            if (i == 0) {
                cairo_move_to(g, x, y);
            } else {
                const int prev = (k + kPoints - 1) % kPoints;
                // The angle halfway back to the previous corner. Corners are 20 degrees apart, so
                // for k = 0 this is -10, between corner 17 at 340 and corner 0.
                const double am = (k - 0.5) * 2 * ArtKit::kPi / kPoints;
                const double rm = (radius[k] + radius[prev]) * 0.5 * scale * 1.02;
                // Both control points are the same spot, just outside the mean radius of the two
                // corners, which rounds the side between them.
                cairo_curve_to(g, c + dx + rm * std::cos(am), c + dy + rm * std::sin(am),
                               c + dx + rm * std::cos(am), c + dy + rm * std::sin(am), x, y);
            }
        }
        cairo_close_path(g);
    };
    // A dark halo sets the rock off the bright glows of the skies, a pale rim off their dark parts: it reads
    // against every galaxy's background.
    ArtKit::glow(
        canvas, [&](cairo_t* g) { outline(g, 1.0, 0, 0); }, Rgb::hex(0x000000), size * 0.06, 0.8);
    outline(cr, 1.0, 0, 0);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.4, c - r * 0.45, r * 0.1, c, c, r * 1.1);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.8, 0.72);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.58, 0.52, 0.47);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.22, 0.22);
    cairo_set_source(cr, p);
    // The path is kept because the clip below is made from it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // A clip can only be narrowed, so the state is saved to get rid of it before the rim is drawn.
    cairo_save(cr);
    cairo_clip(cr);
    // Whole-number division: size 100 gives 6 craters, and sizes below 30 give 3.
    const int craters = 3 + size / 30;
    for (int i = 0; i < craters; ++i) {
        // The square root spreads the craters evenly over the area; without it they would crowd
        // around the middle.
        const double a = rng.range(0, 2 * ArtKit::kPi), d = r * 0.7 * std::sqrt(rng.unit());
        const double x = c + d * std::cos(a), y = c + d * std::sin(a);
        // A crater can reach 0.7 r + 0.26 r = 0.96 r, past a corner at 0.86 r; the clip cuts off
        // what sticks out.
        const double cr0 = r * rng.range(0.1, 0.26);
        ArtKit::circle(cr, x, y, cr0);
        ArtKit::source(cr, {0.12, 0.1, 0.12}, 0.45);
        cairo_fill(cr);
        ArtKit::circle(cr, x + cr0 * 0.15, y + cr0 * 0.15, cr0 * 0.85);
        ArtKit::source(cr, {0.7, 0.64, 0.6}, 0.22);
        cairo_set_line_width(cr, std::max(1.0, cr0 * 0.18));
        cairo_stroke(cr);
    }
    // With the clip still on, the rim stroke below would lose its outer half.
    cairo_restore(cr);
    outline(cr, 1.0, 0, 0);
    ArtKit::source(cr, {0.96, 0.93, 0.86}, 0.7);
    cairo_set_line_width(cr, std::max(1.5, size / 45.0));
    cairo_stroke(cr);
    return canvas;
}

Canvas FieldArt::nebula(int size, const Rgb& a, const Rgb& b, const std::string& seed) {
    Canvas canvas(size, size);
    SeededRandom rng(seed);
    const double c = size / 2.0;
    ArtKit::cloud(canvas, c, c, size * 0.42, a, b, rng, 26, 0.85);
    // A smaller cloud with the two colours swapped and lightened makes a brighter core. It goes on
    // drawing from the same generator, so the order of these calls is part of the picture.
    ArtKit::cloud(canvas, c, c, size * 0.25, b.lighter(0.3), a.lighter(0.4), rng, 12, 0.6);
    cairo_t* cr = canvas.cr();
    ArtKit::stars(cr, size, size, rng, 10, 1.5);
    // Fade the square's edges to nothing so the cloud never shows its frame.
    cairo_pattern_t* mask = cairo_pattern_create_radial(c, c, size * 0.3, c, c, size * 0.5);
    cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 1);
    // This operator removes what is already painted by the mask's opacity; the mask's colour plays
    // no part. At size 200 the cloud is untouched up to 60 from the centre, half gone at 80 and
    // gone from 100 on, corners included. Stars near the edge fade with it, so this step has to
    // come last.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source(cr, mask);
    cairo_paint(cr);
    cairo_pattern_destroy(mask);
    return canvas;
}

} // namespace assetgen

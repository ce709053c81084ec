/*
 * Draws the interface's buttons, panels, bars, coins and symbols as cairo vector shapes. Some
 * functions draw into a context or canvas the caller already has, and the others create a canvas,
 * paint it from the back layer to the front and return it. Measures are mostly fractions of the
 * size asked for, so a picture keeps its proportions at any size, though several margins and line
 * widths are fixed in points. Cairo's y axis points down, so subtracting from cy moves up.
 * Gradients are destroyed right after use, which is enough because the context holds its own
 * reference while they are its source.
 */
#include "art/UiArt.h"

#include "art/ArtKit.h"
#include "core/TextArt.h"

#include <cmath>

namespace assetgen {

namespace {

// Fills with whatever source icon() has set. The outline stops at 0.02 right of the centre, which
// leaves the right half free for the sound waves or the cross.
void speaker(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.22, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.14);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Stem, slanted beam and second stem are one open stroke, so the corners take the round joins set
// by icon(). The heads are placed to overlap the stems: the left one reaches -0.24 + 0.13 = -0.11,
// just past its stem at -0.13.
void note(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_width(cr, s * 0.09);
    cairo_move_to(cr, cx - s * 0.13, cy + s * 0.25);
    cairo_line_to(cr, cx - s * 0.13, cy - s * 0.33);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.42);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.17);
    cairo_stroke(cr);
    ArtKit::circle(cr, cx - s * 0.24, cy + s * 0.27, s * 0.13);
    ArtKit::circle(cr, cx + s * 0.19, cy + s * 0.19, s * 0.13);
    cairo_fill(cr);
}

void slash(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_width(cr, s * 0.1);
    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
    cairo_stroke(cr);
}

} // namespace

// Draws a symbol centred on (cx, cy), with `s` as the side of its box, not a radius. The save and
// restore give the caller back its colour, line width, caps and joins. The path is not part of
// that saved state, so call this with an empty path or the leftover is painted along with the
// symbol.
void UiArt::icon(cairo_t* cr, Icon which, double cx, double cy, double s, const Rgb& colour) {
    cairo_save(cr);
    ArtKit::source(cr, colour);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (which) {
    case Icon::Play:
        cairo_move_to(cr, cx - s * 0.28, cy - s * 0.38);
        cairo_line_to(cr, cx + s * 0.4, cy);
        cairo_line_to(cr, cx - s * 0.28, cy + s * 0.38);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Icon::FastForward:
        // Each triangle is 0.34 wide, so they span -0.36 to -0.02 and 0.04 to 0.38, with a gap of
        // 0.06 between them.
        for (double dx : {-0.36, 0.04}) {
            cairo_move_to(cr, cx + s * dx, cy - s * 0.32);
            cairo_line_to(cr, cx + s * (dx + 0.34), cy);
            cairo_line_to(cr, cx + s * dx, cy + s * 0.32);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        break;
    case Icon::Pause:
        ArtKit::roundedRect(cr, cx - s * 0.32, cy - s * 0.36, s * 0.22, s * 0.72, s * 0.05);
        ArtKit::roundedRect(cr, cx + s * 0.1, cy - s * 0.36, s * 0.22, s * 0.72, s * 0.05);
        cairo_fill(cr);
        break;
    case Icon::Restart:
        cairo_set_line_width(cr, s * 0.12);
        // Sweeps 1.8 pi, or 324 degrees, clockwise on screen. The 36 degrees left open lie at the
        // top, and the arrowhead sits against the right-hand end of that gap.
        cairo_arc(cr, cx, cy, s * 0.3, -ArtKit::kPi * 0.35, ArtKit::kPi * 1.45);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + s * 0.38, cy - s * 0.48);
        cairo_line_to(cr, cx + s * 0.4, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.06, cy - s * 0.2);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Icon::Home:
        // One outline goes round roof, walls and door; the door is a notch in it, so whatever lies
        // behind the icon shows through.
        cairo_move_to(cr, cx, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.42, cy);
        cairo_line_to(cr, cx + s * 0.28, cy);
        cairo_line_to(cr, cx + s * 0.28, cy + s * 0.36);
        cairo_line_to(cr, cx + s * 0.08, cy + s * 0.36);
        cairo_line_to(cr, cx + s * 0.08, cy + s * 0.12);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.12);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.36);
        cairo_line_to(cr, cx - s * 0.28, cy + s * 0.36);
        cairo_line_to(cr, cx - s * 0.28, cy);
        cairo_line_to(cr, cx - s * 0.42, cy);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Icon::Shop:
        // A shopping cart: handle, basket and two wheels.
        cairo_set_line_width(cr, s * 0.08);
        cairo_move_to(cr, cx - s * 0.46, cy - s * 0.34);
        cairo_line_to(cr, cx - s * 0.32, cy - s * 0.34);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.16);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.16);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - s * 0.28, cy - s * 0.22);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.22);
        cairo_line_to(cr, cx + s * 0.32, cy + s * 0.06);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.06);
        cairo_close_path(cr);
        cairo_fill(cr);
        ArtKit::circle(cr, cx - s * 0.14, cy + s * 0.3, s * 0.08);
        ArtKit::circle(cr, cx + s * 0.24, cy + s * 0.3, s * 0.08);
        cairo_fill(cr);
        break;
    case Icon::MusicOn:
        note(cr, cx, cy, s);
        break;
    case Icon::MusicOff:
        note(cr, cx, cy, s);
        slash(cr, cx, cy, s);
        break;
    case Icon::SoundOn:
        speaker(cr, cx, cy, s);
        cairo_set_line_width(cr, s * 0.07);
        // Each wave is stroked before the next begins, because cairo_arc would otherwise join the
        // end of one to the start of the other with a straight line. The span of 1.6 radians is
        // about 92 degrees, facing right.
        cairo_arc(cr, cx + s * 0.05, cy, s * 0.2, -0.8, 0.8);
        cairo_stroke(cr);
        cairo_arc(cr, cx + s * 0.05, cy, s * 0.36, -0.8, 0.8);
        cairo_stroke(cr);
        break;
    case Icon::SoundOff:
        speaker(cr, cx, cy, s);
        cairo_set_line_width(cr, s * 0.08);
        cairo_move_to(cr, cx + s * 0.14, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.4, cy + s * 0.14);
        cairo_move_to(cr, cx + s * 0.4, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.14, cy + s * 0.14);
        cairo_stroke(cr);
        break;
    case Icon::Close:
        cairo_set_line_width(cr, s * 0.14);
        cairo_move_to(cr, cx - s * 0.28, cy - s * 0.28);
        cairo_line_to(cr, cx + s * 0.28, cy + s * 0.28);
        cairo_move_to(cr, cx + s * 0.28, cy - s * 0.28);
        cairo_line_to(cr, cx - s * 0.28, cy + s * 0.28);
        cairo_stroke(cr);
        break;
    case Icon::Next:
    case Icon::Back: {
        // Mirrors the chevron: its tip lies at cx + 0.2 s for Next and at cx - 0.2 s for Back.
        const double d = which == Icon::Next ? 1 : -1;
        cairo_set_line_width(cr, s * 0.14);
        cairo_move_to(cr, cx - d * s * 0.14, cy - s * 0.34);
        cairo_line_to(cr, cx + d * s * 0.2, cy);
        cairo_line_to(cr, cx - d * s * 0.14, cy + s * 0.34);
        cairo_stroke(cr);
        break;
    }
    case Icon::LevelGrid:
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Centres are 0.27 apart and the radius is 0.1, so 0.07 stays clear between
                // neighbouring dots.
                ArtKit::circle(cr, cx + (i - 1) * s * 0.27, cy + (j - 1) * s * 0.27, s * 0.1);
            }
        }
        cairo_fill(cr);
        break;
    case Icon::Options: {
        // A gear: a toothed ring around a hole.
        const int teeth = 8;
        for (int i = 0; i < teeth; ++i) {
            // Each tooth is added under its own rotation and keeps it after the restore, so a
            // single fill paints them together. Teeth span 0.26 to 0.42 from the centre and the
            // ring stroked below spans 0.15 to 0.29; that overlap of 0.03 joins them without a
            // seam.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, i * 2 * ArtKit::kPi / teeth);
            cairo_rectangle(cr, -s * 0.07, -s * 0.42, s * 0.14, s * 0.16);
            cairo_restore(cr);
        }
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.14);
        ArtKit::circle(cr, cx, cy, s * 0.22);
        cairo_stroke(cr);
        break;
    }
    case Icon::Credits:
        ArtKit::starPath(cr, cx, cy, s * 0.42, s * 0.18);
        cairo_fill(cr);
        break;
    case Icon::Leaderboard:
        // The three bars differ in height but share a base line at cy + 0.34 s: for the first,
        // -0.02 + 0.36, and for the tallest, -0.34 + 0.68.
        cairo_rectangle(cr, cx - s * 0.38, cy - s * 0.02, s * 0.22, s * 0.36);
        cairo_rectangle(cr, cx - s * 0.11, cy - s * 0.34, s * 0.22, s * 0.68);
        cairo_rectangle(cr, cx + s * 0.16, cy + s * 0.1, s * 0.22, s * 0.24);
        cairo_fill(cr);
        break;
    case Icon::Facebook:
    case Icon::Twitter: {
        // Face, options and size must be set before measuring, since the extents depend on them.
        cairo_set_font_face(cr, Typeface::cairoFace(FontFace::SansBold));
        Typeface::applyOptions(cr);
        cairo_set_font_size(cr, s * 0.8);
        const char* letter = which == Icon::Facebook ? "f" : "t";
        cairo_text_extents_t e;
        cairo_text_extents(cr, letter, &e);
        // Centres the ink of the letter rather than its advance box. The bearings give the offset
        // from the text origin to the ink, so taking them away puts the middle of the visible
        // shape on (cx, cy).
        cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
        cairo_show_text(cr, letter);
        break;
    }
    case Icon::Gift:
        cairo_rectangle(cr, cx - s * 0.34, cy - s * 0.06, s * 0.68, s * 0.42);
        cairo_rectangle(cr, cx - s * 0.4, cy - s * 0.22, s * 0.8, s * 0.14);
        cairo_fill(cr);
        // Ribbon and bow are red whatever `colour` was passed, also when roundButton() draws the
        // icon's shadow copy.
        ArtKit::source(cr, Rgb::hex(kRed));
        cairo_rectangle(cr, cx - s * 0.06, cy - s * 0.22, s * 0.12, s * 0.58);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.07);
        cairo_arc(cr, cx - s * 0.12, cy - s * 0.3, s * 0.1, 0, 2 * ArtKit::kPi);
        cairo_stroke(cr);
        cairo_arc(cr, cx + s * 0.12, cy - s * 0.3, s * 0.1, 0, 2 * ArtKit::kPi);
        cairo_stroke(cr);
        break;
    case Icon::Lock:
        ArtKit::roundedRect(cr, cx - s * 0.32, cy - s * 0.05, s * 0.64, s * 0.45, s * 0.07);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.11);
        // From pi to 2 pi the arc passes over the top, because y points down. The legs then run
        // down to cy, 0.05 s below the top edge of the body, so no gap shows between shackle and
        // body.
        cairo_arc(cr, cx, cy - s * 0.08, s * 0.21, ArtKit::kPi, 2 * ArtKit::kPi);
        cairo_line_to(cr, cx + s * 0.21, cy);
        cairo_move_to(cr, cx - s * 0.21, cy);
        cairo_line_to(cr, cx - s * 0.21, cy - s * 0.08);
        cairo_stroke(cr);
        break;
    case Icon::Infinity:
        cairo_set_line_width(cr, s * 0.1);
        // A single line through four curves, right loop first and then left. The control points on
        // both sides of each pass through the centre lie on one straight line, so the strokes
        // cross there without a kink; moving one of them means moving its partner.
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.3, cx + s * 0.5, cy - s * 0.3, cx + s * 0.5, cy);
        cairo_curve_to(cr, cx + s * 0.5, cy + s * 0.3, cx + s * 0.2, cy + s * 0.3, cx, cy);
        cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.3, cx - s * 0.5, cy - s * 0.3, cx - s * 0.5, cy);
        cairo_curve_to(cr, cx - s * 0.5, cy + s * 0.3, cx - s * 0.2, cy + s * 0.3, cx, cy);
        cairo_stroke(cr);
        break;
    case Icon::Plus:
        cairo_set_line_width(cr, s * 0.16);
        cairo_move_to(cr, cx - s * 0.3, cy);
        cairo_line_to(cr, cx + s * 0.3, cy);
        cairo_move_to(cr, cx, cy - s * 0.3);
        cairo_line_to(cr, cx, cy + s * 0.3);
        cairo_stroke(cr);
        break;
    case Icon::Cosmos:
        cairo_set_line_width(cr, s * 0.07);
        ArtKit::circle(cr, cx, cy, s * 0.16);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.5);
        cairo_scale(cr, 1, 0.4);
        ArtKit::circle(cr, 0, 0, s * 0.38);
        // The scale flattens the circle into an orbit, and restoring before the stroke keeps the
        // pen round. Stroked under the scale, the line would be thinner where it runs flat than at
        // its ends.
        cairo_restore(cr);
        cairo_stroke(cr);
        break;
    }
    cairo_restore(cr);
}

// Layers go from back to front: glow, rim, body, the icon's shadow, the icon, then the gloss over
// them. Pressing darkens the body, weakens glow and gloss and lowers the icon, while the outline
// stays the same size, so the two pictures can be swapped in place.
Canvas UiArt::roundButton(int size, const Rgb& base, Icon which, bool pressed) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    // Keeps 6% of the size free on each side for the glow. At size 100 the rim's radius is 44 and
    // the body's, ri, is 37.84.
    const double r = size / 2.0 - size * 0.06;
    const Rgb body = pressed ? base.darker(0.3) : base;
    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c + size * 0.02, r); }, base.mix({0, 0, 0}, 0.2),
        size * 0.05, pressed ? 0.4 : 0.7);
    // Outer ring, body, then the gloss of a glass cap.
    ArtKit::circle(cr, c, c, r);
    cairo_pattern_t* ring = cairo_pattern_create_linear(0, c - r, 0, c + r);
    // Light above and dark below makes the rim look raised.
    cairo_pattern_add_color_stop_rgb(ring, 0, body.lighter(0.6).r, body.lighter(0.6).g, body.lighter(0.6).b);
    cairo_pattern_add_color_stop_rgb(ring, 1, body.darker(0.6).r, body.darker(0.6).g, body.darker(0.6).b);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    const double ri = r * 0.86;
    // The small bright circle sits half a radius above the centre, so the light seems to fall from
    // above. The outer circle is slightly larger than the body, so the darkest tone falls just
    // beyond its edge.
    cairo_pattern_t* fill = cairo_pattern_create_radial(c, c - ri * 0.5, ri * 0.1, c, c, ri * 1.05);
    cairo_pattern_add_color_stop_rgb(fill, 0, body.lighter(0.35).r, body.lighter(0.35).g,
                                     body.lighter(0.35).b);
    cairo_pattern_add_color_stop_rgb(fill, 1, body.darker(0.45).r, body.darker(0.45).g, body.darker(0.45).b);
    ArtKit::circle(cr, c, c, ri);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // At size 100 a pressed icon moves down by 1.5 points, and its shadow moves with it.
    const double iconShift = pressed ? size * 0.015 : 0;
    // The shadow goes first and is offset by a fixed 1 point right and 2 down, whatever the size
    // of the button.
    icon(cr, which, c + 1, c + 2 + iconShift, size * 0.5, body.darker(0.7));
    icon(cr, which, c, c + iconShift, size * 0.5, {1, 1, 1});
    cairo_save(cr);
    cairo_translate(cr, c, c - ri * 0.48);
    // Halving the height turns the circle below into an ellipse reaching from 0.87 to 0.09 of ri
    // above the centre, inside the body. The gradient is set under the same scale, so it is
    // squeezed along with the shape.
    cairo_scale(cr, 1.0, 0.5);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, -ri * 0.8, 0, ri * 0.8);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, pressed ? 0.25 : 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    ArtKit::circle(cr, 0, 0, ri * 0.78);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
    return canvas;
}

// `alpha` affects only the dark filling; the glow and the two border lines keep their own
// strengths, so a faint panel still has a clear frame.
Canvas UiArt::panel(int width, int height, const Rgb& accent, double alpha) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // The margin leaves room for the glow around the border. The corner radius follows the shorter
    // side: a 400 by 200 panel gets 24.
    const double m = 8, radius = std::min(width, height) * 0.12;
    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::roundedRect(g, m, m, width - 2 * m, height - 2 * m, radius); },
        accent, 6, 0.8, true, 4);
    ArtKit::roundedRect(cr, m, m, width - 2 * m, height - 2 * m, radius);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, m, 0, height - m);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.09, 0.24, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.03, 0.03, 0.1, alpha);
    cairo_set_source(cr, p);
    // Keeps the path, so the border is stroked on exactly the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    ArtKit::source(cr, accent.lighter(0.4), 0.95);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The thin inner line is inset by 6 more points with a smaller radius, 16.8 where the outer
    // one is 24, so that its corners follow the border's.
    ArtKit::roundedRect(cr, m + 6, m + 6, width - 2 * m - 12, height - 2 * m - 12, radius * 0.7);
    ArtKit::source(cr, accent, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return canvas;
}

Canvas UiArt::pill(int width, int height, const Rgb& base, bool pressed) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    const double m = 5;
    const Rgb body = pressed ? base.darker(0.35) : base;
    // A radius of half the inner height makes the ends half circles: a pill 60 high has an inner
    // height of 50 and a radius of 25.
    ArtKit::roundedRect(cr, m, m, width - 2 * m, height - 2 * m, (height - 2 * m) / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, m, 0, height - m);
    cairo_pattern_add_color_stop_rgb(p, 0, body.lighter(0.35).r, body.lighter(0.35).g, body.lighter(0.35).b);
    cairo_pattern_add_color_stop_rgb(p, 1, body.darker(0.45).r, body.darker(0.45).g, body.darker(0.45).b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    ArtKit::source(cr, body.lighter(0.6), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The shine covers the upper 40% and is a pill itself, its radius being half its height. It is
    // 26 points narrower than the picture, so the width must be larger than that.
    ArtKit::roundedRect(cr, m + 8, m + 3, width - 2 * m - 16, (height - 2 * m) * 0.4, (height - 2 * m) * 0.2);
    ArtKit::source(cr, {1, 1, 1}, pressed ? 0.12 : 0.28);
    cairo_fill(cr);
    return canvas;
}

// Covers the picture from edge to edge, without a margin. The plain colour lies at mid height,
// between a lighter top and a darker bottom.
Canvas UiArt::barFill(int width, int height, const Rgb& colour) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    ArtKit::roundedRect(cr, 0, 0, width, height, height / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(p, 0, colour.lighter(0.5).r, colour.lighter(0.5).g,
                                     colour.lighter(0.5).b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(p, 1, colour.darker(0.4).r, colour.darker(0.4).g, colour.darker(0.4).b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return canvas;
}

Canvas UiArt::barFrame(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // The 2-point line reaches 1 point outside its path, so an inset of 1.5 keeps it half a point
    // clear of the picture's edge and it is not cut off.
    ArtKit::roundedRect(cr, 1.5, 1.5, width - 3, height - 3, (height - 3) / 2.0);
    ArtKit::source(cr, {0.02, 0.02, 0.08}, 0.75);
    cairo_fill_preserve(cr);
    ArtKit::source(cr, Rgb::hex(0x9fb8ff), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return canvas;
}

Canvas UiArt::badge(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    ArtKit::circle(cr, c, c, c - 2);
    ArtKit::source(cr, {1, 1, 1});
    cairo_fill(cr);
    // Painted over the white disc with a radius 2 points smaller, which leaves a white rim of that
    // width. At size 40 the radii are 18 and 16; the size must be above 8 for the red disc to
    // exist at all.
    ArtKit::circle(cr, c, c, c - 4);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, size);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.45, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.08, 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return canvas;
}

// Draws under the caller's current transformation, which lets treasure() flatten it into a lying
// coin. There is no save here, so the caller's source and line width are changed afterwards.
void UiArt::coinAt(cairo_t* cr, double cx, double cy, double r) {
    const Rgb gold = Rgb::hex(kGold);
    ArtKit::circle(cr, cx, cy, r);
    // The gradient runs between corners of the square around the disc, so the light comes from the
    // upper left and the end colours themselves fall outside the coin.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.5, gold.r, gold.g, gold.b);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.33, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    ArtKit::circle(cr, cx, cy, r * 0.74);
    ArtKit::source(cr, Rgb::hex(0x9a6410), 0.8);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    ArtKit::starPath(cr, cx, cy, r * 0.45, r * 0.2);
    ArtKit::source(cr, Rgb::hex(0xfff1b5));
    cairo_fill(cr);
}

Canvas UiArt::coin(int size) {
    Canvas canvas(size, size);
    coinAt(canvas.cr(), size / 2.0, size / 2.0, size / 2.0 - 2);
    return canvas;
}

// The order matters: the warm glow lies beneath, the rays cross over it, and the white core comes
// last to cover the place where the rays meet.
void UiArt::supernovaAt(Canvas& canvas, double cx, double cy, double r) {
    cairo_t* cr = canvas.cr();
    const Rgb hot = Rgb::hex(0xffb347), white{1, 1, 1};
    ArtKit::blob(cr, cx, cy, r, hot, 0.9);
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * ArtKit::kPi / 4);
        // Even rays are long and odd ones short, which puts the four long points straight up,
        // down, left and right and the short ones on the diagonals.
        cairo_move_to(cr, 0, -r * (i % 2 == 0 ? 0.98 : 0.7));
        cairo_line_to(cr, r * 0.12, 0);
        // The ray's tail goes 0.2 r past the centre, so opposite rays overlap instead of meeting
        // at a point.
        cairo_line_to(cr, 0, r * 0.2);
        cairo_line_to(cr, -r * 0.12, 0);
        cairo_close_path(cr);
        ArtKit::source(cr, white, 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    ArtKit::blob(cr, cx, cy, r * 0.45, white, 1.0);
}

Canvas UiArt::supernova(int size) {
    Canvas canvas(size, size);
    supernovaAt(canvas, size / 2.0, size / 2.0, size / 2.0 - 1);
    return canvas;
}

// Kind 0 is a pile of coins and 1 a tied bag; any other value gives the chest.
Canvas UiArt::treasure(int size, int kind) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double s = size;
    const Rgb gold = Rgb::hex(kGold);
    ArtKit::blob(cr, s / 2, s / 2, s / 2, gold, 0.35);
    if (kind == 0) {
        // Drawn from the bottom up, with centres from 0.72 to 0.36 of the size, so each coin
        // covers part of the one beneath it.
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, s * 0.5, s * (0.72 - i * 0.12));
            cairo_scale(cr, 1.0, 0.4);
            coinAt(cr, 0, 0, s * 0.28);
            cairo_restore(cr);
        }
        // Outside the squashed block, so this coin stands upright in front of the pile.
        coinAt(cr, s * 0.68, s * 0.38, s * 0.2);
    } else if (kind == 1) {
        const Rgb cloth = Rgb::hex(0x8a5a2a);
        cairo_move_to(cr, s * 0.38, s * 0.3);
        cairo_curve_to(cr, s * 0.05, s * 0.5, s * 0.1, s * 0.92, s * 0.5, s * 0.92);
        cairo_curve_to(cr, s * 0.9, s * 0.92, s * 0.95, s * 0.5, s * 0.62, s * 0.3);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, s * 0.3, 0, s * 0.92);
        cairo_pattern_add_color_stop_rgb(p, 0, cloth.lighter(0.3).r, cloth.lighter(0.3).g,
                                         cloth.lighter(0.3).b);
        cairo_pattern_add_color_stop_rgb(p, 1, cloth.darker(0.4).r, cloth.darker(0.4).g, cloth.darker(0.4).b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        ArtKit::source(cr, gold);
        cairo_set_line_width(cr, s * 0.05);
        cairo_move_to(cr, s * 0.36, s * 0.3);
        // The cord is a little wider than the neck, 0.36 to 0.64 against 0.38 to 0.62, and hides
        // the bag's straight top edge.
        cairo_line_to(cr, s * 0.64, s * 0.3);
        cairo_stroke(cr);
        coinAt(cr, s * 0.5, s * 0.18, s * 0.14);
        coinAt(cr, s * 0.5, s * 0.64, s * 0.16);
    } else {
        const Rgb wood = Rgb::hex(0x7a4a22);
        ArtKit::roundedRect(cr, s * 0.1, s * 0.45, s * 0.8, s * 0.42, s * 0.05);
        ArtKit::source(cr, wood);
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            // Every second coin sits 0.05 higher, for an uneven heap. The lowest reach 0.42 + 0.12
            // = 0.54, and the strip drawn next covers 0.45 to 0.57, so the coins seem to stick out
            // of the chest; drawing them after it would lose that.
            coinAt(cr, s * (0.2 + i * 0.15), s * 0.42 - (i % 2) * s * 0.05, s * 0.12);
        }
        ArtKit::roundedRect(cr, s * 0.1, s * 0.45, s * 0.8, s * 0.12, s * 0.03);
        ArtKit::source(cr, wood.lighter(0.2));
        cairo_fill(cr);
        ArtKit::source(cr, gold);
        cairo_rectangle(cr, s * 0.1, s * 0.62, s * 0.8, s * 0.05);
        cairo_rectangle(cr, s * 0.45, s * 0.55, s * 0.1, s * 0.16);
        cairo_fill(cr);
    }
    return canvas;
}

// An unfilled dot ignores `colour`: it is a grey-blue outline without a glow, so a row shows its
// current entry at a glance.
Canvas UiArt::dot(int size, const Rgb& colour, bool filled) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    if (filled) {
        ArtKit::blob(cr, c, c, c, colour, 0.7);
    }
    ArtKit::circle(cr, c, c, c * 0.45);
    ArtKit::source(cr, filled ? colour.lighter(0.5) : Rgb{0.6, 0.65, 0.8}, filled ? 1.0 : 0.6);
    if (filled) {
        cairo_fill(cr);
    } else {
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return canvas;
}

Canvas UiArt::padlock(int size, const Rgb& colour) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    ArtKit::glow(
        canvas,
        [&](cairo_t* g) {
            // Takes the same shape, place and size as the lock drawn below, so the dark halo lines
            // up with it; change both calls together.
            icon(g, Icon::Lock, size / 2.0, size / 2.0, size * 0.9, {1, 1, 1});
        },
        {0, 0, 0}, size * 0.06, 0.8);
    icon(cr, Icon::Lock, size / 2.0, size / 2.0, size * 0.9, colour);
    return canvas;
}

// (x, y) is the box's top-left corner. The border is centred on the edge and so reaches 0.05 of
// the box outside it. Line width and source stay changed for the caller, and when `on` so does the
// line cap.
void UiArt::tickBox(cairo_t* cr, double x, double y, double box, bool on) {
    ArtKit::roundedRect(cr, x, y, box, box, box * 0.2);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.2, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, box * 0.1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    if (on) {
        cairo_move_to(cr, x + box * 0.2, y + box * 0.55);
        cairo_line_to(cr, x + box * 0.42, y + box * 0.78);
        cairo_line_to(cr, x + box * 0.82, y + box * 0.25);
        cairo_set_line_width(cr, box * 0.15);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgb(cr, 0.55, 1.0, 0.6);
        // The path is open, so the tick is a bent line and not a triangle.
        cairo_stroke(cr);
    }
}

// Uses the same layout as MarbleSymbolArt::toggle(), picture on the left and box on the right,
// with the same numbers; keep the two in step so the switches line up.
Canvas UiArt::fastSettlingToggle(bool on, int size) {
    Canvas canvas(size * 2, size);
    Canvas mark = fastSettlingCue(size);
    canvas.paint(mark, 0, 0, on ? 1.0 : 0.6);
    tickBox(canvas.cr(), size * 1.25, size * 0.2, size * 0.6, on);
    return canvas;
}

Canvas UiArt::fastSettlingCue(int size) {
    Canvas canvas(size, size);
    const double c = size / 2.0;
    ArtKit::glow(
        canvas,
        [&](cairo_t* g) {
            // The halo is made from the same icon call as the white arrows below, which must come
            // second to lie on top of it.
            icon(g, Icon::FastForward, c, c, size * 0.8, {1, 1, 1});
        },
        Rgb::hex(0x3aa0ff), size * 0.08, 0.9);
    icon(canvas.cr(), Icon::FastForward, c, c, size * 0.8, {1, 1, 1});
    return canvas;
}

} // namespace assetgen

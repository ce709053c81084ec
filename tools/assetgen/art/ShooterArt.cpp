/*
 * Paints the shot balls and the aiming pictures with cairo, each call returning a fresh canvas.
 * The ball is layered from a glow, a shaded sphere, one of the detail helpers, a gloss and a rim,
 * with sparks added when energy is above zero. The helpers take the centre, the radius and a loop
 * phase, and move by whole cycles or by one step of their own symmetry, so phase 1 would look like
 * phase 0. The aura and arrow have a light and an ink form with matching outlines, so a change of
 * shape belongs in both.
 */
#include "art/ShooterArt.h"

#include "art/ArtKit.h"

#include <cmath>

namespace assetgen {

namespace {

// At 52 points this gives a radius of 20, leaving 6 points on each side for the glow and the
// sparks.
constexpr double kBallRadius = 0.385; // of the frame size
constexpr int kRespawnSparks = 16;
constexpr int kHintChevrons = 3;

// The gradient starts from a small circle up and to the left of the centre, which reads as light
// from that side. The context holds its own reference to the pattern, so the one made here is
// released at the end.
void sphere(cairo_t* cr, double c, double r, const Rgb& light, const Rgb& mid, const Rgb& edge) {
    cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.35, c - r * 0.4, r * 0.05, c, c, r);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    ArtKit::circle(cr, c, c, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void gloss(cairo_t* cr, double c, double r, double strength) {
    cairo_save(cr);
    cairo_translate(cr, c - r * 0.25, c - r * 0.45);
    cairo_scale(cr, 1.0, 0.55);
    ArtKit::blob(cr, 0, 0, r * 0.6, {1, 1, 1}, 0.8 * strength);
    cairo_restore(cr);
    ArtKit::source(cr, {1, 1, 1}, 0.9 * strength);
    ArtKit::circle(cr, c - r * 0.35, c - r * 0.5, r * 0.09);
    cairo_fill(cr);
}

void standardDetail(cairo_t* cr, double c, double r, double phase) {
    // A tilted orbit with a bright moon running once around it per loop.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, -0.45);
    cairo_scale(cr, 1.0, 0.38);
    ArtKit::circle(cr, 0, 0, r * 1.12);
    // The squash is undone before the stroke, so the line keeps one thickness all round instead of
    // thinning with the ellipse.
    cairo_restore(cr);
    ArtKit::source(cr, Rgb::hex(0xffd8f6), 0.85);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
    // The moon's place is worked out by hand and has to use the orbit's own 1.12, 0.38 and -0.45.
    // At phase 0, ox = 1.12r and oy = 0, which the tilt turns into about 1.01r right of the centre
    // and 0.49r above it.
    const double a = phase * 2 * ArtKit::kPi;
    const double ox = r * 1.12 * std::cos(a), oy = r * 1.12 * 0.38 * std::sin(a);
    const double x = c + ox * std::cos(-0.45) - oy * std::sin(-0.45);
    const double y = c + ox * std::sin(-0.45) + oy * std::cos(-0.45);
    ArtKit::blob(cr, x, y, r * 0.35, Rgb::hex(0xffd8f6), 0.9);
    ArtKit::source(cr, {1, 1, 1});
    ArtKit::circle(cr, x, y, r * 0.1);
    cairo_fill(cr);
}

void accuracyDetail(cairo_t* cr, double c, double r, double phase) {
    // A reticle turning a quarter per loop: four ticks and a ring around a bright centre.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, phase * ArtKit::kPi / 2);
    ArtKit::source(cr, Rgb::hex(0xeaffea), 0.95);
    cairo_set_line_width(cr, r * 0.11);
    ArtKit::circle(cr, 0, 0, r * 0.5);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        const double a = i * ArtKit::kPi / 2;
        cairo_move_to(cr, r * 0.62 * std::cos(a), r * 0.62 * std::sin(a));
        cairo_line_to(cr, r * 0.95 * std::cos(a), r * 0.95 * std::sin(a));
    }
    cairo_stroke(cr);
    ArtKit::circle(cr, 0, 0, r * 0.14);
    cairo_fill(cr);
    cairo_restore(cr);
}

void bounceDetail(cairo_t* cr, double c, double r, double phase) {
    // Rubber bands around the ball; the whole ball squashes and stretches with the loop.
    const double s = std::sin(phase * 2 * ArtKit::kPi);
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        // The height factor swings between 0.27 and 0.43. It scales the 0.9r offset too, so at
        // mid-swing the bands are centred 0.315r above and below the middle.
        cairo_scale(cr, 1.0, 0.35 + 0.08 * s);
        ArtKit::circle(cr, 0, (i == 0 ? -1 : 1) * r * 0.9, r * (0.93 - 0.25 * i));
        cairo_restore(cr);
    }
    ArtKit::source(cr, Rgb::hex(0xffd0f4), 0.85);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
}

void speedDetail(cairo_t* cr, double c, double r, double phase) {
    // Three flame chevrons chasing each other round the ball, a third of a turn per loop.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, phase * 2 * ArtKit::kPi / 3);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * ArtKit::kPi / 3);
        cairo_move_to(cr, r * 0.15, -r * 0.8);
        cairo_line_to(cr, r * 0.7, -r * 0.2);
        cairo_line_to(cr, r * 0.35, -r * 0.2);
        cairo_line_to(cr, r * 0.55, r * 0.2);
        cairo_line_to(cr, r * 0.05, -r * 0.35);
        cairo_line_to(cr, r * 0.35, -r * 0.35);
        cairo_close_path(cr);
        ArtKit::source(cr, Rgb::hex(0xfff3b0), 0.95);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void heavyDetail(cairo_t* cr, double c, double r, double phase) {
    // An iron band with six rivets, turning a sixth per loop.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    ArtKit::circle(cr, 0, 0, r * 0.72);
    ArtKit::source(cr, Rgb::hex(0x2a3340), 0.9);
    cairo_set_line_width(cr, r * 0.22);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        // Over a loop a rivet moves 60 degrees, exactly the spacing, so rivet i ends where rivet i
        // + 1 began.
        const double a = phase * ArtKit::kPi / 3 + i * ArtKit::kPi / 3;
        const double x = r * 0.72 * std::cos(a), y = r * 0.72 * std::sin(a);
        ArtKit::source(cr, Rgb::hex(0xd7e0ea));
        ArtKit::circle(cr, x, y, r * 0.09);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void alienDetail(cairo_t* cr, double c, double r, double phase) {
    // Two dark almond eyes that blink once per loop, and a small antenna light.
    const double open = (phase > 0.45 && phase < 0.55) ? 0.15 : 1.0;
    // The eyes are shut for phases strictly between 0.45 and 0.55: with 10 even steps that is the
    // one at 0.5, with 30 it is steps 14, 15 and 16.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, c + side * r * 0.36, c + r * 0.05);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, 0.55, 0.95 * open);
        ArtKit::circle(cr, 0, 0, r * 0.36);
        cairo_restore(cr);
        ArtKit::source(cr, Rgb::hex(0x0b1408));
        cairo_fill(cr);
        // No glint on a shut eye: the slit is about 0.05r in half height, less than the glint's
        // radius of 0.07r.
        if (open > 0.5) {
            ArtKit::source(cr, {1, 1, 1}, 0.85);
            ArtKit::circle(cr, c + side * r * 0.3, c - r * 0.08, r * 0.07);
            cairo_fill(cr);
        }
    }
    const double pulse = 0.6 + 0.4 * std::cos(phase * 2 * ArtKit::kPi);
    ArtKit::blob(cr, c, c - r * 0.72, r * 0.3, Rgb::hex(0xeaff7a), pulse);
}

} // namespace

Rgb ShooterArt::colourOf(int type) {
    // The standard ball is magenta: a hue no marble and no ring uses, so it never reads as one of them.
    static const uint32_t colours[kTypes] = {0xff3cdc, 0x3ee06a, 0xff4fc8, 0xff9a1a, 0x8a9bb0, 0x9ef01a};
    // The double modulo maps a number outside 0..5 into the table, negatives included: 8 gives 2
    // and -1 gives 5.
    return Rgb::hex(colours[(type % kTypes + kTypes) % kTypes]);
}

// Builds the picture back to front. Squash, shading, detail, gloss and rim share one save and
// restore; the sparks come after it, so the bounce ball's squash does not reach them.
Canvas ShooterArt::ball(int type, int size, double phase, double energy) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    const double r = size * kBallRadius;
    const Rgb col = colourOf(type);
    // Charging triples the beat, still a whole number per loop. The pulse is multiplied by energy
    // below, so at rest the glow stays at 0.55 and at full energy it swings between 0.55 and 0.9.
    const double pulse = 0.5 + 0.5 * std::sin(phase * 2 * ArtKit::kPi * (energy > 0 ? 3 : 1));

    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c, r * (1.0 + 0.06 * energy)); }, col, size * 0.09,
        0.55 + 0.35 * energy * pulse);

    cairo_save(cr);
    if (type == 2) {
        const double s = std::sin(phase * 2 * ArtKit::kPi);
        // Shifting to the centre and back makes the ball stretch in place; scaling alone would
        // also move it, as the origin is the corner.
        cairo_translate(cr, c, c);
        cairo_scale(cr, 1 + 0.05 * s, 1 - 0.05 * s);
        cairo_translate(cr, -c, -c);
    }
    if (type == 4) {
        sphere(cr, c, r, Rgb::hex(0xe8eef5), Rgb::hex(0x6d7c8e), Rgb::hex(0x1c2430));
    } else {
        sphere(cr, c, r, col.lighter(0.75), col, col.darker(0.6));
    }
    // A second save, because a cairo clip can only shrink until a restore lifts it; without one
    // the gloss and rim would be clipped too.
    cairo_save(cr);
    // The standard ball gets a wider clip since its orbit, at 1.12r, lies outside the sphere; the
    // other details are cut at the sphere's edge.
    ArtKit::circle(cr, c, c, r * (type == 0 ? 1.3 : 1.0));
    cairo_clip(cr);
    switch (type) {
    case 0:
        standardDetail(cr, c, r, phase);
        break;
    case 1:
        accuracyDetail(cr, c, r, phase);
        break;
    case 2:
        bounceDetail(cr, c, r, phase);
        break;
    case 3:
        speedDetail(cr, c, r, phase);
        break;
    case 4:
        heavyDetail(cr, c, r, phase);
        break;
    default:
        alienDetail(cr, c, r, phase);
        break;
    }
    cairo_restore(cr);
    gloss(cr, c, r, type == 4 ? 1.0 : 0.85);
    ArtKit::circle(cr, c, c, r - 0.5);
    ArtKit::source(cr, type == 4 ? Rgb::hex(0x0e131a) : col.darker(0.7), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);

    if (energy > 0) {
        // Charged: sparks circle the ball, three times per loop.
        for (int i = 0; i < 4; ++i) {
            const double a = phase * 2 * ArtKit::kPi * 3 + i * ArtKit::kPi / 2;
            // Neighbouring sparks are 90 degrees apart, so sin(2a) has opposite signs for them:
            // one pair swings out toward 1.18r while the other comes in toward 1.06r.
            const double d = r * (1.12 + 0.06 * std::sin(a * 2));
            const double x = c + d * std::cos(a), y = c + d * std::sin(a);
            ArtKit::blob(cr, x, y, size * 0.08, col.lighter(0.5), 0.9 * energy);
            ArtKit::source(cr, {1, 1, 1}, energy);
            ArtKit::circle(cr, x, y, size * 0.018);
            cairo_fill(cr);
        }
    }
    return canvas;
}

Canvas ShooterArt::respawn(int frame) {
    Canvas canvas(kRespawnSize, kRespawnSize);
    cairo_t* cr = canvas.cr();
    const double c = kRespawnSize / 2.0;
    // Runs from 0 at frame 0 to 1 at frame 19. The divisor needs at least two frames.
    const double t = frame / static_cast<double>(kRespawnFrames - 1);
    const Rgb col = colourOf(0);
    // Sparks fall in until two thirds of the way, where the ball is born in a flash that fades out.
    const double gather = std::min(1.0, t / 0.66);
    for (int i = 0; i < kRespawnSparks; ++i) {
        const double a = i * 2 * ArtKit::kPi / kRespawnSparks + gather * 1.4;
        // The distance shrinks from 61.2 points, just past the canvas edge, to 6 at the end of the
        // gathering, which frame 13 is the first to reach (13/19 = 0.68).
        const double d = kRespawnSize * 0.46 * (1 - gather) + kRespawnSize * 0.05;
        const double x = c + d * std::cos(a), y = c + d * std::sin(a);
        // Rises from 0.3 to 1 during the gathering, then falls to 0 over the remaining 0.34 of the
        // time; the clamp keeps rounding from giving a negative alpha at the end.
        const double alpha = t < 0.66 ? 0.3 + 0.7 * gather : std::max(0.0, 1 - (t - 0.66) / 0.34);
        ArtKit::blob(cr, x, y, kRespawnSize * 0.05, col.lighter(0.4), alpha);
        ArtKit::source(cr, {1, 1, 1}, alpha);
        ArtKit::circle(cr, x, y, 1.4);
        cairo_fill(cr);
    }
    // Ring and flash begin at half time, while the sparks are still closing in. Frame 10 is the
    // first, with k about 0.05 and a ring radius of about 14 points; at k = 1 both have faded out.
    if (t >= 0.5) {
        const double k = (t - 0.5) / 0.5;
        const double ring = kRespawnSize * (0.1 + 0.36 * k);
        const double alpha = 1 - k;
        ArtKit::glow(
            canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c, ring); }, col, 6, alpha, true, 5);
        ArtKit::circle(cr, c, c, ring);
        ArtKit::source(cr, {1, 1, 1}, alpha);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        ArtKit::blob(cr, c, c, kRespawnSize * 0.3 * (1 - k * 0.5), {1, 1, 1}, alpha);
    } else {
        ArtKit::blob(cr, c, c, kRespawnSize * 0.12 * gather, col.lighter(0.6), 0.8 * gather);
    }
    return canvas;
}

Canvas ShooterArt::aura(const Rgb& inner, const Rgb& outer, double alpha) {
    Canvas canvas(kAuraSize, kAuraSize);
    cairo_t* cr = canvas.cr();
    const double c = kAuraSize / 2.0;
    const double r = kAuraSize * 0.46;
    // Stops are measured from 0.15r to r, so 0.55 lies at about 0.62r and 0.85 at about 0.87r. The
    // band peaks there and is clear at the centre and the rim, which avoids a hard border.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, r * 0.15, c, c, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.55, inner.r, inner.g, inner.b, 0.18 * alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.85, outer.r, outer.g, outer.b, 0.45 * alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, 0);
    ArtKit::circle(cr, c, c, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Spiral streaks make the turning of the aura visible.
    Canvas streaks(kAuraSize, kAuraSize);
    // The streaks get a canvas of their own because they are used twice, blurred as a halo and
    // then sharp on top.
    cairo_t* s = streaks.cr();
    cairo_set_line_cap(s, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        cairo_save(s);
        cairo_translate(s, c, c);
        cairo_rotate(s, i * ArtKit::kPi / 3);
        // Each arc spans 99 degrees at 60 degree steps, so neighbours overlap by 39; the
        // alternating radii 0.62r and 0.67r keep them apart there.
        cairo_arc(s, 0, 0, r * (0.62 + 0.05 * (i % 2)), 0, ArtKit::kPi * 0.55);
        cairo_restore(s);
        ArtKit::source(s, inner.lighter(0.5), 0.8 * alpha);
        cairo_set_line_width(s, kAuraSize * 0.018);
        cairo_stroke(s);
    }
    Canvas blurred(kAuraSize, kAuraSize);
    blurred.paint(streaks, 0, 0);
    blurred.blur(6);
    canvas.paint(blurred, 0, 0);
    canvas.paint(streaks, 0, 0, 0.8);
    ArtKit::circle(cr, c, c, r * 0.86);
    ArtKit::source(cr, outer.lighter(0.4), 0.5 * alpha);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return canvas;
}

Canvas ShooterArt::arrow(const Rgb& colour, double alpha) {
    const int w = 44, h = 100;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    // The outline is needed twice, by the glow and by the fill. The barbs sweep back to y = 34,
    // behind the 30 where the shaft begins.
    auto shape = [&](cairo_t* g) {
        cairo_move_to(g, w / 2.0, 4);
        cairo_line_to(g, w - 5, 34);
        cairo_line_to(g, w / 2.0 + 6, 30);
        cairo_line_to(g, w / 2.0 + 4, h - 6);
        cairo_line_to(g, w / 2.0 - 4, h - 6);
        cairo_line_to(g, w / 2.0 - 6, 30);
        cairo_line_to(g, 5, 34);
        cairo_close_path(g);
    };
    ArtKit::glow(canvas, shape, colour, 5, 0.9 * alpha);
    shape(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0.35 * alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return canvas;
}

// Same radii, stops and arcs as aura, but drawn straight onto one canvas with no blurred copy and
// with higher alphas, 0.7 at the peak against 0.45.
Canvas ShooterArt::inkAura(const Rgb& ink) {
    Canvas canvas(kAuraSize, kAuraSize);
    cairo_t* cr = canvas.cr();
    const double c = kAuraSize / 2.0;
    const double r = kAuraSize * 0.46;
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, r * 0.15, c, c, r);
    cairo_pattern_add_color_stop_rgba(p, 0, ink.r, ink.g, ink.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.55, ink.r, ink.g, ink.b, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 0.85, ink.r, ink.g, ink.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, ink.r, ink.g, ink.b, 0);
    ArtKit::circle(cr, c, c, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Dark spiral streaks show the turning.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, i * ArtKit::kPi / 3);
        cairo_arc(cr, 0, 0, r * (0.62 + 0.05 * (i % 2)), 0, ArtKit::kPi * 0.55);
        cairo_restore(cr);
        ArtKit::source(cr, ink.darker(0.4), 0.9);
        cairo_set_line_width(cr, kAuraSize * 0.022);
        cairo_stroke(cr);
    }
    ArtKit::circle(cr, c, c, r * 0.86);
    ArtKit::source(cr, ink.darker(0.3), 0.85);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return canvas;
}

// Repeats arrow's points one by one, so a change to that outline has to be made here as well.
Canvas ShooterArt::inkArrow(const Rgb& ink) {
    const int w = 44, h = 100;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_move_to(cr, w / 2.0, 4);
    cairo_line_to(cr, w - 5, 34);
    cairo_line_to(cr, w / 2.0 + 6, 30);
    cairo_line_to(cr, w / 2.0 + 4, h - 6);
    cairo_line_to(cr, w / 2.0 - 4, h - 6);
    cairo_line_to(cr, w / 2.0 - 6, 30);
    cairo_line_to(cr, 5, 34);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, ink.r, ink.g, ink.b, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 1, ink.r, ink.g, ink.b, 0.45);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    ArtKit::source(cr, ink.darker(0.5), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return canvas;
}

Canvas ShooterArt::guideLine(const Rgb& colour, double alpha) {
    const int w = 14, h = 240;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    for (int i = 0; i < 12; ++i) {
        // Dots climb from y = 230 near the bottom to 15.5 and fade on the way; the last of the
        // twelve keeps 2/13 of the alpha, so it is still drawn.
        const double y = h - 10 - i * 19.5;
        const double a = alpha * (1.0 - i / 13.0);
        ArtKit::blob(cr, w / 2.0, y, 6.5, colour, a * 0.8);
        ArtKit::source(cr, {1, 1, 1}, a);
        ArtKit::circle(cr, w / 2.0, y, 2.2);
        cairo_fill(cr);
    }
    return canvas;
}

Canvas ShooterArt::hint(int frame) {
    const int w = 40, h = 64;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int j = 0; j < kHintChevrons; ++j) {
        // A light runs down the chevrons: pull down to shoot up.
        const double phase = std::fmod(frame / static_cast<double>(kHintFrames) - j / 3.0 + 1.0, 1.0);
        // The + 1.0 above keeps the fmod argument positive, as frame 0 with j = 2 would otherwise
        // give -0.67. Chevron j peaks at frame 2j; at frame 1 the first two share 0.625 and the
        // third rests at the floor of 0.25.
        const double a = 0.25 + 0.75 * std::max(0.0, std::cos(phase * 2 * ArtKit::kPi));
        const double y = 10 + j * 18;
        auto chevron = [&](cairo_t* g) {
            cairo_move_to(g, 8, y);
            cairo_line_to(g, w / 2.0, y + 11);
            cairo_line_to(g, w - 8, y);
        };
        ArtKit::glow(canvas, chevron, colourOf(0), 3, a, true, 5);
        chevron(cr);
        ArtKit::source(cr, {1, 1, 1}, a);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return canvas;
}

} // namespace assetgen

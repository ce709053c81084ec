/*
 * Paints the space scenery with cairo: backgrounds, galaxies, the sun, planets, dark matter and
 * small discs. One palette per galaxy feeds both its background and its own picture. Scattered
 * stars, puffs and spots take their places from a random source seeded with a fixed name, so
 * adding, dropping or reordering a draw changes what follows it. Moving pictures seed anew on each
 * frame and leave the motion to the phase. Layers that need blurring or additive light are drawn
 * on a spare canvas and pasted in.
 */
#include "art/SpaceArt.h"

#include "art/ArtKit.h"
#include "core/SeededRandom.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

void verticalGradient(cairo_t* cr, double w, double h, const Rgb& top, const Rgb& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace

SpaceArt::Palette SpaceArt::palette(int galaxy) {
    // Galaxy 1 has no case of its own: it and any number outside 2 to 4 take the default colours.
    switch (galaxy) {
    case 2:
        return {Rgb::hex(0x0a0620), Rgb::hex(0x2a0a3a), Rgb::hex(0xc03a9a),
                Rgb::hex(0x5a2ad0), Rgb::hex(0xff7ad8), Rgb::hex(0xfff0fa)};
    case 3:
        return {Rgb::hex(0x08081c), Rgb::hex(0x1c1030), Rgb::hex(0xe07a2a),
                Rgb::hex(0x8a2a6a), Rgb::hex(0xffb44a), Rgb::hex(0xfff4d8)};
    case 4:
        return {Rgb::hex(0x03101a), Rgb::hex(0x0a2230), Rgb::hex(0x1aa890),
                Rgb::hex(0x2a5ac0), Rgb::hex(0x5af0c8), Rgb::hex(0xeafff8)};
    default:
        return {Rgb::hex(0x050a24), Rgb::hex(0x1a0c3c), Rgb::hex(0x2a5ae0),
                Rgb::hex(0x7a3ad0), Rgb::hex(0x6ac8ff), Rgb::hex(0xf0f8ff)};
    }
}

Canvas SpaceArt::background(int galaxy) {
    const int w = kBackgroundWidth, h = kBackgroundHeight;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const Palette p = palette(galaxy);
    // Seeded by galaxy number, so each background has its own layout. Clouds and stars draw from
    // this one source in turn, and a change to an early layer moves the later ones.
    SeededRandom rng("Universo" + std::to_string(galaxy));
    verticalGradient(cr, w, h, p.top, p.bottom);
    // Soft nebula glow in two layers, then three depths of stars.
    ArtKit::cloud(canvas, w * rng.range(0.2, 0.4), h * rng.range(0.2, 0.35), w * 0.55, p.glowA, p.glowB, rng,
                  30, 0.35);
    ArtKit::cloud(canvas, w * rng.range(0.6, 0.8), h * rng.range(0.6, 0.8), w * 0.6, p.glowB, p.glowA, rng,
                  30, 0.3);
    ArtKit::cloud(canvas, w * 0.5, h * 0.5, w * 0.35, p.glowA.lighter(0.2), p.core, rng, 10, 0.12);
    ArtKit::stars(cr, w, h, rng, 900, 0.6);
    ArtKit::stars(cr, w, h, rng, 220, 1.3, p.arms.lighter(0.6));
    ArtKit::stars(cr, w, h, rng, 40, 2.4);
    // A light vignette keeps the field's centre the brightest place.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.35, w / 2.0, h / 2.0, h * 0.75);
    // Clear out to 0.35 of the height from the centre, then darkening to 0.45 at 0.75 of the
    // height; cairo holds the last stop's colour beyond that.
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0.02, 0.45);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, v);
    cairo_fill(cr);
    cairo_pattern_destroy(v);
    return canvas;
}

Canvas SpaceArt::splashBackground() {
    // Galaxy 1's background rescaled, so a change there shows on the splash as well.
    return background(1).scaled(kSplashBackgroundWidth, kSplashBackgroundHeight);
}

Canvas SpaceArt::galaxy(int galaxy, bool locked) {
    const int s = kGalaxy;
    Canvas canvas(s, s);
    const Palette p = palette(galaxy);
    SeededRandom rng("Galaxia" + std::to_string(galaxy));
    const double c = s / 2.0;
    // Each galaxy has its own shape: arm count, winding and tilt.
    const int arms = galaxy == 3 ? 3 : 2;
    const double winding = galaxy == 2 ? 3.2 : (galaxy == 4 ? 1.8 : 2.5);
    // Vertical squash, from 0.65 for galaxy 1 to 0.95, almost face-on, for galaxy 4.
    const double tilt = 0.55 + 0.1 * galaxy;
    Canvas stars(s, s);
    cairo_t* sc = stars.cr();
    cairo_translate(sc, c, c);
    cairo_rotate(sc, -0.4 + 0.3 * galaxy);
    cairo_scale(sc, 1.0, tilt);
    for (int i = 0; i < 5200; ++i) {
        const int arm = i % arms;
        // The power 0.7 pushes stars outward, a draw of 0.37 giving t = 0.5, yet the centre stays
        // denser than an even spread, which would need a power of 0.5.
        const double t = std::pow(rng.unit(), 0.7);
        const double angle =
            arm * 2 * ArtKit::kPi / arms + t * winding * ArtKit::kPi + rng.range(-0.35, 0.35) * (1 - t * 0.5);
        // For galaxy 1 an arm winds 2.5 half turns from centre to rim, its scatter halving on the
        // way. The jitter can make r slightly negative near the middle, which puts the star on the
        // opposite side.
        const double r = s * 0.46 * t + rng.range(-6, 6);
        const double x = r * std::cos(angle), y = r * std::sin(angle);
        // The cap keeps the mix share at 1 from t of about 0.71 outward.
        const Rgb col = p.core.mix(p.arms, std::min(1.0, t * 1.4)).mix(p.glowA, rng.unit() * 0.3);
        ArtKit::source(sc, col, 0.45 + 0.55 * (1 - t));
        ArtKit::circle(sc, x, y, rng.range(0.8, 2.2));
        cairo_fill(sc);
    }
    Canvas glow(s, s);
    glow.paint(stars, 0, 0);
    glow.blur(10);
    cairo_t* cr = canvas.cr();
    ArtKit::blob(cr, c, c, s * 0.48, p.glowA, 0.35);
    // Light adds up: the arms glow where their stars crowd.
    canvas.paint(glow, 0, 0, 1.0, CAIRO_OPERATOR_ADD);
    canvas.paint(glow, 0, 0, 1.0, CAIRO_OPERATOR_ADD);
    canvas.paint(stars, 0, 0, 1.0, CAIRO_OPERATOR_ADD);
    ArtKit::blob(cr, c, c, s * 0.26, p.core, 0.95);
    ArtKit::blob(cr, c, c, s * 0.1, {1, 1, 1}, 1.0);
    if (locked) {
        // Locked galaxies are greyed and dimmed, their colour kept only as a hint.
        canvas.desaturate(0.85, 0.6);
    }
    return canvas;
}

Canvas SpaceArt::sun(int frame) {
    const int s = kSun;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    const double c = s / 2.0;
    const double phase = frame / static_cast<double>(kSunFrames);
    const Rgb hot = Rgb::hex(0xffd25a), corona = Rgb::hex(0xff7a1a);
    ArtKit::blob(cr, c, c, s * 0.5, corona, 0.55);
    // Flickering rays: each ray breathes with its own phase, whole cycles per loop.
    Canvas rays(s, s);
    cairo_t* rc = rays.cr();
    constexpr int kRays = 16;
    for (int i = 0; i < kRays; ++i) {
        const double a = i * 2 * ArtKit::kPi / kRays;
        // The factor 1 + i % 3 gives 1, 2 or 3 full swings per loop, so a ray is back at its
        // starting length when the loop restarts. Lengths run from 0.29 to 0.43 of the picture,
        // past the disc's 0.24, which later covers the ray bases.
        const double len = s * (0.36 + 0.07 * std::sin(2 * ArtKit::kPi * (phase * (1 + i % 3) + i * 0.37)));
        cairo_save(rc);
        cairo_translate(rc, c, c);
        cairo_rotate(rc, a);
        cairo_move_to(rc, -s * 0.04, 0);
        cairo_line_to(rc, 0, -len);
        cairo_line_to(rc, s * 0.04, 0);
        cairo_close_path(rc);
        cairo_restore(rc);
        ArtKit::source(rc, hot, 0.8);
        cairo_fill(rc);
    }
    rays.blur(5);
    canvas.paint(rays, 0, 0);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - s * 0.06, c - s * 0.06, s * 0.02, c, c, s * 0.24);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.92);
    cairo_pattern_add_color_stop_rgb(p, 0.6, hot.r, hot.g, hot.b);
    cairo_pattern_add_color_stop_rgb(p, 1, corona.r, corona.g, corona.b);
    ArtKit::circle(cr, c, c, s * 0.24);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Granules drift across the disc.
    cairo_save(cr);
    ArtKit::circle(cr, c, c, s * 0.24);
    cairo_clip(cr);
    // The same name on each frame gives the granules the same base angles and distances, so they
    // do not jump about at random.
    SeededRandom rng("Sol");
    for (int i = 0; i < 30; ++i) {
        const double a = rng.range(0, 2 * ArtKit::kPi) + phase * 2 * ArtKit::kPi * (i % 2 ? 1 : -1) / 7;
        // The square root spreads the points evenly over the disc; a plain factor would crowd them
        // at the centre.
        const double d = s * 0.22 * std::sqrt(rng.unit());
        ArtKit::blob(cr, c + d * std::cos(a), c + d * std::sin(a), s * 0.035, Rgb::hex(0xffffff), 0.35);
    }
    cairo_restore(cr);
    return canvas;
}

Canvas SpaceArt::planet(int kind, int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    static const uint32_t bases[kPlanetKinds] = {0xd08a4a, 0x4a8ad8, 0x8ad05a, 0xd85a5a, 0xc8b08a,
                                                 0x6a5ad8, 0x5ac8c8, 0xe0c05a, 0xb06ad0};
    // Kinds count from 1 and wrap: 1 and 10 give 0, and 0 gives 8.
    const int k = ((kind - 1) % kPlanetKinds + kPlanetKinds) % kPlanetKinds;
    const Rgb base = Rgb::hex(bases[k]);
    const bool ringed = k % 3 == 1;
    const double c = size / 2.0;
    // Ringed planets (kinds 2, 5 and 8) are smaller to leave room: at 100 points the ring reaches
    // 46.5 and half its line adds 2.5, just inside the 50 available.
    const double r = size * (ringed ? 0.3 : 0.42);
    SeededRandom rng("Planeta" + std::to_string(kind) + "_" + std::to_string(size));
    ArtKit::blob(cr, c, c, r * 1.5, base, 0.35);
    // Draws half of the tilted ellipse. With y pointing down, angles from pi to 2 pi are the upper
    // half, drawn before the globe so that the globe hides part of it; the lower half comes last
    // and passes in front.
    auto ring = [&](bool back) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1.0, 0.3);
        if (back) {
            cairo_arc(cr, 0, 0, r * 1.55, ArtKit::kPi, 2 * ArtKit::kPi);
        } else {
            cairo_arc(cr, 0, 0, r * 1.55, 0, ArtKit::kPi);
        }
        cairo_restore(cr);
        ArtKit::source(cr, base.lighter(0.5), 0.85);
        cairo_set_line_width(cr, std::max(1.5, size * 0.05));
        cairo_stroke(cr);
    };
    if (ringed) {
        ring(true);
    }
    ArtKit::circle(cr, c, c, r);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.4, c - r * 0.4, r * 0.1, c, c, r);
    cairo_pattern_add_color_stop_rgb(p, 0, base.lighter(0.4).r, base.lighter(0.4).g, base.lighter(0.4).b);
    cairo_pattern_add_color_stop_rgb(p, 1, base.darker(0.65).r, base.darker(0.65).g, base.darker(0.65).b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    ArtKit::circle(cr, c, c, r);
    cairo_clip(cr);
    // Bands for gas giants, spots for rocky ones.
    for (int i = 0; i < 5; ++i) {
        // Even k (kinds 1, 3, 5, 7 and 9) gets dark and light bands in turn, one per fifth of the
        // height. Odd k gets spots, which may run over the edge, where the clip cuts them.
        if (k % 2 == 0) {
            const double y = c - r + (i + 0.5) * 2 * r / 5 + rng.range(-2, 2);
            cairo_rectangle(cr, c - r, y, 2 * r, r * rng.range(0.08, 0.2));
            ArtKit::source(cr, base.mix(i % 2 ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, 0.25), 0.5);
            cairo_fill(cr);
        } else {
            ArtKit::circle(cr, c + rng.range(-r, r) * 0.7, c + rng.range(-r, r) * 0.7,
                           r * rng.range(0.1, 0.25));
            ArtKit::source(cr, base.darker(0.3), 0.45);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    if (ringed) {
        ring(false);
    }
    return canvas;
}

Canvas SpaceArt::darkMatter(int frame) {
    const int s = kDarkMatter;
    Canvas canvas(s, s);
    const double c = s / 2.0;
    const double phase = frame / static_cast<double>(kDarkMatterFrames);
    // A small churning cloud: puffs circle the centre once per loop.
    Canvas layer(s, s);
    cairo_t* lc = layer.cr();
    SeededRandom rng("MateriaOscura");
    for (int i = 0; i < 26; ++i) {
        // Every third puff turns against the rest, which churns the cloud; a full turn either way
        // brings each back to its start.
        const double a = rng.range(0, 2 * ArtKit::kPi) + phase * 2 * ArtKit::kPi * (i % 3 == 0 ? -1 : 1);
        const double d = s * 0.22 * std::sqrt(rng.unit());
        const Rgb col = Rgb::hex(0x140a26).mix(Rgb::hex(0x4a2a8a), rng.unit() * 0.5);
        ArtKit::blob(lc, c + d * std::cos(a), c + d * std::sin(a), s * rng.range(0.1, 0.2), col, 0.8);
    }
    // The blur comes before the dark core and the bright motes, which are painted straight on the
    // canvas and are not smeared.
    layer.blur(4);
    canvas.paint(layer, 0, 0);
    cairo_t* cr = canvas.cr();
    ArtKit::blob(cr, c, c, s * 0.2, Rgb::hex(0x05020c), 0.9);
    for (int i = 0; i < 8; ++i) {
        const double a = i * ArtKit::kPi / 4 + phase * 2 * ArtKit::kPi;
        ArtKit::blob(cr, c + s * 0.3 * std::cos(a), c + s * 0.3 * std::sin(a), s * 0.03, Rgb::hex(0xb48cff),
                     0.7);
    }
    return canvas;
}

Canvas SpaceArt::darkBall(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0, r = size * 0.4;
    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c, r); }, Rgb::hex(0x6a3ad8), size * 0.08, 0.7);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.35, c - r * 0.4, r * 0.05, c, c, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.35, 0.25, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.08, 0.05, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.01, 0.0, 0.03);
    ArtKit::circle(cr, c, c, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SeededRandom rng("bolauniverso");
    cairo_save(cr);
    ArtKit::circle(cr, c, c, r);
    cairo_clip(cr);
    // Stars are scattered over the whole square and the clip keeps those on the ball, which covers
    // about half of it.
    ArtKit::stars(cr, size, size, rng, 25, 0.8, Rgb::hex(0xd8c8ff));
    cairo_restore(cr);
    ArtKit::source(cr, {1, 1, 1}, 0.7);
    ArtKit::circle(cr, c - r * 0.38, c - r * 0.45, r * 0.09);
    cairo_fill(cr);
    return canvas;
}

Canvas SpaceArt::blackDisc(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    // Solid black to 0.9 of the radius, then a fade to clear at the edge: at 100 points, 45 solid
    // and 5 of fade, which keeps the rim smooth.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, c * 0.9, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    ArtKit::circle(cr, c, c, c);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return canvas;
}

Canvas SpaceArt::particle(int size) {
    Canvas canvas(size, size);
    ArtKit::blob(canvas.cr(), size / 2.0, size / 2.0, size / 2.0, {1, 1, 1}, 1.0);
    return canvas;
}

} // namespace assetgen

/*
 * Paints glass marbles and the burst animation, and maps colour names to their tones. A marble's
 * name selects both its base colour and whether it gets the metallic treatment; from these come
 * the rim and core tones used by the later layers. Those layers go from body to swirl to glass
 * shading to highlights, each relying on the ones beneath. The frame number turns only the swirl,
 * while the lighting stays fixed.
 */
#include "art/MarbleArt.h"

#include "art/ArtKit.h"

#include <cmath>
#include <map>

namespace assetgen {

namespace {

constexpr int kSwirlArms = 3;
constexpr int kBurstSparks = 12;

} // namespace

// Some colours appear under two spellings that share one value in the table. The dark names are
// left out, although colourOf knows them.
const std::vector<std::string>& MarbleArt::colourNames() {
    static const std::vector<std::string> names = {"Amarillo", "Amarilla", "Azul",    "Blanco",
                                                   "Blanca",   "Naranjo",  "Naranja", "Purpura",
                                                   "Rojo",     "Roja",     "Verde"};
    return names;
}

// An exact, case-sensitive match. A new dark name is needed both here and in the colour table;
// with only this one it would get the fallback grey as its base.
bool MarbleArt::isDark(const std::string& name) {
    return name == "Negra" || name == "Negro" || name == "Oscura" || name == "Oscuro";
}

Rgb MarbleArt::colourOf(const std::string& name) {
    static const std::map<std::string, uint32_t> table = {
        {"Amarillo", 0xf6c21c}, {"Amarilla", 0xf6c21c}, {"Azul", 0x2c78f0},    {"Blanco", 0xe4ecf8},
        {"Blanca", 0xe4ecf8},   {"Naranjo", 0xf5781e},  {"Naranja", 0xf5781e}, {"Purpura", 0x9a48e0},
        {"Rojo", 0xe2303c},     {"Roja", 0xe2303c},     {"Verde", 0x2cc468},   {"Negra", 0x3a4048},
        {"Negro", 0x3a4048},    {"Oscura", 0x3a4048},   {"Oscuro", 0x3a4048}};
    const auto it = table.find(name);
    // An unknown name gives a light grey instead of an error.
    return Rgb::hex(it == table.end() ? 0xcccccc : it->second);
}

Canvas MarbleArt::marble(const std::string& colour, int size, int frame) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    // One pixel is left free on each side for the smoothed edge.
    const double r = size / 2.0 - 1.0;
    const bool dark = isDark(colour);
    const Rgb base = colourOf(colour);
    // Dark marbles are gunmetal with a silver rim: heavy metal, never the black and violet of a black hole.
    const Rgb rim = dark ? Rgb::hex(0xd8e0ea) : base.darker(0.55);
    const Rgb core = dark ? Rgb::hex(0x8894a4) : base.lighter(0.35);

    // Body: lit from the upper left, falling to a dark rim that reads as a soft shadow.
    cairo_pattern_t* body = cairo_pattern_create_radial(c - r * 0.35, c - r * 0.4, r * 0.1, c, c, r);
    cairo_pattern_add_color_stop_rgb(body, 0, (dark ? base.lighter(0.12) : base.lighter(0.25)).r,
                                     (dark ? base.lighter(0.12) : base.lighter(0.25)).g,
                                     (dark ? base.lighter(0.12) : base.lighter(0.25)).b);
    cairo_pattern_add_color_stop_rgb(body, 0.7, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(body, 1, rim.darker(dark ? 0.5 : 0.35).r,
                                     rim.darker(dark ? 0.5 : 0.35).g, rim.darker(dark ? 0.5 : 0.35).b);
    ArtKit::circle(cr, c, c, r);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // The swirl core: three curved ribbons, clipped to the glass.
    cairo_save(cr);
    ArtKit::circle(cr, c, c, r * 0.92);
    cairo_clip(cr);
    const double turn = 2 * ArtKit::kPi / kSwirlArms;
    // The swirl repeats every 120 degrees, so spreading just that angle over kIdleFrames closes
    // the loop: the frame after the last would match frame 0.
    const double angle = frame * turn / kIdleFrames;
    for (int arm = 0; arm < kSwirlArms; ++arm) {
        const double a = angle + arm * turn;
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        // The ribbon's tip lies almost a full r from the centre, beyond the clip at 0.92 r, so the
        // clip trims it to an even edge inside the glass.
        cairo_curve_to(cr, r * 0.35, -r * 0.25, r * 0.75, -r * 0.05, r * 0.95, r * 0.3);
        cairo_curve_to(cr, r * 0.6, r * 0.12, r * 0.3, r * 0.12, 0, 0);
        cairo_close_path(cr);
        ArtKit::source(cr, core, dark ? 0.75 : 0.7);
        cairo_fill_preserve(cr);
        ArtKit::source(cr, dark ? Rgb::hex(0xe8eef6) : Rgb{1, 1, 1}, 0.35);
        cairo_set_line_width(cr, std::max(0.6, size / 70.0));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Covers the point where the three ribbons meet; it is still inside the clip.
    ArtKit::blob(cr, c, c, r * 0.45, core.lighter(0.3), dark ? 0.35 : 0.5);
    cairo_restore(cr);

    // Glass: a darker lower half, a wide soft highlight and one sharp specular spot.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, c - r, 0, c + r);
    // Above the first stop the gradient stays transparent, so the top 45 percent of the marble is
    // untouched and the darkening grows from there to the bottom.
    cairo_pattern_add_color_stop_rgba(shade, 0.45, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0.05, dark ? 0.2 : 0.32);
    ArtKit::circle(cr, c, c, r);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);

    cairo_save(cr);
    cairo_translate(cr, c - r * 0.28, c - r * 0.42);
    // Circle and gradient are both set under this scale, so they flatten together into an ellipse
    // 0.55 r by about 0.34 r in half-axes.
    cairo_scale(cr, 1.0, 0.62);
    cairo_pattern_t* gloss = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, dark ? 0.55 : 0.75);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    ArtKit::circle(cr, 0, 0, r * 0.55);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
    ArtKit::source(cr, {1, 1, 1}, 0.95);
    ArtKit::circle(cr, c - r * 0.38, c - r * 0.48, r * 0.1);
    cairo_fill(cr);
    // Bounce light on the lower right and the rim line.
    ArtKit::blob(cr, c + r * 0.45, c + r * 0.5, r * 0.35, dark ? Rgb::hex(0xb8c4d2) : base.lighter(0.5),
                 0.35);
    // Drawn last so no layer dulls it. At width 1 the line spans r - 1 to r; on dark marbles the
    // floor of 1.4 holds up to size 39, and the line thickens beyond that.
    ArtKit::circle(cr, c, c, r - 0.5);
    ArtKit::source(cr, rim, dark ? 0.95 : 0.6);
    cairo_set_line_width(cr, dark ? std::max(1.4, size / 28.0) : 1.0);
    cairo_stroke(cr);
    return canvas;
}

Canvas MarbleArt::burst(int size, int frame, const Rgb& tint) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    // Runs from 0 at the first frame to 1 at the last, so kBurstFrames must be above 1. A negative
    // frame would give sqrt a negative number. At the last frame fade is 0 and nothing remains
    // visible.
    const double t = frame / static_cast<double>(kBurstFrames - 1);
    const double fade = 1.0 - t;
    // The square root makes the ring shoot out and then slow down: at t 0.25 it is already
    // halfway, at 0.29 of the size between 0.12 and 0.46.
    const double ring = size * (0.12 + 0.34 * std::sqrt(t));

    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c, ring); }, tint, size * 0.05, fade, true,
        size * 0.05);
    ArtKit::circle(cr, c, c, ring);
    ArtKit::source(cr, tint.lighter(0.6), 0.9 * fade);
    cairo_set_line_width(cr, size * 0.02 * (1.2 - t));
    cairo_stroke(cr);
    // The flash fades to zero exactly at t 0.4, so it ends without a jump; at t 0.2 its alpha is
    // 0.45.
    if (t < 0.4) {
        ArtKit::blob(cr, c, c, size * 0.3 * (0.5 + t), {1, 1, 1}, 0.9 * (1 - t / 0.4));
    }
    for (int i = 0; i < kBurstSparks; ++i) {
        // Sparks sit 30 degrees apart with the odd ones shifted by 0.2 radians, and i % 3 gives
        // three speeds, so they do not fly as one neat circle. The distance grows from 0.1 of the
        // size to 0.42, 0.48 or 0.54.
        const double a = i * 2 * ArtKit::kPi / kBurstSparks + (i % 2) * 0.2;
        const double d = size * (0.1 + (0.32 + 0.06 * (i % 3)) * t);
        const double x = c + d * std::cos(a), y = c + d * std::sin(a);
        // Starting from 1.2 keeps the spark's size above zero at the last frame, where t is 1.
        const double s = size * 0.035 * (1.2 - t);
        ArtKit::blob(cr, x, y, s * 3, tint, 0.7 * fade);
        ArtKit::source(cr, {1, 1, 1}, fade);
        ArtKit::circle(cr, x, y, s * 0.6);
        cairo_fill(cr);
    }
    return canvas;
}

} // namespace assetgen

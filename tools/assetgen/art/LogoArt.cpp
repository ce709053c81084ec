/*
 * Builds the two word logos and the round ornaments that go with them. For the words, the style is
 * completed first, the text is measured with it, and the canvas is sized from that measurement
 * plus room for the picture part. Painting then goes from back to front with the letters last, so
 * they lie over orbit and comet.
 */
#include "art/LogoArt.h"

#include "art/ArtKit.h"
#include "art/MarbleArt.h"
#include "art/TextPictures.h"

#include <cmath>

namespace assetgen {

Canvas LogoArt::orvanta(double size) {
    TextStyle st = TextPictures::style(TextPictures::Style::Title, size);
    st.top = Rgb::hex(0xffffff);
    st.bottom = Rgb::hex(0x8fd8ff);
    st.glowColor = Rgb::hex(0x5a7cff);
    st.outline = size * 0.06;
    // The O is a marble: the word is written with a gap for it.
    const std::string rest = "RVANTA";
    // The style has to be final here, because measuring, margin and drawing all use it; a later
    // change would no longer fit the canvas.
    const TextArt::Extent e = TextArt::measure(rest, st);
    const double marble = size * 0.95;
    // The extra 0.2 of the size is for the orbit, which reaches out past the marble. At size 100
    // the marble is 95 wide and the orbit's long half-axis is 74, against a marble radius of 47.5.
    const double m = TextArt::margin(st) + size * 0.2;
    Canvas canvas(static_cast<int>(e.width + marble + size * 0.15 + 2 * m),
                  static_cast<int>(e.height + 2 * m));
    const double cy = canvas.height() / 2.0;
    const double mx = m + marble / 2;
    cairo_t* cr = canvas.cr();
    // An orbit around the marble, behind and in front of it.
    auto orbitPath = [&](cairo_t* g, double from, double to) {
        cairo_save(g);
        cairo_translate(g, mx, cy);
        cairo_rotate(g, -0.35);
        cairo_scale(g, 1.0, 0.32);
        cairo_arc(g, 0, 0, marble * 0.78, from, to);
        cairo_restore(g);
    };
    orbitPath(cr, ArtKit::kPi, 2 * ArtKit::kPi);
    ArtKit::source(cr, Rgb::hex(0x9fe8ff), 0.8);
    cairo_set_line_width(cr, size * 0.05);
    cairo_stroke(cr);
    Canvas ball = MarbleArt::marble("Azul", static_cast<int>(marble), 0);
    // Painted over the far half of the orbit but before the marble, which hides the middle and
    // leaves a halo around it.
    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, mx, cy, marble / 2); }, Rgb::hex(0x5a9cff), size * 0.15,
        0.9);
    canvas.paint(ball, mx - marble / 2, cy - marble / 2);
    orbitPath(cr, 0, ArtKit::kPi);
    ArtKit::source(cr, Rgb::hex(0xdff8ff), 0.95);
    cairo_set_line_width(cr, size * 0.05);
    cairo_stroke(cr);
    // The x value is the middle of the space behind the marble and its gap: at size 100, m + 95 +
    // 15 plus half the text width.
    TextArt::draw(canvas, rest, st, m + marble + size * 0.15 + e.width / 2, cy);
    return canvas;
}

Canvas LogoArt::kestrova(double size, bool onWhite) {
    TextStyle st = TextPictures::style(TextPictures::Style::Gold, size);
    st.top = Rgb::hex(0xffffff);
    st.bottom = Rgb::hex(0xffc86a);
    if (onWhite) {
        st.glowAlpha = 0.3;
    }
    const TextArt::Extent e = TextArt::measure("KESTROVA", st);
    const double m = TextArt::margin(st);
    const double comet = size * 1.2;
    // The canvas is taller than the text by the comet's band of 1.2 times the size, and the word
    // is placed below that band.
    Canvas canvas(static_cast<int>(e.width + 2 * m), static_cast<int>(e.height + comet + 2 * m));
    cairo_t* cr = canvas.cr();
    // A comet arcs over the name: the makers' mark.
    const double cx = canvas.width() * 0.72, cy = m + comet * 0.45;
    Canvas tail(canvas.width(), canvas.height());
    cairo_t* t = tail.cr();
    cairo_set_line_cap(t, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 24; ++i) {
        const double k = i / 24.0;
        // Each of the 24 pieces covers about 1.65 degrees, with its own alpha and width. Alpha
        // climbs from 0.05 to 0.625, so the streak starts thin and faint and grows stronger. A
        // separate canvas lets the blur soften the streak alone.
        cairo_arc(t, canvas.width() * 0.5, cy + comet * 2.2, comet * 2.4, -ArtKit::kPi * (0.78 - 0.22 * k),
                  -ArtKit::kPi * (0.78 - 0.22 * (k + 1.0 / 24)));
        ArtKit::source(t, Rgb::hex(0xffd28a), 0.05 + 0.6 * k);
        cairo_set_line_width(t, size * (0.04 + 0.12 * k));
        cairo_stroke(t);
    }
    tail.blur(3);
    canvas.paint(tail, 0, 0);
    ArtKit::blob(cr, cx, cy, size * 0.35, Rgb::hex(0xffd28a), 0.9);
    ArtKit::blob(cr, cx, cy, size * 0.12, {1, 1, 1}, 1.0);
    TextArt::draw(canvas, "KESTROVA", st, canvas.width() / 2.0, m + comet + e.height / 2);
    return canvas;
}

// The inset of width + 6 makes room for the glow, whose stroke is 1.5 times as wide. With size 200
// and width 4, r is 90 and the glow's stroke ends at 93 before blurring. The dash must be above
// zero, because cairo rejects a pattern of zeros and stops drawing on that context.
Canvas LogoArt::ring(int size, const Rgb& colour, double dash, double width) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0, r = size / 2.0 - width - 6;
    ArtKit::glow(
        canvas, [&](cairo_t* g) { ArtKit::circle(g, c, c, r); }, colour, 6, 0.8, true, width * 1.5);
    const double dashes[] = {dash, dash * 0.6};
    cairo_set_dash(cr, dashes, 2, 0);
    ArtKit::circle(cr, c, c, r);
    ArtKit::source(cr, colour.lighter(0.5), 0.95);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // Back to a solid line, or the thin inner circle would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    ArtKit::circle(cr, c, c, r - width * 2.5);
    ArtKit::source(cr, colour, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    return canvas;
}

Canvas LogoArt::headphones(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double s = size;
    // Paints at once with the context's current colour instead of leaving a path, so the source
    // must be set before the call. The band is stroked first, which clears its arc before the cups
    // are filled; its ends at 0.16 and 0.84 of the width fall inside the cups.
    auto shape = [&](cairo_t* g) {
        cairo_set_line_width(g, s * 0.07);
        cairo_arc(g, s / 2, s * 0.55, s * 0.34, ArtKit::kPi, 2 * ArtKit::kPi);
        cairo_stroke(g);
        ArtKit::roundedRect(g, s * 0.1, s * 0.5, s * 0.18, s * 0.32, s * 0.07);
        ArtKit::roundedRect(g, s * 0.72, s * 0.5, s * 0.18, s * 0.32, s * 0.07);
        cairo_fill(g);
    };
    ArtKit::glow(canvas, shape, Rgb::hex(0x6a8cff), s * 0.05, 0.9);
    ArtKit::source(cr, Rgb::hex(0xeaf2ff));
    shape(cr);
    return canvas;
}

} // namespace assetgen

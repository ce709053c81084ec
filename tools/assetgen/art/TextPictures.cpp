/*
 * Turns a named style and a size into a finished text picture, drawn by TextArt. A picture that
 * comes out too wide is styled and drawn again at a smaller size, and the whole job can also be
 * packed into a function to run later.
 */
#include "art/TextPictures.h"

namespace assetgen {

// Fields a case leaves alone keep TextStyle's own defaults. The floors matter for small text: at
// size 20 the outline would be 1.4 and is held at 2.
TextStyle TextPictures::style(Style s, double size) {
    TextStyle t;
    t.size = size;
    t.outline = std::max(2.0, size * 0.07);
    t.glow = std::max(4.0, size * 0.16);
    switch (s) {
    case Style::Title:
        t.top = Rgb::hex(0xffffff);
        t.bottom = Rgb::hex(0xb9c8ff);
        t.outlineColor = Rgb::hex(0x1a1148);
        t.glowColor = Rgb::hex(0x8b6cff);
        break;
    case Style::Caption:
        t.top = Rgb::hex(0xffffff);
        t.bottom = Rgb::hex(0xcfe6ff);
        t.outlineColor = Rgb::hex(0x0e1838);
        t.glowColor = Rgb::hex(0x3aa0ff);
        t.glowAlpha = 0.6;
        break;
    case Style::Warning:
        t.top = Rgb::hex(0xffe0d8);
        t.bottom = Rgb::hex(0xff5a4a);
        t.outlineColor = Rgb::hex(0x3a0808);
        t.glowColor = Rgb::hex(0xff3030);
        break;
    case Style::Gold:
        t.top = Rgb::hex(0xfff6c8);
        t.bottom = Rgb::hex(0xf2a91c);
        t.outlineColor = Rgb::hex(0x3a2204);
        t.glowColor = Rgb::hex(0xffb020);
        t.glowAlpha = 0.6;
        break;
    case Style::Hint:
        t.top = Rgb::hex(0xffffff);
        t.bottom = Rgb::hex(0xe4dcff);
        t.outlineColor = Rgb::hex(0x140c34);
        t.glowColor = Rgb::hex(0x6a4cff);
        t.glowAlpha = 0.7;
        t.lineSpacing = 1.25;
        break;
    case Style::Dark:
        t.face = FontFace::Serif;
        t.top = Rgb::hex(0x1a1630);
        t.bottom = Rgb::hex(0x2c2350);
        t.outline = 0;
        t.glow = std::max(3.0, size * 0.12);
        t.glowColor = Rgb::hex(0xb8a8ff);
        t.glowAlpha = 0.5;
        t.lineSpacing = 1.35;
        break;
    }
    return t;
}

Canvas TextPictures::make(const std::string& text, Style s, double size, double wrapWidth) {
    TextStyle t = style(s, size);
    t.wrapWidth = wrapWidth;
    Canvas picture = TextArt::picture(text, t);
    // Measured, then set smaller until it fits: a few tries, each aiming under the width.
    for (int i = 0; i < 8 && picture.width() > kMaxWidth; ++i) {
        // A picture 900 wide at size 40 is tried next at 40 * 0.97 * 720 / 900, about 31.
        size *= kShrinkMargin * kMaxWidth / picture.width();
        // Rebuilt so outline and glow follow the new size; this also drops the wrap width, which
        // has to be set again.
        t = style(s, size);
        t.wrapWidth = wrapWidth;
        picture = TextArt::picture(text, t);
    }
    return picture;
}

std::function<Canvas()> TextPictures::renderer(const std::string& text, Style s, double size,
                                               double wrapWidth) {
    // Captures copies, so the function may outlive the caller's string; nothing is drawn until it
    // is called.
    return [=] { return make(text, s, size, wrapWidth); };
}

} // namespace assetgen

// The DejaVu faces the art writes with, opened once per thread through FreeType and handed to cairo.
#pragma once

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace assetgen {

enum class FontFace { SansBold, Sans, Serif, SerifBold };

class Typeface {
public:
    // Each thread has its own FreeType library and faces: FreeType objects are not shared safely.
    // Returns null when the font file cannot be opened (the generator then fails with a message).
    static cairo_font_face_t* cairoFace(FontFace face);
    static FT_Face freetypeFace(FontFace face);
    static std::string fileOf(FontFace face);
    // Where the DejaVu files live; overridable for machines that keep them elsewhere.
    static std::string fontDirectory();
    static void applyOptions(cairo_t* cr);
};

} // namespace assetgen

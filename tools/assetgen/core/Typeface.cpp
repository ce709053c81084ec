/*
 * Opens font files on demand and caches them per thread, as FreeType faces with cairo faces made
 * from them. Both public lookups go through one loader, so a face is opened at its first use in a
 * thread, whichever form is asked for. The cairo faces stay owned by the cache, and callers must
 * not destroy them.
 */
#include "core/Typeface.h"

#include <array>
#include <cstdlib>

namespace assetgen {

namespace {

// Must match the number of FontFace values, which index the arrays below directly.
constexpr int kFaceCount = 4;
const char* const kDefaultFontDirectory = "/usr/share/fonts/truetype/dejavu";

struct ThreadFonts {
    FT_Library library = nullptr;
    std::array<FT_Face, kFaceCount> faces{};
    std::array<cairo_font_face_t*, kFaceCount> cairoFaces{};
    // Set before the attempt, so a failed load is remembered as well: later calls on this thread
    // return null without touching the disk again.
    std::array<bool, kFaceCount> tried{};

    ~ThreadFonts() {
        for (int i = 0; i < kFaceCount; ++i) {
            if (cairoFaces[i]) {
                cairo_font_face_destroy(cairoFaces[i]);
            }
        }
        // cairo may keep the FT_Face alive in its caches past the font face; the library lives for the
        // whole thread, so leaving the faces to the process end is the safe order.
    }

    FT_Face load(FontFace which) {
        const int i = static_cast<int>(which);
        if (!tried[i]) {
            tried[i] = true;
            if (!library && FT_Init_FreeType(&library) != 0) {
                library = nullptr;
                return nullptr;
            }
            FT_Face face = nullptr;
            if (FT_New_Face(library, Typeface::fileOf(which).c_str(), 0, &face) == 0) {
                faces[i] = face;
                // The cairo face refers to the FT_Face without owning it, so the FT_Face must
                // outlive each use cairo makes of it.
                cairoFaces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
            }
        }
        return faces[i];
    }
};

ThreadFonts& threadFonts() {
    thread_local ThreadFonts fonts;
    return fonts;
}

} // namespace

std::string Typeface::fontDirectory() {
    // Read at each call, but a thread keeps a face it has already tried, so a later change affects
    // only faces not yet asked for.
    if (const char* dir = std::getenv("ORVANTA_FONT_DIR")) {
        return dir;
    }
    return kDefaultFontDirectory;
}

std::string Typeface::fileOf(FontFace face) {
    switch (face) {
    case FontFace::SansBold:
        return fontDirectory() + "/DejaVuSans-Bold.ttf";
    case FontFace::Sans:
        return fontDirectory() + "/DejaVuSans.ttf";
    case FontFace::Serif:
        return fontDirectory() + "/DejaVuSerif.ttf";
    case FontFace::SerifBold:
        return fontDirectory() + "/DejaVuSerif-Bold.ttf";
    }
    return {};
}

FT_Face Typeface::freetypeFace(FontFace face) {
    return threadFonts().load(face);
}

cairo_font_face_t* Typeface::cairoFace(FontFace face) {
    ThreadFonts& fonts = threadFonts();
    // Called for its side effect of filling `cairoFaces`; after a failure the entry is still null.
    fonts.load(face);
    return fonts.cairoFaces[static_cast<int>(face)];
}

void Typeface::applyOptions(cairo_t* cr) {
    // No hinting: outlines scale smoothly and do not depend on the machine's font configuration.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace assetgen

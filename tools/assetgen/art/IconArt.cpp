/*
 * Composes the program icon in vector form at a requested size and saves the full set as PNG files
 * in a theme folder tree. Writing walks the size list and renders each entry anew, so that list
 * alone decides which files exist. The picture is layered from back to front: tile, stars, far
 * half of the orbit, marble, near half.
 */
#include "art/IconArt.h"

#include "art/ArtKit.h"
#include "art/MarbleArt.h"
#include "core/Rgb.h"
#include "core/SeededRandom.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace assetgen {

namespace {

// Must be a name that MarbleArt::colourOf knows; an unknown one would give a grey marble.
constexpr const char* kMarbleColour = "Azul";
// Below this the stars and the orbit's glow are noise: the smallest sizes keep the marble and the ring.
constexpr int kDetailedFrom = 32;
// A fixed seed makes the same stars appear at a given size on each run.
constexpr std::uint32_t kStarSeed = 20260101;

} // namespace

const std::vector<int>& IconArt::sizes() {
    static const std::vector<int> kSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return kSizes;
}

Canvas IconArt::icon(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double s = size;
    const double corner = s * 0.18;

    // The sky: a rounded tile from deep violet at the top to night blue.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.16, 0.08, 0.30);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.03, 0.05, 0.16);
    ArtKit::roundedRect(cr, 0.5, 0.5, s - 1.0, s - 1.0, corner);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    // The clip keeps stars out of the tile's rounded corners, and the restore lifts it before the
    // orbit is drawn.
    cairo_save(cr);
    ArtKit::roundedRect(cr, 0.5, 0.5, s - 1.0, s - 1.0, corner);
    cairo_clip(cr);
    if (size >= kDetailedFrom) {
        SeededRandom rng(kStarSeed);
        // Size 32 gets 5 stars of at most 1 pixel; size 512 gets 85 of up to about 5.7.
        ArtKit::stars(cr, s, s, rng, size / 6, std::max(1.0, s / 90.0));
    }
    cairo_restore(cr);

    // The orbit: a tilted ellipse passing behind the marble and in front of it.
    const Rgb ring = Rgb::hex(0x9fe8ff);
    // The restore comes before the stroke on purpose: the path stays squashed to an ellipse, but
    // the pen is round again. Stroked under the 0.38 scale, the line would be uneven in thickness.
    auto orbit = [&](double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, s / 2, s / 2);
        cairo_rotate(cr, -0.45);
        cairo_scale(cr, 1.0, 0.38);
        cairo_arc(cr, 0, 0, s * 0.42, from, to);
        cairo_restore(cr);
        cairo_set_line_width(cr, std::max(1.0, s * 0.035));
        ArtKit::source(cr, ring, 0.95);
        cairo_stroke(cr);
    };
    if (size >= kDetailedFrom) {
        ArtKit::glow(
            canvas,
            [&](cairo_t* c) {
                cairo_save(c);
                cairo_translate(c, s / 2, s / 2);
                cairo_rotate(c, -0.45);
                cairo_scale(c, 1.0, 0.38);
                cairo_arc(c, 0, 0, s * 0.42, 0, 2 * ArtKit::kPi);
                cairo_restore(c);
            },
            ring, s * 0.03, 0.6, true, s * 0.05);
    }
    // With y pointing down, the angles from pi to 2 pi are the upper half, which the marble then
    // partly covers. The lower half follows after the marble and so passes in front.
    orbit(ArtKit::kPi, 2 * ArtKit::kPi);

    // The marble, drawn by the game's own marble art at this size.
    const int marbleSize = std::max(8, static_cast<int>(s * 0.56));
    Canvas marble = MarbleArt::marble(kMarbleColour, marbleSize, 0);
    canvas.paint(marble, (s - marbleSize) / 2.0, (s - marbleSize) / 2.0);

    orbit(0, ArtKit::kPi);
    return canvas;
}

std::string IconArt::writeTheme(const std::string& dir, const std::string& name) {
    namespace fs = std::filesystem;
    for (int size : sizes()) {
        const std::string side = std::to_string(size);
        const fs::path folder = fs::path(dir) / "hicolor" / (side + "x" + side) / "apps";
        std::error_code error;
        // The error value is not read here: if the folder is missing, the file fails to open and
        // the check after the write reports it.
        fs::create_directories(folder, error);
        const fs::path file = folder / (name + ".png");
        const std::vector<uint8_t> png = icon(size).encodePng();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Flushing before the test brings out errors that buffered output would otherwise show
        // only on closing. A failure stops the loop, and files already written stay in place.
        if (!out.flush()) {
            return "assetgen: cannot write " + file.string();
        }
    }
    return {};
}

} // namespace assetgen

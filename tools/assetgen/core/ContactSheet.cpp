/*
 * Lays frames out on a fixed grid, splitting them over as many canvases as needed. Each cell gets
 * a checkerboard, the frame scaled to fit and centred, and a caption with its name and real size.
 * The helpers save and restore the context, so the cells do not affect one another. Frames are
 * read through borrowed pointers, which must be valid throughout the call.
 */
#include "core/ContactSheet.h"

#include "core/TextArt.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr int kLabelHeight = 26;
constexpr int kTitleHeight = 34;
constexpr int kChecker = 8;
// Tiny frames grow at most to double size, so a 10 x 10 frame is shown at 20 x 20.
constexpr double kMaxUpscale = 2.0;

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.11, 0.11, 0.16);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.22);
    for (int j = 0; j * kChecker < h; ++j) {
        // Odd rows start one square later, which makes the pattern alternate. The squares form one
        // path that is filled once, and the clip trims those crossing the right or bottom edge.
        for (int i = (j % 2); i * kChecker < w; i += 2) {
            cairo_rectangle(cr, x + i * kChecker, y + j * kChecker, kChecker, kChecker);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void label(cairo_t* cr, const std::string& text, double cx, double y, double size, double maxWidth) {
    cairo_save(cr);
    cairo_set_font_face(cr, Typeface::cairoFace(FontFace::Sans));
    Typeface::applyOptions(cr);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Text that is too wide shrinks in proportion: size 10.5 with an advance of 180 and a limit of
    // 144 drops to 8.4. It is measured again because the centring below needs the new advance.
    if (ext.x_advance > maxWidth) {
        cairo_set_font_size(cr, size * maxWidth / ext.x_advance);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    cairo_move_to(cr, cx - ext.x_advance / 2, y);
    cairo_set_source_rgb(cr, 0.85, 0.88, 0.95);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

} // namespace

std::vector<Canvas> ContactSheet::pages(const std::string& title,
                                        const std::vector<std::pair<std::string, const Canvas*>>& frames) {
    std::vector<Canvas> out;
    const size_t perPage = static_cast<size_t>(kColumns) * kRowsPerPage;
    // Rounds up: at 48 frames a page, 100 frames need 3 pages. No frames still give one page that
    // shows just the title.
    const size_t pageCount = std::max<size_t>(1, (frames.size() + perPage - 1) / perPage);
    for (size_t page = 0; page < pageCount; ++page) {
        const size_t first = page * perPage;
        const size_t count = std::min(perPage, frames.size() - first);
        const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
        // The height follows the rows in use, so a last page with 4 frames is 34 + 176 = 210
        // pixels high.
        Canvas canvas(kColumns * kCell, kTitleHeight + std::max(1, rows) * (kCell + kLabelHeight));
        cairo_t* cr = canvas.cr();
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.09);
        cairo_paint(cr);
        std::string heading = title;
        if (pageCount > 1) {
            heading += "  (" + std::to_string(page + 1) + "/" + std::to_string(pageCount) + ")";
        }
        label(cr, heading, canvas.width() / 2.0, 24, 18, canvas.width() - 20.0);
        for (size_t i = 0; i < count; ++i) {
            const auto& [name, frame] = frames[first + i];
            const double x = static_cast<double>(i % kColumns) * kCell;
            const double y = kTitleHeight + static_cast<double>(i / kColumns) * (kCell + kLabelHeight);
            checkerboard(cr, x + 3, y + 3, kCell - 6, kCell - 6);
            const double fit =
                std::min({kMaxUpscale, (kCell - 10.0) / frame->width(), (kCell - 10.0) / frame->height()});
            cairo_save(cr);
            cairo_translate(cr, x + (kCell - frame->width() * fit) / 2,
                            y + (kCell - frame->height() * fit) / 2);
            cairo_scale(cr, fit, fit);
            cairo_set_source_surface(cr, frame->surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            const std::string sized =
                name + " " + std::to_string(frame->width()) + "x" + std::to_string(frame->height());
            label(cr, sized, x + kCell / 2.0, y + kCell + 16, 10.5, kCell - 6.0);
        }
        out.push_back(std::move(canvas));
    }
    return out;
}

} // namespace assetgen

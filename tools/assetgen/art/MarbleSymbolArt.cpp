/*
 * Turns a marble's colour name into its mark. The name is looked up as a shape, the shape is laid
 * down as a bare cairo path, and that path is stroked dark and then filled white on a transparent
 * canvas. The options switch reuses the same mark over a marble from MarbleArt, next to a tick box
 * from UiArt.
 */
#include "art/MarbleSymbolArt.h"

#include "art/ArtKit.h"
#include "art/MarbleArt.h"
#include "art/UiArt.h"
#include "core/Rgb.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

namespace {

// The symbol fills this share of the marble's width: large enough to read at 44 points, small enough to
// leave the glass and its colour showing around it.
constexpr double kShare = 0.56;
// The stroke straddles the outline and the white fill then covers its inner half, so about half of
// this shows: at 44 points, 3.96 wide with some 2 points visible.
constexpr double kEdgeShare = 0.09;

// Only adds to the current path, in a square centred on (c, c); painting and the fill rule are
// left to the caller.
void shapePath(cairo_t* cr, MarbleSymbolArt::Shape shape, double c, double r) {
    using Shape = MarbleSymbolArt::Shape;
    const double arm = r * 0.34;
    switch (shape) {
    case Shape::Star:
        ArtKit::starPath(cr, c, c, r, r * 0.45, 0);
        break;
    case Shape::Ring:
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, r * 0.9, 0, 2 * ArtKit::kPi);
        cairo_new_sub_path(cr);
        // Runs against the outer circle, so under the winding rule the two cancel and the middle
        // stays open.
        cairo_arc_negative(cr, c, c, r * 0.45, 2 * ArtKit::kPi, 0);
        break;
    case Shape::Cross:
        cairo_rectangle(cr, c - arm, c - r, 2 * arm, 2 * r);
        cairo_rectangle(cr, c - r, c - arm, 2 * r, 2 * arm);
        break;
    case Shape::Triangle:
        cairo_move_to(cr, c, c - r);
        cairo_line_to(cr, c + r * 0.95, c + r * 0.75);
        cairo_line_to(cr, c - r * 0.95, c + r * 0.75);
        cairo_close_path(cr);
        break;
    case Shape::Diamond:
        cairo_move_to(cr, c, c - r);
        cairo_line_to(cr, c + r * 0.7, c);
        cairo_line_to(cr, c, c + r);
        cairo_line_to(cr, c - r * 0.7, c);
        cairo_close_path(cr);
        break;
    case Shape::Square:
        cairo_rectangle(cr, c - r * 0.75, c - r * 0.75, r * 1.5, r * 1.5);
        break;
    case Shape::Saltire:
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, ArtKit::kPi / 4);
        cairo_rectangle(cr, -arm, -r, 2 * arm, 2 * r);
        cairo_rectangle(cr, -r, -arm, 2 * r, 2 * arm);
        // Points already in the path keep their rotation after the restore, so only the later
        // stroke sees the unturned axes.
        cairo_restore(cr);
        break;
    case Shape::Bars:
        cairo_rectangle(cr, c - r, c - r * 0.7, 2 * r, r * 0.5);
        cairo_rectangle(cr, c - r, c + r * 0.2, 2 * r, r * 0.5);
        break;
    }
}

} // namespace

MarbleSymbolArt::Shape MarbleSymbolArt::shapeOf(const std::string& colour) {
    static const std::map<std::string, Shape> kShapes = {
        {"Amarillo", Shape::Star},    {"Amarilla", Shape::Star},   {"Azul", Shape::Ring},
        {"Blanco", Shape::Cross},     {"Blanca", Shape::Cross},    {"Naranjo", Shape::Triangle},
        {"Naranja", Shape::Triangle}, {"Purpura", Shape::Diamond}, {"Rojo", Shape::Square},
        {"Roja", Shape::Square},      {"Verde", Shape::Saltire},
    };
    auto found = kShapes.find(colour);
    // A name missing from the table gets Bars too, not just the dark ones.
    return found == kShapes.end() ? Shape::Bars : found->second;
}

Canvas MarbleSymbolArt::symbol(const std::string& colour, int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    const double r = size * kShare / 2.0;
    const Shape shape = shapeOf(colour);
    // Cross and Saltire are two overlapping rectangles; an even-odd rule would leave a hole where
    // they meet.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A dark edge first, then the white mark: it reads on the palest glass as on the darkest.
    shapePath(cr, shape, c, r);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, std::max(2.0, size * kEdgeShare));
    cairo_set_source_rgba(cr, 0.05, 0.05, 0.12, 0.9);
    cairo_stroke(cr);
    // The stroke consumed the path, so it is laid again.
    shapePath(cr, shape, c, r);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.96);
    cairo_fill(cr);
    return canvas;
}

Canvas MarbleSymbolArt::toggle(bool on, int size) {
    Canvas canvas(size * 2, size);
    cairo_t* cr = canvas.cr();
    Canvas marble = MarbleArt::marble("Roja", size, 0);
    canvas.paint(marble, 0, 0, on ? 1.0 : 0.6);
    if (on) {
        Canvas mark = symbol("Roja", size);
        canvas.paint(mark, 0, 0);
    }
    // The box on the right, ticked when on.
    UiArt::tickBox(cr, size * 1.25, size * 0.2, size * 0.6, on);
    return canvas;
}

} // namespace assetgen

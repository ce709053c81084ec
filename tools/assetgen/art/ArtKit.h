// The painting vocabulary every family shares (glows, soft blobs, star fields, rounded boxes), so
// all pictures come out of one hand and look like one game.
#pragma once

#include "core/Canvas.h"
#include "core/Rgb.h"
#include "core/SeededRandom.h"

#include <functional>

namespace assetgen {

class ArtKit {
public:
    static constexpr double kPi = 3.14159265358979323846;

    // A frame renderer of a fixed size.
    static std::function<Canvas()> fixed(int width, int height, std::function<void(Canvas&)> draw);

    static void source(cairo_t* cr, const Rgb& c, double alpha = 1.0);
    static void circle(cairo_t* cr, double x, double y, double r);
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
    // Fills what `path` draws with `color`, blurs it and lays it under the picture's later strokes.
    static void glow(Canvas& canvas, const std::function<void(cairo_t*)>& path, const Rgb& color, double blur,
                     double alpha, bool strokeOnly = false, double lineWidth = 0);
    // A radial gradient disc fading from `alpha` at the centre to nothing at r.
    static void blob(cairo_t* cr, double x, double y, double r, const Rgb& color, double alpha);
    // Small twinkling points: `count` stars, brighter ones with a faint cross.
    static void stars(cairo_t* cr, double w, double h, SeededRandom& rng, int count, double maxSize,
                      const Rgb& tint = {1, 1, 1});
    // A soft cloud of overlapping blobs inside a circle of radius r around (x, y).
    static void cloud(Canvas& canvas, double x, double y, double r, const Rgb& a, const Rgb& b,
                      SeededRandom& rng, int puffs, double alpha);
    // A five-pointed star path.
    static void starPath(cairo_t* cr, double x, double y, double outer, double inner, double rotation = 0);
};

} // namespace assetgen

// A colour of the art, channels 0..1, with the mixing the painters need.
#pragma once

#include <algorithm>
#include <cstdint>

namespace assetgen {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;

    static constexpr Rgb hex(uint32_t v) {
        return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
    }
    Rgb mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
    }
    Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
    Rgb darker(double t) const { return mix({0, 0, 0}, t); }
    Rgb grey() const {
        const double l = 0.3 * r + 0.59 * g + 0.11 * b;
        return {l, l, l};
    }
};

} // namespace assetgen

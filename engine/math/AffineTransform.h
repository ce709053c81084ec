// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

// The defaults are the identity. (a, b) is the image of the x axis and (c, d) that of the y axis,
// before (tx, ty) is added.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform applied after `first`: result(p) = this(first(p)).
    constexpr AffineTransform concat(const AffineTransform& first) const {
        return {a * first.a + c * first.b,        b * first.a + d * first.b,
                a * first.c + c * first.d,        b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    // A zero determinant, as after scaling one axis by 0, has no inverse and gives the identity.
    // With a = d = 2 and tx = 10, det is 4 and the result has a = d = 0.5 and tx = -5, which takes
    // x = 16 back to 3.
    AffineTransform inverted() const {
        float det = a * d - b * c;
        if (det == 0.0f) {
            return identity();
        }
        float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const;
};

// Returns the axis-aligned box around the four mapped corners, since a rotation makes other
// corners the extremes. A quarter turn counter-clockwise takes (0, 0, 4, 2) to (-2, 0, 2, 4).
inline Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine

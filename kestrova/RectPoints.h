// The nine named points of a rectangle that screens anchor their nodes to (edges, corners, centre).
#pragma once

#include "engine/math/Rect.h"

namespace Kestrova {

// Computes each point directly from the origin and size of the rectangle passed in and keeps no
// state, so the same functions serve DesignRect, VisibleRect and ScaleHelper. The origin is the
// bottom left corner and y grows upwards. For a rectangle at (-128, 0) sized 1024 x 1024, center
// gives (384, 512) and rightTop gives (896, 1024).
class RectPoints {
public:
    static engine::Vec2 left(const engine::Rect& r) {
        return {r.origin.x, r.origin.y + r.size.height * 0.5f};
    }
    static engine::Vec2 right(const engine::Rect& r) {
        return {r.origin.x + r.size.width, r.origin.y + r.size.height * 0.5f};
    }
    static engine::Vec2 top(const engine::Rect& r) {
        return {r.origin.x + r.size.width * 0.5f, r.origin.y + r.size.height};
    }
    static engine::Vec2 bottom(const engine::Rect& r) {
        return {r.origin.x + r.size.width * 0.5f, r.origin.y};
    }
    static engine::Vec2 center(const engine::Rect& r) {
        return {r.origin.x + r.size.width * 0.5f, r.origin.y + r.size.height * 0.5f};
    }
    static engine::Vec2 leftTop(const engine::Rect& r) { return {r.origin.x, r.origin.y + r.size.height}; }
    static engine::Vec2 rightTop(const engine::Rect& r) {
        return {r.origin.x + r.size.width, r.origin.y + r.size.height};
    }
    static engine::Vec2 leftBottom(const engine::Rect& r) { return r.origin; }
    static engine::Vec2 rightBottom(const engine::Rect& r) { return {r.origin.x + r.size.width, r.origin.y}; }
};

} // namespace Kestrova

/*
 * Holds the design rectangle in one shared static that fills itself on first use, and derives the
 * named points from it through RectPoints. Every getter goes through lazyInit, so callers need no
 * set-up call.
 */
#include "kestrova/DesignRect.h"

#include "kestrova/RectPoints.h"

namespace Kestrova {

engine::Rect DesignRect::s_DesignRect;

void DesignRect::lazyInit() {
    // Zero on both sides means not filled yet, so a size of 0 x 0 given to setSize is replaced by
    // 768 x 1024 at the next read.
    if (s_DesignRect.size.width == 0.0f && s_DesignRect.size.height == 0.0f) {
        s_DesignRect = engine::Rect(0.0f, 0.0f, kDesignWidth, kDesignHeight);
    }
}

void DesignRect::resetForTesting() {
    s_DesignRect = engine::Rect();
}

engine::Rect DesignRect::getRect() {
    lazyInit();
    return s_DesignRect;
}

float DesignRect::getWidth() {
    lazyInit();
    return s_DesignRect.size.width;
}

float DesignRect::getHeight() {
    lazyInit();
    return s_DesignRect.size.height;
}

// ScaleHelper caches its results, so a size set after its first use does not reach them.
void DesignRect::setSize(const engine::Size& size) {
    lazyInit();
    s_DesignRect.size = size;
}

engine::Vec2 DesignRect::left() {
    return RectPoints::left(getRect());
}
engine::Vec2 DesignRect::right() {
    return RectPoints::right(getRect());
}
engine::Vec2 DesignRect::top() {
    return RectPoints::top(getRect());
}
engine::Vec2 DesignRect::bottom() {
    return RectPoints::bottom(getRect());
}
engine::Vec2 DesignRect::center() {
    return RectPoints::center(getRect());
}
engine::Vec2 DesignRect::leftTop() {
    return RectPoints::leftTop(getRect());
}
engine::Vec2 DesignRect::rightTop() {
    return RectPoints::rightTop(getRect());
}
engine::Vec2 DesignRect::leftBottom() {
    return RectPoints::leftBottom(getRect());
}
engine::Vec2 DesignRect::rightBottom() {
    return RectPoints::rightBottom(getRect());
}

} // namespace Kestrova

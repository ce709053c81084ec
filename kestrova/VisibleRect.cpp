/*
 * Caches the director's visible origin and size in one static on first use and derives the named
 * points from that copy through RectPoints. A later change of the view goes unnoticed until
 * resetForTesting is called. ScaleHelper takes its visible sizes from here.
 */
#include "kestrova/VisibleRect.h"

#include "engine/base/Director.h"
#include "kestrova/RectPoints.h"

namespace Kestrova {

engine::Rect VisibleRect::s_visibleRect;

void VisibleRect::lazyInit() {
    // While the director reports a size of 0 x 0 the rectangle still counts as empty, so the next
    // call asks again.
    if (s_visibleRect.size.width == 0.0f && s_visibleRect.size.height == 0.0f) {
        engine::Director* director = engine::Director::getInstance();
        s_visibleRect = engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());
    }
}

void VisibleRect::resetForTesting() {
    s_visibleRect = engine::Rect();
}

engine::Rect VisibleRect::getRect() {
    lazyInit();
    return s_visibleRect;
}

float VisibleRect::getWidth() {
    lazyInit();
    return s_visibleRect.size.width;
}

float VisibleRect::getHeight() {
    lazyInit();
    return s_visibleRect.size.height;
}

// The origin counts: for a view at (96, 0) sized 576 x 1024 this is (96, 512).
engine::Vec2 VisibleRect::left() {
    return RectPoints::left(getRect());
}
engine::Vec2 VisibleRect::right() {
    return RectPoints::right(getRect());
}
engine::Vec2 VisibleRect::top() {
    return RectPoints::top(getRect());
}
engine::Vec2 VisibleRect::bottom() {
    return RectPoints::bottom(getRect());
}
engine::Vec2 VisibleRect::center() {
    return RectPoints::center(getRect());
}
engine::Vec2 VisibleRect::leftTop() {
    return RectPoints::leftTop(getRect());
}
engine::Vec2 VisibleRect::rightTop() {
    return RectPoints::rightTop(getRect());
}
engine::Vec2 VisibleRect::leftBottom() {
    return RectPoints::leftBottom(getRect());
}
engine::Vec2 VisibleRect::rightBottom() {
    return RectPoints::rightBottom(getRect());
}

} // namespace Kestrova

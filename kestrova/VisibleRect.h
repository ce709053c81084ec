// The part of the design space the screen really shows, read once from the director's view.
#pragma once

#include "engine/math/Rect.h"

namespace Kestrova {

// The first call freezes the rectangle for the life of the process, so it must come after the design
// resolution has been set (the application does that before building the first scene).
class VisibleRect {
public:
    static engine::Rect getRect();
    static float getWidth();
    static float getHeight();

    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
    static engine::Vec2 bottom();
    static engine::Vec2 center();
    static engine::Vec2 leftTop();
    static engine::Vec2 rightTop();
    static engine::Vec2 leftBottom();
    static engine::Vec2 rightBottom();

    // Forgets the frozen rectangle so the next call reads the view again; for tests that change the
    // screen size within one process.
    static void resetForTesting();

private:
    static void lazyInit();

    static engine::Rect s_visibleRect;
};

} // namespace Kestrova

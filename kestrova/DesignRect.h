// The fixed 768 x 1024 portrait design space every screen is laid out in, and its named points.
#pragma once

#include "engine/math/Rect.h"

namespace Kestrova {

class DesignRect {
public:
    static constexpr float kDesignWidth = 768.0f;
    static constexpr float kDesignHeight = 1024.0f;

    static engine::Rect getRect();
    static float getWidth();
    static float getHeight();
    // Replaces the size and keeps the origin; the game never calls it, so the design stays 768 x 1024.
    static void setSize(const engine::Size& size);

    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
    static engine::Vec2 bottom();
    static engine::Vec2 center();
    static engine::Vec2 leftTop();
    static engine::Vec2 rightTop();
    static engine::Vec2 leftBottom();
    static engine::Vec2 rightBottom();

    // Back to the empty state, so the next call fills the rectangle again; for tests only.
    static void resetForTesting();

private:
    static void lazyInit();

    static engine::Rect s_DesignRect;
};

} // namespace Kestrova

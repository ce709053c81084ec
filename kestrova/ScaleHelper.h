// Fits the whole design area inside the visible region: the inner scale factor, the boxes a scaled layer
// lays out in, and touch conversion into such a layer.
#pragma once

#include "engine/math/Rect.h"

namespace Kestrova {

// Every screen scales its main layer by visibleToDesignScaleFactor() about its centre. In that layer's
// coordinates the outer box covers the whole screen (backgrounds are stretched to it) and the visible outer
// box is what the screen shows (edge-hugging controls sit on its points). Computed once, on first use,
// from VisibleRect.
class ScaleHelper {
public:
    // s = min(visible width / 768, visible height / 1024); at most 1, exactly 1 on a 3:4 screen.
    static float visibleToDesignScaleFactor();
    static float innerToOutterScaleFactor();
    // 1 / s.
    static float DesignToVisibleScaleFactor();
    static float outterToInnerScaleFactor();

    static engine::Vec2 toDesign(const engine::Vec2& p);
    static engine::Vec2 toVisible(const engine::Vec2& p);
    // A touch location in design space, in the coordinates of a layer scaled by s about the design centre.
    static engine::Vec2 touchLocationToInner(const engine::Vec2& p);
    // Horizontal finger travel, in these inner points, beyond which a touch is a drag rather than a tap:
    // the one threshold of the game's carousels and pages.
    static constexpr float kDragThreshold = 20.0f;

    static engine::Rect innerBox();

    static engine::Rect outterBox();
    static engine::Vec2 outterboxLeft();
    static engine::Vec2 outterboxRight();
    static engine::Vec2 outterboxTop();
    static engine::Vec2 outterboxBottom();
    static engine::Vec2 outterboxCenter();
    static engine::Vec2 outterboxLeftTop();
    static engine::Vec2 outterboxRightTop();
    static engine::Vec2 outterboxLeftBottom();
    static engine::Vec2 outterboxRightBottom();

    static engine::Rect visibleOutterBox();
    static engine::Vec2 visibleOutterboxLeft();
    static engine::Vec2 visibleOutterboxRight();
    static engine::Vec2 visibleOutterboxTop();
    static engine::Vec2 visibleOutterboxBottom();
    static engine::Vec2 visibleOutterboxCenter();
    static engine::Vec2 visibleOutterboxLeftTop();
    static engine::Vec2 visibleOutterboxRightTop();
    static engine::Vec2 visibleOutterboxLeftBottom();
    static engine::Vec2 visibleOutterboxRightBottom();

    // Back to the empty state; for tests that change the screen size within one process.
    static void resetForTesting();

private:
    static void lazyInit();

    static float _scaleFactor;
    static float _scaleFactorInv;
    static float _XoriginDiff;
    static float _YoriginDiff;
    static engine::Rect _innerBox;
    static engine::Rect _outterBox;
    static engine::Rect _visibleOutterBox;
};

} // namespace Kestrova

// Fits the whole design area inside the visible region: the inner scale factor, the boxes a scaled layer
// lays out in, and touch conversion into such a layer.
#pragma once

#include "engine/math/Rect.h"

namespace engine {
class Node;
}

namespace Kestrova {

// Every screen scales its main layer by visibleToDesignScaleFactor() about its centre. In that layer's
// coordinates the outer box covers the whole screen (backgrounds are stretched to it), the window box is
// exactly what the screen shows, and the visible outer box is the part of it the screens are laid out in
// (edge-hugging controls sit on its points). Screens are laid out only for shapes from 9:16 to 3:4: on a
// window of that shape the visible outer box is the window box; a narrower window gets the 9:16 box and a
// wider one the 3:4 box (the design area), centred, with the screen's background filling the rest.
// Computed on first use from VisibleRect; again when a new scene is built after the frame changed size;
// and on a resize, which keeps the box the running screen was laid out in and fits it to the new frame.
class ScaleHelper {
public:
    // Width over height of the narrowest and the widest shapes the screens are laid out for.
    static constexpr float kNarrowestAspect = 9.0f / 16.0f;
    static constexpr float kWidestAspect = 3.0f / 4.0f;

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
    // The whole window, in the coordinates of a layer scaled by s about the design centre. A body has left
    // the screen when it passes these edges.
    static engine::Rect windowBox();
    static engine::Vec2 windowboxLeft();
    static engine::Vec2 windowboxRight();
    static engine::Vec2 windowboxTop();
    static engine::Vec2 windowboxBottom();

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

    // Scales a screen's layer by s about its centre, and again by the new s whenever the frame is resized.
    static void fitLayer(engine::Node* layer);
    // Spreads a colour layer (placed by its lower-left corner, in a fitted layer) over the outer box, and
    // again on every resize, so it covers the whole window whatever its shape becomes.
    static void spanOuterBox(engine::Node* cover);
    // The host's frame has a new size: the visible region is read again and s, the origin differences and
    // the outer and window boxes follow it, while the visible outer box stays the one the running screen
    // was laid out in (it stays whole in the window). The next scene built is laid out for the new shape.
    static void frameResized();

    // Back to the empty state; for tests that change the screen size within one process.
    static void resetForTesting();

private:
    static void lazyInit();
    // s and everything that follows from it, for the current visible region and visible outer box.
    static void fitBox();
    // At each new scene: when the frame is no longer the one the box was laid out for, start again.
    static void sceneBuilt();

    static float _scaleFactor;
    static float _scaleFactorInv;
    static float _XoriginDiff;
    static float _YoriginDiff;
    static engine::Rect _innerBox;
    static engine::Rect _outterBox;
    static engine::Rect _visibleOutterBox;
    static engine::Rect _windowBox;
    // The director's frame the visible outer box was chosen for.
    static engine::Size _laidOutFrame;
};

} // namespace Kestrova

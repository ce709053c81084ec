// What a targeted touch handler answers. A handler sees the moves and end only of a touch it claimed.
#pragma once

namespace engine {

class Touch;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Return true to claim the touch.
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch* touch) { touchEnded(touch); }
};

} // namespace engine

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
    // A cancelled touch (the system took it, or a new press came without a release) does nothing unless
    // the handler says so: it must not act like a release, which would launch or press what it was on.
    virtual void touchCancelled(Touch*) {}
};

} // namespace engine

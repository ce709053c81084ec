// Delivers the single touch to targeted delegates, lowest priority number first.
#pragma once

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

#include <vector>

namespace engine {

class Touch;
class TouchDelegate;

class TouchDispatcher {
public:
    // Menus sit in front of layers, which use 0.
    static constexpr int kMenuHandlerPriority = -128;

    // Among equal priorities the delegate added last is asked first. Adding or removing while a touch
    // is being delivered takes effect after the delivery.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(TouchDelegate* delegate, int priority);
    // While off (during transitions) touches are dropped.
    void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }
    bool isDispatchEvents() const { return m_dispatchEvents; }
    size_t getDelegateCount() const;
    bool isTouchDown() const { return m_touchDown; }

    // From the host, in view pixels (origin top left); converted to design space by the director.
    void touchBegan(const Vec2& viewPoint);
    void touchMoved(const Vec2& viewPoint);
    void touchEnded(const Vec2& viewPoint);
    void touchCancelled(const Vec2& viewPoint);

private:
    void applyPendingChanges();
    void sortHandlers();
    void endTouch(const Vec2& viewPoint, bool cancelled);

    struct Handler {
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = true;
        bool claimed = false;
        unsigned order = 0;
    };

    std::vector<Handler> m_handlers;
    // Changes made while a touch is being delivered; removed delegates are also blanked in m_handlers at
    // once, so a delegate that goes away mid-delivery is never called again.
    std::vector<Handler> m_toAdd;
    std::vector<TouchDelegate*> m_toRemove;
    bool m_sortDirty = false;
    RefPtr<Touch> m_touch;
    bool m_touchDown = false;
    bool m_dispatching = false;
    bool m_dispatchEvents = true;
    unsigned m_nextOrder = 0;
};

} // namespace engine

/*
 * Turns the host's press, move and release into calls on registered delegates, for one touch at a
 * time. A press sorts the handlers and asks them in order; those that claim it hear the moves and
 * then one end or cancel. While a delivery runs, m_dispatching makes additions wait in m_toAdd and
 * removals only blank their entry, so the handler list keeps its size under the loops.
 * applyPendingChanges settles both once the delivery is over.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kSingleTouchId = 0;

// Restores the dispatching flag however delivery ends.
class DispatchGuard {
public:
    explicit DispatchGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~DispatchGuard() { m_flag = false; }
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;

private:
    bool& m_flag;
};

} // namespace

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) {
        return;
    }
    Handler handler;
    handler.delegate = delegate;
    handler.priority = priority;
    handler.swallows = swallowsTouches;
    // The number is taken even when the addition has to wait, so order among equal priorities
    // follows the calls and not the moment they are applied.
    handler.order = m_nextOrder++;
    if (m_dispatching) {
        m_toAdd.push_back(handler);
        return;
    }
    removeDelegate(delegate);
    m_handlers.push_back(handler);
    m_sortDirty = true;
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) {
        return;
    }
    // An addition still waiting from the same delivery is dropped too, or it would bring the
    // delegate back after this removal.
    std::erase_if(m_toAdd, [delegate](const Handler& h) { return h.delegate == delegate; });
    if (m_dispatching) {
        // Blanking instead of erasing keeps the indices of the running loop valid, and the loops
        // skip null delegates.
        for (Handler& h : m_handlers) {
            if (h.delegate == delegate) {
                h.delegate = nullptr;
            }
        }
        m_toRemove.push_back(delegate);
        return;
    }
    std::erase_if(m_handlers, [delegate](const Handler& h) { return h.delegate == delegate; });
}

void TouchDispatcher::removeAllDelegates() {
    m_toAdd.clear();
    if (m_dispatching) {
        for (Handler& h : m_handlers) {
            if (h.delegate) {
                m_toRemove.push_back(h.delegate);
                h.delegate = nullptr;
            }
        }
        return;
    }
    m_handlers.clear();
    m_toRemove.clear();
    m_touchDown = false;
    m_touch.reset();
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
    for (Handler& h : m_handlers) {
        if (h.delegate == delegate) {
            h.priority = priority;
            // Sorting waits for the next press, so a priority changed by a delegate in
            // mid-delivery does not reorder the list being walked.
            m_sortDirty = true;
        }
    }
    for (Handler& h : m_toAdd) {
        if (h.delegate == delegate) {
            h.priority = priority;
        }
    }
}

size_t TouchDispatcher::getDelegateCount() const {
    size_t count = 0;
    for (const Handler& h : m_handlers) {
        count += h.delegate ? 1 : 0;
    }
    for (const Handler& h : m_toAdd) {
        // A delegate added again during delivery has an entry in both lists until the changes are
        // applied, and must count once.
        bool replaces = std::any_of(m_handlers.begin(), m_handlers.end(), [&h](const Handler& existing) {
            return existing.delegate == h.delegate;
        });
        count += replaces ? 0 : 1;
    }
    return count;
}

void TouchDispatcher::applyPendingChanges() {
    if (!m_toRemove.empty()) {
        // Removals go before additions, so a delegate removed and then added again within one
        // delivery ends up registered.
        std::erase_if(m_handlers, [](const Handler& h) { return h.delegate == nullptr; });
        m_toRemove.clear();
    }
    if (!m_toAdd.empty()) {
        std::vector<Handler> adding;
        adding.swap(m_toAdd);
        for (const Handler& h : adding) {
            // An older entry of the same delegate gives way to the new one, which starts unclaimed
            // and so hears nothing more of a touch already under way.
            std::erase_if(m_handlers,
                          [&h](const Handler& existing) { return existing.delegate == h.delegate; });
            m_handlers.push_back(h);
        }
        m_sortDirty = true;
    }
}

void TouchDispatcher::sortHandlers() {
    if (!m_sortDirty) {
        return;
    }
    // Lower priority numbers first; among equals the one added last.
    std::stable_sort(m_handlers.begin(), m_handlers.end(), [](const Handler& x, const Handler& y) {
        // A menu at -128 comes before layers at 0; of two layers at 0 with orders 3 and 7, the one
        // with 7 is asked first.
        if (x.priority != y.priority) {
            return x.priority < y.priority;
        }
        return x.order > y.order;
    });
    m_sortDirty = false;
}

void TouchDispatcher::touchBegan(const Vec2& viewPoint) {
    if (!m_dispatchEvents) {
        return;
    }
    if (m_touchDown) {
        // A second press without a release: the host lost the release, so the old touch is cancelled.
        endTouch(viewPoint, true);
    }
    applyPendingChanges();
    sortHandlers();
    m_touch = Touch::create();
    m_touch->setTouchInfo(kSingleTouchId, viewPoint, Director::getInstance()->convertToGL(viewPoint));
    m_touchDown = true;
    // This reference keeps the touch alive until delivery ends, even if m_touch is replaced or
    // reset by then.
    RefPtr<Touch> touch = m_touch;
    {
        DispatchGuard guard(m_dispatching);
        for (size_t i = 0; i < m_handlers.size(); ++i) {
            m_handlers[i].claimed = false;
        }
        for (size_t i = 0; i < m_handlers.size(); ++i) {
            // Read afresh on each pass, since a delegate asked earlier may have removed this one
            // and left null here.
            TouchDelegate* delegate = m_handlers[i].delegate;
            if (!delegate) {
                continue;
            }
            if (delegate->touchBegan(touch.get())) {
                m_handlers[i].claimed = true;
                // Only a claim can swallow: a handler that returns false lets the touch go on, and
                // a claim without swallowing lets later handlers claim it as well.
                if (m_handlers[i].swallows) {
                    break;
                }
            }
        }
    }
    applyPendingChanges();
}

void TouchDispatcher::touchMoved(const Vec2& viewPoint) {
    if (!m_dispatchEvents || !m_touchDown) {
        return;
    }
    RefPtr<Touch> touch = m_touch;
    touch->setTouchInfo(kSingleTouchId, viewPoint, Director::getInstance()->convertToGL(viewPoint));
    {
        DispatchGuard guard(m_dispatching);
        for (size_t i = 0; i < m_handlers.size(); ++i) {
            if (m_handlers[i].claimed && m_handlers[i].delegate) {
                m_handlers[i].delegate->touchMoved(touch.get());
            }
        }
    }
    applyPendingChanges();
}

void TouchDispatcher::touchEnded(const Vec2& viewPoint) {
    // A release dropped while dispatch is off leaves m_touchDown set, so the next press first
    // cancels the old touch.
    if (!m_dispatchEvents || !m_touchDown) {
        return;
    }
    endTouch(viewPoint, false);
}

void TouchDispatcher::touchCancelled(const Vec2& viewPoint) {
    if (!m_dispatchEvents || !m_touchDown) {
        return;
    }
    endTouch(viewPoint, true);
}

void TouchDispatcher::endTouch(const Vec2& viewPoint, bool cancelled) {
    RefPtr<Touch> touch = m_touch;
    touch->setTouchInfo(kSingleTouchId, viewPoint, Director::getInstance()->convertToGL(viewPoint));
    // Cleared before delivery, so a delegate that asks isTouchDown while handling the end is told
    // no.
    m_touchDown = false;
    {
        DispatchGuard guard(m_dispatching);
        for (size_t i = 0; i < m_handlers.size(); ++i) {
            Handler& h = m_handlers[i];
            if (!h.claimed) {
                continue;
            }
            // The claim is given up before the call, and also for a blanked entry, so each claim
            // is answered by at most one end or cancel.
            h.claimed = false;
            if (!h.delegate) {
                continue;
            }
            if (cancelled) {
                h.delegate->touchCancelled(touch.get());
            } else {
                h.delegate->touchEnded(touch.get());
            }
        }
    }
    applyPendingChanges();
}

} // namespace engine

// A button of a Menu: knows when it is pressed (selected), released inside (activated) and enabled.
#pragma once

#include "engine/2d/Node.h"

#include <functional>

namespace engine {

class MenuItem : public Node {
public:
    // The handler gets the item that was released, so one handler can serve several items (by tag).
    using Callback = std::function<void(MenuItem* sender)>;

    // An invisible button of the given size; the usual buttons are MenuItemSprite.
    static RefPtr<MenuItem> create(const Callback& callback);

    // Calls the handler if the item is enabled. The menu calls it when a touch that pressed the item is
    // released inside it.
    virtual void activate();
    // Pressed and let go (or the touch slid off); the sprite item swaps its pictures here.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }

    // A disabled item never claims a touch and never calls its handler.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    void setCallback(const Callback& callback) { m_callback = callback; }

    // Whether a point in world (design) space lies on the item's content rectangle.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem() = default;
    bool initWithCallback(const Callback& callback);

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

} // namespace engine

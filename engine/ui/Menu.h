// A layer of buttons (MenuItem children) that takes touches before the layers beneath it: it claims a touch
// only when it begins on an enabled, visible item, presses that item, and calls it on release inside it.
#pragma once

#include "engine/2d/Layer.h"
#include "engine/ui/MenuItem.h"

#include <initializer_list>
#include <vector>

namespace engine {

class Menu : public Layer {
public:
    // The menu covers the design area with its lower-left corner at (0, 0), so item positions are layer
    // positions. It is a targeted touch handler at TouchDispatcher::kMenuHandlerPriority that swallows the
    // touches it claims.
    static RefPtr<Menu> create();
    static RefPtr<Menu> create(std::initializer_list<RefPtr<MenuItem>> items);
    static RefPtr<Menu> createWithItems(const std::vector<RefPtr<MenuItem>>& items);

    // A disabled menu claims nothing; its items keep their own enabled state.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Stacks the children in a column centred on the menu's origin, first child on top, `padding` points
    // between neighbours (scaled sizes are used).
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    // A row centred on the origin, first child on the left.
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    // The item under a pressed touch, or null.
    MenuItem* getSelectedItem() const { return m_selectedItem.get(); }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Menu() = default;
    bool initWithItems(const std::vector<RefPtr<MenuItem>>& items);

private:
    static constexpr float kDefaultPadding = 5.0f;

    enum class State { Waiting, TrackingTouch };

    // The topmost enabled, visible item under the point, or null.
    MenuItem* itemForTouch(Touch* touch);
    // The menu and everything above it must be showing: a menu inside a hidden window takes no touch.
    bool isShowing() const;
    bool ownsItem(const MenuItem* item) const;

    State m_state = State::Waiting;
    bool m_enabled = true;
    RefPtr<MenuItem> m_selectedItem;
};

} // namespace engine

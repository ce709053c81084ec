/*
 * Routes a touch to one of the menu's items and runs that item's handler on release. A press moves
 * the menu from Waiting to TrackingTouch, moves change which item is pressed, and an end, a cancel
 * or leaving the stage returns it to Waiting. While tracking, m_selectedItem is the pressed item,
 * or null when the finger is on none; it owns a reference, so an item removed from the menu
 * survives until the touch is over. The align methods only set child positions and have to be
 * called again after items or sizes change.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

RefPtr<Menu> Menu::create() {
    return createWithItems({});
}

RefPtr<Menu> Menu::create(std::initializer_list<RefPtr<MenuItem>> items) {
    return createWithItems(std::vector<RefPtr<MenuItem>>(items));
}

RefPtr<Menu> Menu::createWithItems(const std::vector<RefPtr<MenuItem>>& items) {
    RefPtr<Menu> menu(new Menu());
    if (!menu->initWithItems(items)) {
        return nullptr;
    }
    return menu;
}

bool Menu::initWithItems(const std::vector<RefPtr<MenuItem>>& items) {
    if (!Layer::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    // Fading a menu, a button or a text fades what it is made of.
    setCascadeOpacityEnabled(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    setPosition(Vec2(0.0f, 0.0f));
    for (const RefPtr<MenuItem>& item : items) {
        // Null entries are passed over, so a caller may list optional items.
        if (item) {
            addChild(item);
        }
    }
    // Priority and swallowing are set before touches are enabled, so the menu does not start
    // listening with other settings.
    setTouchPriority(TouchDispatcher::kMenuHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Menu::alignItemsVertically() {
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding leaves gaps only between neighbours. Two items 40 high with
    // padding 5 give 85, so the top is 42.5 and the centres land at 22.5 and -22.5. Placing by
    // centres relies on the centre anchor that MenuItem sets. Hidden children take up room as
    // well.
    float height = -padding;
    for (const RefPtr<Node>& child : m_children) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float top = height * 0.5f;
    for (const RefPtr<Node>& child : m_children) {
        const float childHeight = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0.0f, top - childHeight * 0.5f));
        top -= childHeight + padding;
    }
}

void Menu::alignItemsHorizontally() {
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Same scheme along x: widths 60 and 40 with padding 10 make 110, so the row starts at -55 and
    // the centres are at -25 and 35.
    float width = -padding;
    for (const RefPtr<Node>& child : m_children) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    float left = -width * 0.5f;
    for (const RefPtr<Node>& child : m_children) {
        const float childWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(left + childWidth * 0.5f, 0.0f));
        left += childWidth + padding;
    }
}

bool Menu::isShowing() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Menu::ownsItem(const MenuItem* item) const {
    return item && item->getParent() == this;
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    // The reverse walk below takes the child order as drawing order, so pending reordering has to
    // be applied first.
    sortChildrenIfNeeded();
    const Vec2 location = touch->getLocation();
    // Topmost first: the last drawn child is the one the finger sees.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(location)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // A second finger is refused while the first is tracked, so m_selectedItem belongs to one
    // touch at a time. Returning true claims the touch.
    if (m_state != State::Waiting || !m_enabled || !isRunning() || !isShowing()) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) {
        return false;
    }
    m_selectedItem = item;
    m_state = State::TrackingTouch;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (m_state != State::TrackingTouch) {
        return;
    }
    // Sliding off leaves null here while tracking goes on, so sliding back, or onto another item,
    // presses that one.
    MenuItem* item = itemForTouch(touch);
    if (item == m_selectedItem.get()) {
        return;
    }
    if (m_selectedItem) {
        m_selectedItem->unselected();
    }
    m_selectedItem = item;
    if (item) {
        item->selected();
    }
}

void Menu::touchEnded(Touch*) {
    if (m_state != State::TrackingTouch) {
        return;
    }
    // State and selection are cleared before the handler runs: if it takes the menu off the stage,
    // onExit finds nothing to cancel. The item is the one last found by touchBegan or touchMoved,
    // and the local reference keeps it alive. It is unselected first, so the handler sees it
    // released.
    m_state = State::Waiting;
    RefPtr<MenuItem> item = std::move(m_selectedItem);
    m_selectedItem.reset();
    if (item) {
        item->unselected();
        // An item taken out of the menu while pressed (a window closed under the finger) does nothing.
        if (ownsItem(item.get())) {
            // The handler may drop the last reference to the menu, so no member may be used after
            // this call.
            item->activate();
        }
    }
}

void Menu::touchCancelled(Touch*) {
    if (m_state != State::TrackingTouch) {
        return;
    }
    m_state = State::Waiting;
    if (m_selectedItem) {
        m_selectedItem->unselected();
    }
    m_selectedItem.reset();
}

void Menu::onExit() {
    // Leaving the stage mid-press: the dispatcher forgets the touch with the layer, so let the item go.
    if (m_state == State::TrackingTouch) {
        // Null is fine here, as touchCancelled does not use its argument.
        touchCancelled(nullptr);
    }
    Layer::onExit();
}

} // namespace engine

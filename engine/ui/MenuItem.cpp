#include "engine/ui/MenuItem.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create(const Callback& callback) {
    RefPtr<MenuItem> item(new MenuItem());
    if (!item->initWithCallback(callback)) {
        return nullptr;
    }
    return item;
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Fading a menu, a button or a text fades what it is made of.
    setCascadeOpacityEnabled(true);
    setTouchable(true);
    m_callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) {
        return;
    }
    // The handler may remove this item (or its whole menu) from the tree; keep it alive until it returns.
    RefPtr<MenuItem> keepAlive(this);
    Callback callback = m_callback;
    callback(this);
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

} // namespace engine

/*
 * Keeps up to three picture nodes as children of a button and shows the one that fits its state.
 * Pressing, releasing, enabling and swapping pictures all end in updateImagesVisibility, which
 * picks the picture from the flags held by MenuItem. The normal picture is required and gives the
 * item its content size, which is also the area that takes touches.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

RefPtr<MenuItemSprite> MenuItemSprite::create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                              const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

RefPtr<MenuItemSprite> MenuItemSprite::create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                              const RefPtr<Node>& disabled, const Callback& callback) {
    RefPtr<MenuItemSprite> item(new MenuItemSprite());
    if (!item->initWithImages(normal, selected, disabled, callback)) {
        return nullptr;
    }
    return item;
}

bool MenuItemSprite::initWithImages(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                    const RefPtr<Node>& disabled, const Callback& callback) {
    // The base is initialised before any picture is attached, since the setters below add children
    // to this node.
    if (!normal || !initWithCallback(callback)) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot takes its reference before the picture leaves its former parent, so the node cannot be
// freed in between. The corner anchor makes the picture's lower-left corner meet the item's.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, const RefPtr<Node>& image) {
    if (slot == image) {
        return;
    }
    if (slot) {
        removeChild(slot.get(), true);
    }
    slot = image;
    if (image) {
        if (image->getParent()) {
            image->removeFromParent(false);
        }
        image->setAnchorPoint(Vec2(0.0f, 0.0f));
        image->setPosition(Vec2(0.0f, 0.0f));
        addChild(image, kImageZOrder);
    }
    updateImagesVisibility();
}

// Null is ignored, because the other two pictures fall back to this one.
void MenuItemSprite::setNormalImage(const RefPtr<Node>& image) {
    if (!image) {
        return;
    }
    replaceImage(m_normalImage, image);
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(const RefPtr<Node>& image) {
    replaceImage(m_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(const RefPtr<Node>& image) {
    replaceImage(m_disabledImage, image);
}

void MenuItemSprite::selected() {
    // The base changes the flag first; updateImagesVisibility reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    // Hidden pictures are tinted as well, so the colour does not jump when a press swaps them.
    for (Node* image : {m_normalImage.get(), m_selectedImage.get(), m_disabledImage.get()}) {
        if (image) {
            image->setColor(color);
        }
    }
}

// Disabled wins over selected: an item disabled while pressed shows the disabled picture, or the
// normal one if there is none, but not the selected one. Pictures are compared by node, so one
// node may fill two slots and still be shown.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normalImage.get();
    if (!isEnabled()) {
        if (m_disabledImage) {
            shown = m_disabledImage.get();
        }
    } else if (isSelected() && m_selectedImage) {
        shown = m_selectedImage.get();
    }
    for (Node* image : {m_normalImage.get(), m_selectedImage.get(), m_disabledImage.get()}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

} // namespace engine

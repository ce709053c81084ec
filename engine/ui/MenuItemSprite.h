// A menu button drawn with pictures: the normal one, the selected one while pressed, and optionally a
// disabled one. Any node serves as a picture (usually a sprite of a sheet frame).
#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    // `selected` and `disabled` may be null: the normal picture then stays up. Null if `normal` is null.
    static RefPtr<MenuItemSprite> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                         const Callback& callback);
    static RefPtr<MenuItemSprite> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                         const RefPtr<Node>& disabled, const Callback& callback);

    // Swapping a picture keeps the item's place; the item takes the normal picture's size. Used by the
    // toggles that change their look after each press.
    void setNormalImage(const RefPtr<Node>& image);
    void setSelectedImage(const RefPtr<Node>& image);
    void setDisabledImage(const RefPtr<Node>& image);
    Node* getNormalImage() const { return m_normalImage.get(); }
    Node* getSelectedImage() const { return m_selectedImage.get(); }
    Node* getDisabledImage() const { return m_disabledImage.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // Tints the pictures too, as they are what shows.
    void setColor(const Color3B& color) override;

protected:
    MenuItemSprite() = default;
    bool initWithImages(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                        const RefPtr<Node>& disabled, const Callback& callback);

private:
    // Pictures sit under the item's own children (labels, icons) even when swapped in later.
    static constexpr int kImageZOrder = -1000;

    void replaceImage(RefPtr<Node>& slot, const RefPtr<Node>& image);
    void updateImagesVisibility();

    RefPtr<Node> m_normalImage;
    RefPtr<Node> m_selectedImage;
    RefPtr<Node> m_disabledImage;
};

} // namespace engine

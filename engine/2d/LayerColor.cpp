/*
 * Draws a rectangle of the layer's content size in one colour. The colour is split on creation,
 * with red, green and blue going to the node's colour and alpha to its opacity, so fading the node
 * fades the fill. draw() joins them again, using the opacity that visit() worked out.
 */
#include "engine/2d/LayerColor.h"

#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    RefPtr<LayerColor> layer(new LayerColor());
    return layer->initWithColor(color, width, height) ? layer : nullptr;
}

RefPtr<LayerColor> LayerColor::create() {
    return create(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    // Must follow Layer::init(), which sets the window size.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, m_contentSize.height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(m_contentSize.width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& worldTransform, uint8_t opacity) {
    // Nothing would show at opacity 0 when blending, but with BlendMode::None the rectangle is
    // still submitted.
    if (opacity == 0 && m_blendMode != BlendMode::None) {
        return;
    }
    renderer.fillRect(worldTransform, m_contentSize, Color4B{m_color.r, m_color.g, m_color.b, opacity},
                      m_blendMode);
}

} // namespace engine

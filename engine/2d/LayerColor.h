// A layer filled with one colour: fades, curtains and flashes.
#pragma once

#include "engine/2d/Layer.h"
#include "engine/math/Color.h"
#include "engine/renderer/BlendMode.h"

namespace engine {

class LayerColor : public Layer {
public:
    // The colour's alpha becomes the layer's opacity; the size defaults to the design resolution.
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);
    static RefPtr<LayerColor> create();

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setBlendMode(BlendMode mode) { m_blendMode = mode; }
    BlendMode getBlendMode() const { return m_blendMode; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform, uint8_t opacity) override;

protected:
    LayerColor() = default;
    bool initWithColor(const Color4B& color, float width, float height);

private:
    BlendMode m_blendMode = BlendMode::Alpha;
};

} // namespace engine

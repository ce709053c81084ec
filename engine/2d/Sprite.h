// A textured quad: a frame of a sprite sheet or a whole texture.
#pragma once

#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/renderer/BlendMode.h"

#include <string>

namespace engine {

class Texture2D;

class Sprite : public Node {
public:
    // A frame by name from the sprite-frame cache; null (and a counted miss) if no loaded sheet has it.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static RefPtr<Sprite> createWithSpriteFrame(const RefPtr<SpriteFrame>& frame);
    // A whole image file through the texture cache.
    static RefPtr<Sprite> create(const std::string& imageFile);
    static RefPtr<Sprite> createWithTexture(const RefPtr<Texture2D>& texture);
    static RefPtr<Sprite> createWithTexture(const RefPtr<Texture2D>& texture, const Rect& rect);
    // An empty sprite that draws nothing until given a frame.
    static RefPtr<Sprite> create();
    // A screen's picture: the frame by name, the sprite named after it; when no loaded sheet has the frame
    // (the miss is counted) an empty sprite, so a screen short of one picture still builds whole.
    static RefPtr<Sprite> createNamed(const std::string& frameName);

    // Swapping the frame keeps position, anchor and transform; the content size follows the frame.
    void setSpriteFrame(const RefPtr<SpriteFrame>& frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return m_frame.get() == frame; }

    Texture2D* getTexture() const;
    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    void setBlendMode(BlendMode mode) { m_blendMode = mode; }
    BlendMode getBlendMode() const { return m_blendMode; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform, uint8_t opacity) override;

protected:
    Sprite() = default;
    bool initWithSpriteFrame(const RefPtr<SpriteFrame>& frame);

    RefPtr<SpriteFrame> m_frame;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blendMode = BlendMode::Alpha;
};

} // namespace engine

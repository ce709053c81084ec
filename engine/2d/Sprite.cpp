/*
 * Shows one sprite frame as a tinted quad. The factories lead to initWithSpriteFrame, which
 * centres the anchor and passes the frame to setSpriteFrame; a bare texture is first wrapped in a
 * frame. draw reads the stored frame afresh each time, so a swapped frame shows at the next draw.
 */
#include "engine/2d/Sprite.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

RefPtr<Sprite> Sprite::createNamed(const std::string& frameName) {
    RefPtr<Sprite> sprite = createWithSpriteFrameName(frameName);
    if (!sprite) {
        sprite = create();
    }
    sprite->setName(frameName);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(const RefPtr<SpriteFrame>& frame) {
    if (!frame) {
        return nullptr;
    }
    RefPtr<Sprite> sprite(new Sprite());
    return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& imageFile) {
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(imageFile);
    return texture ? createWithTexture(texture) : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(const RefPtr<Texture2D>& texture) {
    if (!texture) {
        return nullptr;
    }
    // The rectangle covers the whole texture, so the frame counts as untrimmed.
    Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height));
}

RefPtr<Sprite> Sprite::createWithTexture(const RefPtr<Texture2D>& texture, const Rect& rect) {
    if (!texture) {
        return nullptr;
    }
    return createWithSpriteFrame(SpriteFrame::create(texture, rect));
}

RefPtr<Sprite> Sprite::create() {
    RefPtr<Sprite> sprite(new Sprite());
    // setSpriteFrame ignores the null frame, so m_frame stays empty and draw returns early.
    // createWithSpriteFrame cannot be used here because it refuses null.
    return sprite->initWithSpriteFrame(nullptr) ? sprite : nullptr;
}

bool Sprite::initWithSpriteFrame(const RefPtr<SpriteFrame>& frame) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(const RefPtr<SpriteFrame>& frame) {
    // A null frame keeps the current picture and size, which is also what happens when the
    // overload below gets no frame for its name.
    if (!frame) {
        return;
    }
    m_frame = frame;
    // The anchor stays where it is in unit terms, so the picture stays centred on the same place.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

Texture2D* Sprite::getTexture() const {
    return m_frame ? m_frame->getTexture() : nullptr;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform, uint8_t opacity) {
    if (!m_frame || !m_frame->getTexture() || opacity == 0) {
        return;
    }
    const Rect& rect = m_frame->getRect();
    const Size& original = m_frame->getOriginalSize();
    // A trimmed picture sits inside its untrimmed box, moved by the frame's offset from the centre.
    float x = (original.width - rect.size.width) * 0.5f + m_frame->getOffset().x;
    // An 80-high original with a 40-high rectangle and an offset of -10 gives y = 20 - 10 = 10.
    float y = (original.height - rect.size.height) * 0.5f + m_frame->getOffset().y;
    AffineTransform quad = worldTransform;
    // An untrimmed, centred frame has both at 0 and skips the extra matrix product.
    if (x != 0.0f || y != 0.0f) {
        quad = worldTransform.concat(AffineTransform{1.0f, 0.0f, 0.0f, 1.0f, x, y});
    }
    Color4B tint{m_color.r, m_color.g, m_color.b, opacity};
    // Blending an opaque picture changes no pixel; copying it is about twice as fast on the software
    // renderer, and backgrounds cover most of every frame.
    BlendMode blend = m_blendMode;
    // All three conditions matter: a fading sprite has to blend even if its picture is opaque, and
    // an additive one must keep adding. Only the local copy changes, so blending returns once the
    // opacity drops below 255.
    if (blend == BlendMode::Alpha && opacity == 255 && m_frame->isOpaque()) {
        blend = BlendMode::None;
    }
    renderer.drawTexture(*m_frame->getTexture(), rect, quad, rect.size, tint, blend, m_flipX, m_flipY);
}

} // namespace engine

/*
 * Ties a texture to a rectangle and keeps a reference to it; create refuses a null texture, and
 * the short form describes an untrimmed picture with the rectangle's own size as its original
 * size.
 */
#include "engine/2d/SpriteFrame.h"

#include "engine/renderer/Texture2D.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(const RefPtr<Texture2D>& texture, const Rect& rect,
                                        const Vec2& offset, const Size& originalSize) {
    if (!texture) {
        return nullptr;
    }
    RefPtr<SpriteFrame> frame(new SpriteFrame());
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    return frame;
}

RefPtr<SpriteFrame> SpriteFrame::create(const RefPtr<Texture2D>& texture, const Rect& rect) {
    return create(texture, rect, Vec2(), rect.size);
}

} // namespace engine

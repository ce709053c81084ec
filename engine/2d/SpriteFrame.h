// A rectangle of a texture, usually one named picture of a sprite sheet.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // `rect` in texture pixels (origin top left); `offset` moves the trimmed picture from the centre of
    // its untrimmed size `originalSize`.
    static RefPtr<SpriteFrame> create(const RefPtr<Texture2D>& texture, const Rect& rect, const Vec2& offset,
                                      const Size& originalSize);
    static RefPtr<SpriteFrame> create(const RefPtr<Texture2D>& texture, const Rect& rect);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    // Every pixel of the rectangle is fully opaque (the sheet says so): sprites may draw it unblended.
    void setOpaque(bool opaque) { m_opaque = opaque; }
    bool isOpaque() const { return m_opaque; }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    Vec2 m_offset;
    Size m_originalSize;
    bool m_opaque = false;
};

} // namespace engine

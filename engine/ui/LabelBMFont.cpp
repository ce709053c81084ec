/*
 * Shows a string as a row of child sprites, one for each glyph that BMFontLayout places. Changes
 * of text, width or alignment all end in relayout, which decodes the text, computes the layout and
 * hands frames and positions to the sprites. Sprites are pooled: the first getGlyphCount() of them
 * belong to the current text and the rest stay hidden for later use. Glyph frames live in the font
 * configuration, while the label holds the page textures those frames must come from.
 */
#include "engine/ui/LabelBMFont.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/MissingAssets.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cstdio>

namespace engine {

RefPtr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                        TextAlignment alignment) {
    RefPtr<LabelBMFont> label(new LabelBMFont());
    if (!label->initWithFont(text, fntFile, width, alignment)) {
        return nullptr;
    }
    return label;
}

bool LabelBMFont::initWithFont(const std::string& text, const std::string& fntFile, float width,
                               TextAlignment alignment) {
    if (!Node::init()) {
        return false;
    }
    // Fading a menu, a button or a text fades what it is made of.
    setCascadeOpacityEnabled(true);
    m_fntFile = fntFile;
    // A missing or broken font (or page picture) was logged and counted where it was found missing; the
    // label then shows nothing, so the screen around it goes on.
    m_font = BMFontConfiguration::cached(fntFile);
    // All pages or none: one missing page drops the font, so relayout can rely on a page for each
    // listed file. Pages are kept in the order of getPageFiles(), because a glyph's `page` is used
    // as an index into m_pages.
    if (m_font) {
        for (const std::string& pageFile : m_font->getPageFiles()) {
            RefPtr<Texture2D> page = TextureCache::getInstance()->addImage(pageFile);
            if (!page) {
                m_font = nullptr;
                m_pages.clear();
                break;
            }
            m_pages.push_back(page);
        }
    }
    if (m_font) {
        m_font->prepareGlyphFrames(m_pages);
    }
    m_width = width;
    m_alignment = alignment;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Text, width and alignment are assigned directly and laid out once; going through the setters
    // would run a layout for each change.
    m_text = text;
    relayout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    relayout();
}

void LabelBMFont::setWidth(float width) {
    if (width == m_width) {
        return;
    }
    m_width = width;
    relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    if (alignment == m_alignment) {
        return;
    }
    m_alignment = alignment;
    relayout();
}

void LabelBMFont::setColor(const Color3B& color) {
    Node::setColor(color);
    // Hidden spare sprites are tinted too, so one that a longer text brings back already has the
    // right colour.
    for (const RefPtr<Sprite>& glyph : m_glyphSprites) {
        glyph->setColor(color);
    }
}

Sprite* LabelBMFont::getGlyphSprite(int index) const {
    // The limit is the number of placed glyphs, not of sprites, so hidden spares are not handed
    // out.
    if (index < 0 || index >= getGlyphCount()) {
        return nullptr;
    }
    return m_glyphSprites[static_cast<size_t>(index)].get();
}

// A negative count is taken as 0. The new sprites are hidden at once, since they lie beyond the
// glyphs of the current text until a relayout reaches them.
void LabelBMFont::reserveGlyphs(int count) {
    const auto wanted = static_cast<size_t>(std::max(count, 0));
    m_codePoints.reserve(wanted);
    m_layout.glyphs.reserve(wanted);
    m_layout.lines.reserve(kReservedLines);
    m_glyphSprites.reserve(wanted);
    while (m_glyphSprites.size() < wanted) {
        addGlyphSprite();
        m_glyphSprites.back()->setVisible(false);
    }
}

void LabelBMFont::addGlyphSprite() {
    // Shows nothing until a layout hands it a glyph's frame.
    RefPtr<Sprite> sprite = Sprite::create();
    // The layout gives the lower-left corner of each picture, so the sprite's anchor has to be
    // that corner for setPosition to take the value unchanged.
    sprite->setAnchorPoint(Vec2(0.0f, 0.0f));
    sprite->setColor(m_color);
    addChild(sprite);
    m_glyphSprites.push_back(sprite);
}

void LabelBMFont::relayout() {
    // Without a font the new text is still stored, but m_layout stays empty and the label has no
    // size.
    if (!m_font) {
        setContentSize(Size());
        return;
    }
    Utf8::decode(m_text, m_codePoints);
    BMFontLayout::layout(*m_font, m_codePoints, m_width, m_alignment, m_layout);
    for (char32_t missing : m_layout.missing) {
        // Sixteen bytes hold the longest result, "U+" with eight hex digits and the terminator.
        // The code point 0xE9 becomes "U+00E9".
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(missing));
        MissingAssets::record("glyph", m_fntFile + ":" + name, "not in the font; the letter is skipped");
    }

    const size_t count = m_layout.glyphs.size();
    for (size_t i = 0; i < count; ++i) {
        const BMFontLayout::PlacedGlyph& placed = m_layout.glyphs[i];
        // Frames made from other page pictures (the texture cache was emptied since this label was made)
        // are made again from this label's own.
        SpriteFrame* frame = m_font->getGlyphFrame(placed.codePoint);
        if (!frame || frame->getTexture() != m_pages[static_cast<size_t>(placed.glyph->page)].get()) {
            m_font->prepareGlyphFrames(m_pages);
            frame = m_font->getGlyphFrame(placed.codePoint);
        }
        // `i` rises by one and a sprite is added as soon as it reaches the end, so the index below
        // is valid. Going from 3 to 5 letters adds sprites at `i` = 3 and 4.
        if (i == m_glyphSprites.size()) {
            addGlyphSprite();
        }
        Sprite* sprite = m_glyphSprites[i].get();
        if (!sprite->isFrameDisplayed(frame)) {
            sprite->setSpriteFrame(RefPtr<SpriteFrame>(frame));
        }
        sprite->setPosition(placed.origin);
        sprite->setVisible(true);
    }
    // Going from 5 letters to 2 hides sprites 2 to 4; an empty text hides them all.
    for (size_t i = count; i < m_glyphSprites.size(); ++i) {
        m_glyphSprites[i]->setVisible(false);
    }
    setContentSize(m_layout.size);
}

} // namespace engine

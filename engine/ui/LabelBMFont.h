// A text drawn with a bitmap font (.fnt + page pictures): one tinted glyph sprite per letter, laid out again
// whenever the text, wrap width or alignment changes. Counters, captions and score pop-ups use it.
#pragma once

#include "engine/2d/Node.h"
#include "engine/ui/BMFontConfiguration.h"
#include "engine/ui/BMFontLayout.h"

#include <string>
#include <vector>

namespace engine {

class Sprite;
class SpriteFrame;
class Texture2D;

class LabelBMFont : public Node {
public:
    // `text` is UTF-8; `fntFile` is found through the search paths ("HUD/ScoreWhiteFont.fnt"). `width` > 0
    // wraps lines at spaces to fit it. When the font or a page picture is missing or
    // unusable (one logged line, a recorded missing asset) the label keeps its text and shows nothing. The
    // anchor starts at the centre.
    static RefPtr<LabelBMFont> create(const std::string& text, const std::string& fntFile, float width = 0.0f,
                                      TextAlignment alignment = TextAlignment::Left);

    // Lays the glyphs out again; the content size follows the new text (0 x 0 when it is empty).
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setWidth(float width);
    float getWidth() const { return m_width; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return m_alignment; }
    const std::string& getFntFile() const { return m_fntFile; }
    // False when the font or one of its pages was missing or unusable: the label shows nothing.
    bool hasFont() const { return m_font != nullptr; }

    // Tints every glyph; opacity reaches the glyphs through the usual cascading.
    void setColor(const Color3B& color) override;

    // Letters of the current text the font has no picture for: skipped, not drawn, no advance.
    int getMissingGlyphCount() const { return static_cast<int>(m_layout.missing.size()); }
    // Makes hidden glyph sprites (and room in the layout) up to `count` letters, so a label that will show
    // texts of up to that many letters (a score pop-up, a counter) allocates nothing when its text changes
    // during play. Never takes sprites away.
    void reserveGlyphs(int count);

    // Glyph sprites in text order (missing letters excluded); for tests and effects on single letters.
    int getGlyphCount() const { return static_cast<int>(m_layout.glyphs.size()); }
    Sprite* getGlyphSprite(int index) const;

protected:
    LabelBMFont() = default;
    bool initWithFont(const std::string& text, const std::string& fntFile, float width,
                      TextAlignment alignment);

private:
    // Lines a reserved label has room for; pop-ups and counters are one line.
    static constexpr size_t kReservedLines = 4;

    void relayout();
    void addGlyphSprite();

    std::string m_text;
    std::string m_fntFile;
    float m_width = 0.0f;
    TextAlignment m_alignment = TextAlignment::Left;
    RefPtr<BMFontConfiguration> m_font;
    std::vector<RefPtr<Texture2D>> m_pages;
    // The text decoded, kept between layouts so a new text of no more letters allocates nothing.
    std::u32string m_codePoints;
    // One sprite per placed glyph, kept (hidden) when the text shrinks so a counter that keeps changing
    // does not keep creating sprites.
    std::vector<RefPtr<Sprite>> m_glyphSprites;
    BMFontLayout::Result m_layout;
};

} // namespace engine

// The glyph metrics, kerning pairs and page pictures of an AngelCode BMFont text file, parsed once per file
// and shared by every label that uses the font.
#pragma once

#include "engine/2d/SpriteFrame.h"
#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

class BMFontConfiguration : public Ref {
public:
    struct Glyph {
        // Picture in the page texture, in pixels, origin at the top left.
        Rect rect;
        // Where the picture's top-left corner sits from the pen, y downwards from the line's top.
        float xOffset = 0.0f;
        float yOffset = 0.0f;
        float xAdvance = 0.0f;
        int page = 0;
    };

    struct ParseResult {
        RefPtr<BMFontConfiguration> configuration;
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // Parses the text of a .fnt file. `pageFolder` is prefixed to the page file names, which the format gives
    // relative to the .fnt; `sourceName` names the file in error messages.
    [[nodiscard]] static ParseResult parse(const std::string& text, const std::string& pageFolder,
                                           const std::string& sourceName);

    // The font for `fntFile` (found through FileUtils), parsed on first use and cached by that name. Null,
    // with one logged line and a recorded missing asset, when the file is absent or not a usable font.
    static RefPtr<BMFontConfiguration> cached(const std::string& fntFile);
    // The page pictures of these fonts (each read as `cached` does; one that cannot be read adds none), for
    // a screen that loads them together with its sheets.
    static std::vector<std::string> pageFilesOf(const std::vector<std::string>& fntFiles);
    static void removeFromCache(const std::string& fntFile);
    static void purgeCache();

    float getLineHeight() const { return m_lineHeight; }
    float getBase() const { return m_base; }
    // Page file names as found by FileUtils (relative to the asset search paths), by page id.
    const std::vector<std::string>& getPageFiles() const { return m_pageFiles; }
    size_t getGlyphCount() const { return m_glyphs.size(); }

    // Null when the font has no picture for the code point.
    const Glyph* getGlyph(char32_t codePoint) const;
    // Extra horizontal move between the two code points, 0 when the font gives none.
    float getKerning(char32_t first, char32_t second) const;

    // Makes a sprite frame of every glyph on the page pictures (by page id), shared by every label in the
    // font, so laying text out creates no frames. Made again only when the pages are other pictures than
    // last time (the texture cache was emptied meanwhile). The frames keep the pages loaded while the font
    // is cached.
    void prepareGlyphFrames(const std::vector<RefPtr<Texture2D>>& pages);
    // Null when the font has no picture for the code point or the frames were not prepared.
    SpriteFrame* getGlyphFrame(char32_t codePoint) const;

private:
    BMFontConfiguration() = default;

    static std::map<std::string, RefPtr<BMFontConfiguration>>& cache();

    float m_lineHeight = 0.0f;
    float m_base = 0.0f;
    std::vector<std::string> m_pageFiles;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::unordered_map<unsigned long long, float> m_kernings;
    std::unordered_map<char32_t, RefPtr<SpriteFrame>> m_glyphFrames;
    // The pictures m_glyphFrames were made from; the frames hold them, so the addresses cannot be reused.
    std::vector<const Texture2D*> m_framePages;
};

} // namespace engine

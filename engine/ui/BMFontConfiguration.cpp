/*
 * Turns the text of a .fnt bitmap font into glyph metrics, kerning and page file names, and keeps
 * each font that parsed in one map for the whole program. A request goes through cached(), which
 * looks in that map, reads the file and hands its text to parse(); there every line is split into
 * key=value pairs and checked before it reaches the font. The first broken line ends the parse, so
 * a half-read font is not handed out. Sprite frames are a second step: getGlyphFrame() finds
 * nothing until prepareGlyphFrames() has been given the page textures.
 */
#include "engine/ui/BMFontConfiguration.h"

#include "engine/base/MissingAssets.h"
#include "engine/base/SafeText.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// One line of the text format: a keyword followed by key=value pairs, values optionally in double quotes.
struct Line {
    // Empty for a blank line, which then matches no branch in parse() and is passed over.
    std::string keyword;
    // A key without '=' is kept with an empty value, so has() is true for it while readNumber()
    // refuses it.
    std::map<std::string, std::string> values;

    bool has(const std::string& key) const { return values.count(key) != 0; }
};

// Walks the text once with a single index and never fails; bad fields are left for readNumber() to
// report. For example, char id=65 x=2 gives the keyword char and the values id "65" and x "2".
Line splitLine(const std::string& text) {
    Line line;
    size_t i = 0;
    auto skipSpaces = [&] {
        // '\r' counts as a space because getline cuts at '\n' alone, and a file with Windows line
        // ends would otherwise carry it into the last value.
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) {
            ++i;
        }
    };
    skipSpaces();
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
        line.keyword.push_back(text[i++]);
    }
    // Each pass consumes at least one character, either of the key or the '=' itself, so odd input
    // cannot keep the loop going.
    while (true) {
        skipSpaces();
        if (i >= text.size()) {
            break;
        }
        std::string key;
        while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            key.push_back(text[i++]);
        }
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            // Spaces inside quotes belong to the value, as in a page file name. There is no escape
            // character, and a missing closing quote lets the value run to the end of the line.
            if (i < text.size() && text[i] == '"') {
                ++i;
                while (i < text.size() && text[i] != '"') {
                    value.push_back(text[i++]);
                }
                if (i < text.size()) {
                    ++i;
                }
            } else {
                while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
                    value.push_back(text[i++]);
                }
            }
        }
        // A key given twice on a line keeps its last value.
        line.values[key] = value;
    }
    return line;
}

// Reads a number field; false (and the reason in `error`) when it is absent, not a number, or beyond what
// an int holds (every field is one in the format).
bool readNumber(const Line& line, const std::string& key, long& out, std::string& error) {
    auto it = line.values.find(key);
    if (it == line.values.end()) {
        error = SafeText::quoted(line.keyword) + " line lacks " + key;
        return false;
    }
    const char* begin = it->second.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // make a good number look out of range.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // The first test catches an empty value, the second anything left after the digits, such as
    // "12px" or "1.5".
    if (end == begin || *end != '\0') {
        error = SafeText::quoted(line.keyword) + " line has " + key + "=" + SafeText::quoted(it->second) +
                ", not a whole number";
        return false;
    }
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        error = SafeText::quoted(line.keyword) + " line has " + key + "=" + SafeText::quoted(it->second) +
                ", out of range";
        return false;
    }
    // Written on success alone, so a failed read leaves the caller's default untouched.
    out = static_cast<long>(value);
    return true;
}

// Puts the first code point in the upper 32 bits and the second in the lower, so order counts: 65
// then 86 gives 279172874326, and 86 then 65 another key. The cast must come before the shift, as
// a 32-bit value cannot be shifted by 32.
unsigned long long kerningKey(char32_t first, char32_t second) {
    return (static_cast<unsigned long long>(first) << 32) | static_cast<unsigned long long>(second);
}

} // namespace

BMFontConfiguration::ParseResult BMFontConfiguration::parse(const std::string& text,
                                                            const std::string& pageFolder,
                                                            const std::string& sourceName) {
    RefPtr<BMFontConfiguration> font(new BMFontConfiguration());
    // The result carries an error and a null configuration; ok() looks at the error text alone.
    auto fail = [&](const std::string& what, int lineNumber) {
        ParseResult result;
        result.error = sourceName + ":" + std::to_string(lineNumber) + ": " + what;
        return result;
    };

    bool sawCommon = false;
    long pageCount = 0;
    // Every page needs a line of its own, so a header declaring more pages than the file has lines is
    // broken, and is refused before anything is sized by it.
    const long lineCapacity = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::istringstream stream(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(stream, raw)) {
        ++lineNumber;
        const Line line = splitLine(raw);
        std::string error;
        if (line.keyword == "common") {
            long lineHeight = 0;
            long base = 0;
            if (!readNumber(line, "lineHeight", lineHeight, error)) {
                return fail(error, lineNumber);
            }
            if (lineHeight <= 0) {
                return fail("lineHeight must be positive", lineNumber);
            }
            if (line.has("base") && !readNumber(line, "base", base, error)) {
                return fail(error, lineNumber);
            }
            // Both base and pages may be left out: base is then 0 and the font has one page.
            pageCount = 1;
            if (line.has("pages") && !readNumber(line, "pages", pageCount, error)) {
                return fail(error, lineNumber);
            }
            if (pageCount < 1) {
                return fail("a font needs at least one page", lineNumber);
            }
            if (pageCount > lineCapacity) {
                return fail("pages=" + std::to_string(pageCount) + " is more than the file's " +
                                std::to_string(lineCapacity) + " lines can declare",
                            lineNumber);
            }
            font->m_lineHeight = static_cast<float>(lineHeight);
            font->m_base = static_cast<float>(base);
            // An empty name marks a page whose own line has not been read yet; the check after the
            // loop looks for these.
            font->m_pageFiles.assign(static_cast<size_t>(pageCount), std::string());
            sawCommon = true;
        } else if (line.keyword == "page") {
            if (!sawCommon) {
                return fail("'page' before 'common'", lineNumber);
            }
            long id = 0;
            if (!readNumber(line, "id", id, error)) {
                return fail(error, lineNumber);
            }
            // Ids count from 0, so pages=2 accepts 0 and 1. The id is used as an index into
            // m_pageFiles below, so this test has to come first.
            if (id < 0 || id >= pageCount) {
                return fail("page id " + std::to_string(id) + " outside the " + std::to_string(pageCount) +
                                " pages declared",
                            lineNumber);
            }
            auto file = line.values.find("file");
            if (file == line.values.end() || file->second.empty()) {
                return fail("page " + std::to_string(id) + " names no file", lineNumber);
            }
            if (!FileUtils::isContentName(file->second)) {
                return fail("page " + std::to_string(id) + " names " + SafeText::quoted(file->second) +
                                ", outside the font's folder",
                            lineNumber);
            }
            font->m_pageFiles[static_cast<size_t>(id)] =
                pageFolder.empty() ? file->second : FileUtils::joinPath(pageFolder, file->second);
        } else if (line.keyword == "char") {
            long id = 0, x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, xAdvance = 0,
                 page = 0;
            // The eight fields are all required, and the chain stops at the first bad one, which
            // is the one the error names.
            if (!readNumber(line, "id", id, error) || !readNumber(line, "x", x, error) ||
                !readNumber(line, "y", y, error) || !readNumber(line, "width", width, error) ||
                !readNumber(line, "height", height, error) || !readNumber(line, "xoffset", xOffset, error) ||
                !readNumber(line, "yoffset", yOffset, error) ||
                !readNumber(line, "xadvance", xAdvance, error)) {
                return fail(error, lineNumber);
            }
            if (line.has("page") && !readNumber(line, "page", page, error)) {
                return fail(error, lineNumber);
            }
            // 0x10FFFF is the last Unicode code point. An id of -1 fails the whole font, not just
            // its line.
            if (id < 0 || id > 0x10FFFF) {
                return fail("char id " + std::to_string(id) + " is not a code point", lineNumber);
            }
            // Zero sizes pass, as a space may have no picture; offsets and advance may be
            // negative.
            if (width < 0 || height < 0 || x < 0 || y < 0) {
                return fail("char " + std::to_string(id) + " has a negative rectangle", lineNumber);
            }
            if (!sawCommon || page < 0 || page >= pageCount) {
                return fail("char " + std::to_string(id) + " uses page " + std::to_string(page) +
                                ", which the file does not declare",
                            lineNumber);
            }
            Glyph glyph;
            glyph.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                              static_cast<float>(height));
            glyph.xOffset = static_cast<float>(xOffset);
            glyph.yOffset = static_cast<float>(yOffset);
            glyph.xAdvance = static_cast<float>(xAdvance);
            glyph.page = static_cast<int>(page);
            // A later line with the same id replaces the earlier glyph.
            font->m_glyphs[static_cast<char32_t>(id)] = glyph;
        } else if (line.keyword == "kerning") {
            long first = 0, second = 0, amount = 0;
            if (!readNumber(line, "first", first, error) || !readNumber(line, "second", second, error) ||
                !readNumber(line, "amount", amount, error)) {
                return fail(error, lineNumber);
            }
            // Checked before the cast, which would turn -1 into 4294967295. The amount may be
            // negative, drawing the pair closer, and neither code point needs a glyph.
            if (first < 0 || second < 0) {
                return fail("kerning pair with a negative code point", lineNumber);
            }
            font->m_kernings[kerningKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
                static_cast<float>(amount);
        }
        // info, chars and kernings count lines carry nothing a label needs.
    }

    if (!sawCommon) {
        return fail("no 'common' line", lineNumber);
    }
    // Catches what the single lines cannot show: with pages=2 and two lines for id 0, page 1 is
    // still empty here.
    for (size_t page = 0; page < font->m_pageFiles.size(); ++page) {
        if (font->m_pageFiles[page].empty()) {
            return fail("page " + std::to_string(page) + " is declared but has no 'page' line", lineNumber);
        }
    }
    if (font->m_glyphs.empty()) {
        return fail("no glyphs", lineNumber);
    }
    ParseResult result;
    result.configuration = font;
    return result;
}

// The map is built on the first call, so static objects in other files can use it whatever order
// they are set up in.
std::map<std::string, RefPtr<BMFontConfiguration>>& BMFontConfiguration::cache() {
    static std::map<std::string, RefPtr<BMFontConfiguration>> fonts;
    return fonts;
}

// Failures are not stored, so each later call for a bad font tries the file again and records it
// again.
RefPtr<BMFontConfiguration> BMFontConfiguration::cached(const std::string& fntFile) {
    auto& fonts = cache();
    auto it = fonts.find(fntFile);
    if (it != fonts.end()) {
        return it->second;
    }
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fntFile)) {
        MissingAssets::record("font", fntFile, "no such file in the search paths");
        return nullptr;
    }
    // A font that cannot be read or parsed is a missing font: one line, counted, and labels show nothing.
    FileUtils::TextResult text = files->getStringFromFile(fntFile);
    if (!text.ok()) {
        MissingAssets::record("font", fntFile, text.error);
        return nullptr;
    }
    // "HUD/ScoreWhiteFont.fnt" gives the folder "HUD"; a name without a slash gives an empty
    // folder, and parse() then keeps page names as written.
    const size_t slash = fntFile.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : fntFile.substr(0, slash);
    ParseResult parsed = parse(text.text, folder, fntFile);
    if (!parsed.ok()) {
        MissingAssets::record("font", fntFile, parsed.error);
        return nullptr;
    }
    fonts[fntFile] = parsed.configuration;
    return parsed.configuration;
}

// Goes through cached(), so the fonts stay parsed for the labels that follow. Names are not
// merged: a font listed twice adds its pages twice.
std::vector<std::string> BMFontConfiguration::pageFilesOf(const std::vector<std::string>& fntFiles) {
    std::vector<std::string> pages;
    for (const std::string& fntFile : fntFiles) {
        if (RefPtr<BMFontConfiguration> font = cached(fntFile)) {
            pages.insert(pages.end(), font->m_pageFiles.begin(), font->m_pageFiles.end());
        }
    }
    return pages;
}

// A label still holding the font keeps its copy; the next cached() call parses the file into a new
// object.
void BMFontConfiguration::removeFromCache(const std::string& fntFile) {
    cache().erase(fntFile);
}

void BMFontConfiguration::purgeCache() {
    cache().clear();
}

// The pointer leads into m_glyphs, which is filled during parsing and not changed afterwards, so
// it holds for as long as the font does.
const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(char32_t codePoint) const {
    auto it = m_glyphs.find(codePoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

float BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    auto it = m_kernings.find(kerningKey(first, second));
    return it == m_kernings.end() ? 0.0f : it->second;
}

// Pages must come in page id order, since glyph.page indexes them. After a build from pages A and
// B, another call with A and B returns at once, while A and C rebuilds every frame.
void BMFontConfiguration::prepareGlyphFrames(const std::vector<RefPtr<Texture2D>>& pages) {
    std::vector<const Texture2D*> wanted;
    wanted.reserve(pages.size());
    for (const RefPtr<Texture2D>& page : pages) {
        wanted.push_back(page.get());
    }
    // The empty test makes a build that produced no frames run again, even when the pages are the
    // same.
    if (!m_glyphFrames.empty() && wanted == m_framePages) {
        return;
    }
    m_glyphFrames.clear();
    m_glyphFrames.reserve(m_glyphs.size());
    for (const auto& [codePoint, glyph] : m_glyphs) {
        // Parsing only lets through glyphs on declared pages; a caller with fewer pages gets no frame.
        if (static_cast<size_t>(glyph.page) < pages.size() && pages[static_cast<size_t>(glyph.page)]) {
            m_glyphFrames[codePoint] =
                SpriteFrame::create(pages[static_cast<size_t>(glyph.page)], glyph.rect);
        }
    }
    // Recorded after the rebuild, so the next call compares against the pages these frames came
    // from.
    m_framePages = std::move(wanted);
}

// The font owns the frame, and a rebuild for other pages drops it, so a caller that keeps it
// longer needs its own reference.
SpriteFrame* BMFontConfiguration::getGlyphFrame(char32_t codePoint) const {
    auto it = m_glyphFrames.find(codePoint);
    return it == m_glyphFrames.end() ? nullptr : it->second.get();
}

} // namespace engine

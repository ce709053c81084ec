/*
 * Builds one bitmap font with a glow and checks its text descriptor against its page picture and
 * its list of code points. The build runs once for the whole suite and its result is shared, so
 * the tests only read it and can run in any order. The descriptor is taken apart line by line into
 * key and value pairs, which are then compared with the real page size and with the number of
 * glyph lines counted on the way.
 */
#include "core/BitmapFontBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace assetgen {
namespace {

// Parses `key=value` pairs of one BMFont line (quoted values keep their spaces).
std::map<std::string, std::string> fields(const std::string& line) {
    // Starting at the first space drops the word that names the line's kind. After each pair, i
    // stands just past the value; trailing spaces leave no further '=' and end the loop.
    std::map<std::string, std::string> out;
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) {
            break;
        }
        const std::string key = line.substr(i, eq - i);
        // In "x=12 y=3" eq is 1 and end is 4, so the value is the 2 characters "12". A quoted
        // value ends at its closing quote instead, and ++end steps over that quote. An unquoted
        // value at the end of the line has no space after it, so end becomes npos, which also
        // stops the loop.
        size_t end;
        std::string value;
        if (line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            value = line.substr(eq + 2, end - eq - 2);
            ++end;
        } else {
            end = line.find(' ', eq);
            value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        }
        out[key] = value;
        i = end;
    }
    return out;
}

class BitmapFontBuilderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        BitmapFontStyle style;
        style.size = 24;
        style.glow = 3;
        style.glowColor = Rgb::hex(0xff0000);
        font = new BitmapFontBuilder::Result(BitmapFontBuilder::build(style, "Test.png"));
    }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }
    static BitmapFontBuilder::Result* font;
};

BitmapFontBuilder::Result* BitmapFontBuilderTest::font = nullptr;

TEST_F(BitmapFontBuilderTest, DescriptorHasTheHeaderLinesAndOneCharLinePerGlyph) {
    ASSERT_TRUE(font->error.empty()) << font->error;
    std::istringstream in(font->descriptor);
    std::string line;
    std::map<std::string, int> kinds;
    std::map<std::string, std::string> common, page, chars;
    int charLines = 0;
    while (std::getline(in, line)) {
        // The kind is compared as a whole word, so the "chars" line with the total is not counted
        // as a "char" line.
        const std::string kind = line.substr(0, line.find(' '));
        ++kinds[kind];
        if (kind == "common") {
            common = fields(line);
        } else if (kind == "page") {
            page = fields(line);
        } else if (kind == "chars") {
            chars = fields(line);
        } else if (kind == "char") {
            ++charLines;
            auto f = fields(line);
            for (const char* key :
                 {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page", "chnl"}) {
                EXPECT_TRUE(f.count(key)) << key << " missing in: " << line;
            }
            // Every glyph's rectangle lies inside the page.
            EXPECT_LE(std::stoi(f["x"]) + std::stoi(f["width"]), font->page.width()) << line;
            EXPECT_LE(std::stoi(f["y"]) + std::stoi(f["height"]), font->page.height()) << line;
        }
    }
    EXPECT_EQ(kinds["info"], 1);
    EXPECT_EQ(kinds["common"], 1);
    EXPECT_EQ(kinds["page"], 1);
    EXPECT_EQ(std::stoi(common["pages"]), 1);
    EXPECT_EQ(std::stoi(common["scaleW"]), font->page.width());
    EXPECT_EQ(std::stoi(common["scaleH"]), font->page.height());
    EXPECT_GT(std::stoi(common["lineHeight"]), 0);
    EXPECT_EQ(page["file"], "Test.png");
    EXPECT_EQ(std::stoi(chars["count"]), charLines);
}

TEST_F(BitmapFontBuilderTest, CoversDigitsAsciiAndTheSpanishLetters) {
    const std::u32string wanted = U"0123456789 AZaz!?.,:-%¡¿áéíóúüñÁÉÍÓÚÜÑ";
    // A char32_t string gives one whole code point per step, so ñ is 241 and not two UTF-8 bytes.
    // The space closing the searched text matters: without it, looking for id 48 would also accept
    // id 480.
    for (char32_t c : wanted) {
        const bool present = std::find(font->codepoints.begin(), font->codepoints.end(),
                                       static_cast<uint32_t>(c)) != font->codepoints.end();
        EXPECT_TRUE(present) << "U+" << std::hex << static_cast<uint32_t>(c);
        EXPECT_NE(font->descriptor.find("char id=" + std::to_string(static_cast<uint32_t>(c)) + " "),
                  std::string::npos);
    }
}

TEST_F(BitmapFontBuilderTest, GlyphsAreDrawnOnThePage) {
    // A page with no visible pixel would mean the glyphs were placed outside their cells.
    const std::vector<uint8_t> pixels = font->page.rgba();
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. The
    // threshold is for the page as a whole, so it does not show that each single glyph was drawn.
    size_t opaque = 0;
    for (size_t i = 3; i < pixels.size(); i += 4) {
        opaque += pixels[i] > 128;
    }
    EXPECT_GT(opaque, 1000u);
}

} // namespace
} // namespace assetgen

/*
 * Feeds font descriptions to the parser as plain strings and checks either the resulting metrics
 * or the reason for refusal. A table of malformed texts drives one parameterised test, so a new
 * kind of error needs only a new row. The later tests go through files on disk: the cache, which
 * keeps parsed fonts by path, and a folder of stored inputs. The cache and the missing-asset list
 * are shared by the whole process, so tests that check the list clear it before and after use.
 */
#include "engine/ui/BMFontConfiguration.h"

#include "engine/base/MissingAssets.h"
#include "engine/platform/TempDir.h"
#include "engine/ui/TestFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::BMFontConfiguration;

namespace {

TEST(BMFontConfiguration, ReadsMetricsGlyphsKerningAndPage) {
    auto parsed = BMFontConfiguration::parse(testing_support::kTestFontText, "HUD", "test.fnt");
    // Must stop the test here on failure, since a refused parse leaves the configuration null and
    // the next line dereferences it.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const BMFontConfiguration& font = *parsed.configuration;
    EXPECT_EQ(font.getLineHeight(), 20.0f);
    EXPECT_EQ(font.getBase(), 16.0f);
    ASSERT_EQ(font.getPageFiles().size(), 1u);
    // The folder passed as the second argument is joined to the name on the page line: "HUD" and
    // "test.png" give "HUD/test.png".
    EXPECT_EQ(font.getPageFiles()[0], "HUD/test.png");
    EXPECT_EQ(font.getGlyphCount(), 5u);

    const BMFontConfiguration::Glyph* n = font.getGlyph(U'\u00F1');
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->rect, engine::Rect(20, 0, 8, 14));
    EXPECT_EQ(n->xOffset, 1.0f);
    EXPECT_EQ(n->yOffset, 2.0f);
    EXPECT_EQ(n->xAdvance, 10.0f);
    // A character the font lacks yields null, not a substitute glyph, so callers have to check.
    EXPECT_EQ(font.getGlyph(U'\u00E9'), nullptr);

    // Kerning depends on order: A then V pulls in by 2, while V then A has no entry and gives 0.
    EXPECT_EQ(font.getKerning(U'A', U'V'), -2.0f);
    EXPECT_EQ(font.getKerning(U'V', U'A'), 0.0f);
}

TEST(BMFontConfiguration, PageBesideAFontAtTheRootHasNoFolder) {
    auto parsed = BMFontConfiguration::parse(testing_support::kTestFontText, "", "test.fnt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // An empty folder adds no separator; "/test.png" would be an absolute path.
    EXPECT_EQ(parsed.configuration->getPageFiles()[0], "test.png");
}

struct BadFont {
    const char* name;
    const char* text;
    // A fragment of the message, not all of it, so wording around it can change without breaking
    // the row.
    const char* expectedInError;
};

class BMFontConfigurationErrors : public ::testing::TestWithParam<BadFont> {};

TEST_P(BMFontConfigurationErrors, RefusesWithAClearReason) {
    auto parsed = BMFontConfiguration::parse(GetParam().text, "", "bad.fnt");
    EXPECT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.configuration, nullptr);
    EXPECT_NE(parsed.error.find(GetParam().expectedInError), std::string::npos) << parsed.error;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message opens with the name given to parse.
    EXPECT_EQ(parsed.error.rfind("bad.fnt:", 0), 0u) << parsed.error;
}

// Two rows probe different limits on the page count: 1000000 fits an int but exceeds what the
// text's lines could declare, while 1000000000000 already fails as a number. The line count
// includes the empty piece after the last newline, so two terminated lines count as 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BMFontConfigurationErrors,
    ::testing::Values(
        BadFont{"empty", "", "no 'common' line"},
        BadFont{"not a number", "common lineHeight=abc pages=1\n", "not a whole number"},
        BadFont{"zero line height", "common lineHeight=0 pages=1\n", "lineHeight must be positive"},
        BadFont{"glyph on an undeclared page",
                "common lineHeight=20 pages=1\npage id=0 file=\"a.png\"\n"
                "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=2\n",
                "uses page 2"},
        BadFont{"page without a file", "common lineHeight=20 pages=1\npage id=0\n", "names no file"},
        BadFont{"page up the tree", "common lineHeight=20 pages=1\npage id=0 file=\"../../../etc/x.png\"\n",
                "outside the font's folder"},
        BadFont{"page through a folder up the tree",
                "common lineHeight=20 pages=1\npage id=0 file=\"fonts\\..\\..\\x.png\"\n",
                "outside the font's folder"},
        BadFont{"absolute page", "common lineHeight=20 pages=1\npage id=0 file=\"/etc/passwd\"\n",
                "outside the font's folder"},
        BadFont{"declared page missing",
                "common lineHeight=20 pages=2\npage id=0 file=\"a.png\"\n"
                "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n",
                "page 1 is declared"},
        BadFont{"glyph field missing",
                "common lineHeight=20 pages=1\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1\n",
                "lacks height"},
        BadFont{"negative rectangle",
                "common lineHeight=20 pages=1\npage id=0 file=\"a.png\"\n"
                "char id=65 x=0 y=0 width=-1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n",
                "negative rectangle"},
        BadFont{"no glyphs", "common lineHeight=20 pages=1\npage id=0 file=\"a.png\"\n", "no glyphs"},
        // A header may not size anything beyond what the file itself could declare.
        BadFont{"page count beyond the file",
                "common lineHeight=20 pages=1000000\npage id=0 file=\"a.png\"\n",
                "pages=1000000 is more than the file's 3 lines can declare"},
        BadFont{"page count beyond an int", "common lineHeight=20 pages=1000000000000\n",
                "pages='1000000000000', out of range"},
        BadFont{"glyph field beyond an int",
                "common lineHeight=20 pages=1\npage id=0 file=\"a.png\"\n"
                "char id=65 x=99999999999999999999 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",
                "x='99999999999999999999', out of range"},
        BadFont{"control characters quoted escaped", "common lineHeight=2\x1b[2J0 pages=1\n",
                "lineHeight='2\\x1b[2J0', not a whole number"}),
    [](const ::testing::TestParamInfo<BadFont>& info) {
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique.
        // Only spaces are replaced, so "zero line height" becomes "zero_line_height"; a row name
        // with other punctuation would be rejected.
        std::string name = info.param.name;
        for (char& c : name) {
            if (c == ' ') {
                c = '_';
            }
        }
        return name;
    });

TEST(BMFontConfiguration, CacheSharesOneParseAndCountsAMissingFile) {
    testing_support::TempDir dir;
    const std::string fnt = testing_support::writeTestFont(dir);
    auto first = BMFontConfiguration::cached(fnt);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BMFontConfiguration::cached(fnt).get(), first.get());
    BMFontConfiguration::removeFromCache(fnt);
    // The first font is still held here, so its address can't be reused and a different pointer
    // proves a fresh parse.
    EXPECT_NE(BMFontConfiguration::cached(fnt).get(), first.get());

    engine::MissingAssets::clear();
    EXPECT_EQ(BMFontConfiguration::cached(dir / "nothing.fnt"), nullptr);
    EXPECT_EQ(engine::MissingAssets::list(), std::vector<std::string>{"font:" + (dir / "nothing.fnt")});
    // Drops the font cached from the temporary folder, so no later test finds it.
    BMFontConfiguration::purgeCache();
    engine::MissingAssets::clear();
}

TEST(BMFontConfiguration, ABrokenFileIsAMissingFont) {
    testing_support::TempDir dir;
    // The file exists but its page count overflows an int, so loading fails in the parser, not
    // when opening the file.
    dir.write("broken.fnt", "common lineHeight=20 pages=1000000000000\n");
    engine::MissingAssets::clear();
    EXPECT_EQ(BMFontConfiguration::cached(dir / "broken.fnt"), nullptr);
    EXPECT_EQ(engine::MissingAssets::list(), std::vector<std::string>{"font:" + (dir / "broken.fnt")});
    engine::MissingAssets::clear();
}

} // namespace

namespace {

// Inputs that once crashed the parser (tests/fixtures/fuzz/font): each is refused with a message.
TEST(BMFontConfiguration, FuzzFoundInputsAreRefused) {
    const std::filesystem::path fixtures =
        std::filesystem::path(ORVANTA_SOURCE_DIR) / "tests/fixtures/fuzz/font";
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto parsed = BMFontConfiguration::parse(text, "", entry.path().filename().string());
        // Doesn't stop at a failure, so one run reports every fixture that is wrongly accepted.
        EXPECT_FALSE(parsed.ok()) << entry.path();
    }
}

} // namespace

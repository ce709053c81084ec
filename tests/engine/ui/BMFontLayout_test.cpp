#include "engine/ui/BMFontLayout.h"

#include "engine/ui/TestFont.h"

#include <gtest/gtest.h>

using engine::BMFontLayout;
using engine::TextAlignment;
using engine::Vec2;

namespace {

// The hand-made font: 'A' (xoffset 1, yoffset 4, 10 x 12, advance 12), 'V' (0, 4, 10 x 12, advance 11),
// ' ' (advance 5), 'ñ' (1, 2, 8 x 14, advance 10), '¿' (0, 6, 6 x 12, advance 8); A-V kern -2; line 20.
class BMFontLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto parsed = engine::BMFontConfiguration::parse(testing_support::kTestFontText, "", "test.fnt");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        font = parsed.configuration;
    }
    BMFontLayout::Result layout(const std::u32string& text, float width = 0.0f,
                                TextAlignment alignment = TextAlignment::Left) {
        BMFontLayout::Result result;
        BMFontLayout::layout(*font, text, width, alignment, result);
        return result;
    }
    std::vector<Vec2> origins(const BMFontLayout::Result& result) {
        std::vector<Vec2> out;
        for (const auto& g : result.glyphs) {
            out.push_back(g.origin);
        }
        return out;
    }
    engine::RefPtr<engine::BMFontConfiguration> font;
};

TEST_F(BMFontLayoutTest, PlacesGlyphsByOffsetAdvanceAndKerning) {
    const auto result = layout(U"AV");
    // A at pen 0 (+1 offset); the pair kerns V back by 2 from A's advance of 12; tops 4 below the line top.
    EXPECT_EQ(origins(result), (std::vector<Vec2>{{1, 4}, {10, 4}}));
    EXPECT_EQ(result.size, engine::Size(21, 20));
    EXPECT_EQ(result.lineCount, 1);
}

TEST_F(BMFontLayoutTest, SpanishLettersUseTheirOwnMetrics) {
    const auto result = layout(U"\u00BF\u00F1");
    EXPECT_EQ(origins(result), (std::vector<Vec2>{{0, 2}, {9, 4}}));
    EXPECT_EQ(result.size, engine::Size(18, 20));
}

TEST_F(BMFontLayoutTest, NewlinesStackLinesDownwardsAndAlignmentShiftsThem) {
    // "AVA" is 33 wide (12 - 2 + 11 + 10 + 1 reaches 32, the pen 33); "A" is 12.
    struct Case {
        TextAlignment alignment;
        float secondLineX;
    };
    for (const Case& c : {Case{TextAlignment::Left, 1}, Case{TextAlignment::Center, 1 + 10.5f},
                          Case{TextAlignment::Right, 1 + 21}}) {
        const auto result = layout(U"AVA\nA", 0.0f, c.alignment);
        ASSERT_EQ(result.glyphs.size(), 4u);
        EXPECT_EQ(result.size, engine::Size(33, 40));
        EXPECT_EQ(result.lineCount, 2);
        EXPECT_EQ(result.glyphs[0].origin, Vec2(1, 24));
        EXPECT_EQ(result.glyphs[3].origin, Vec2(c.secondLineX, 4)) << static_cast<int>(c.alignment);
    }
}

TEST_F(BMFontLayoutTest, WrapsAtSpacesToTheWidth) {
    // "AV AV" is 47 wide on one line; at width 30 each "AV" (21) takes a line and the space is dropped.
    const auto result = layout(U"AV AV", 30.0f);
    EXPECT_EQ(result.lineCount, 2);
    EXPECT_EQ(result.size, engine::Size(30, 40));
    ASSERT_EQ(result.glyphs.size(), 4u);
    EXPECT_EQ(result.glyphs[2].origin, Vec2(1, 4));

    const auto centred = layout(U"AV AV", 30.0f, TextAlignment::Center);
    EXPECT_EQ(centred.glyphs[0].origin, Vec2(1 + 4.5f, 24));
}

TEST_F(BMFontLayoutTest, AWordWiderThanTheWidthKeepsItsOwnLine) {
    const auto result = layout(U"A AVAVAV A", 20.0f);
    EXPECT_EQ(result.lineCount, 3);
    EXPECT_GT(result.size.width, 20.0f);
    EXPECT_EQ(result.glyphs.size(), 8u);
}

TEST_F(BMFontLayoutTest, MissingGlyphsAreSkippedWithoutAdvanceAndListed) {
    const auto result = layout(U"A\u00E9V");
    EXPECT_EQ(result.missing, std::vector<char32_t>{U'\u00E9'});
    // No kerning across the gap either: V follows A's full advance.
    EXPECT_EQ(origins(result), (std::vector<Vec2>{{1, 4}, {12, 4}}));
}

TEST_F(BMFontLayoutTest, EmptyTextHasNoSize) {
    const auto result = layout(U"");
    EXPECT_TRUE(result.glyphs.empty());
    EXPECT_EQ(result.size, engine::Size(0, 0));
    EXPECT_EQ(result.lineCount, 0);
}

} // namespace

/*
 * Builds labels from a small bitmap font written to a temporary folder and checks the sprites they
 * make from their text. A label keeps one child sprite per drawn glyph plus hidden spares, so the
 * tests compare the glyph count, the number of children and the number of visible ones separately.
 * Positions follow the font's metrics, and one test draws a frame and reads pixels back to confirm
 * them. Glyph frames belong to the font and are shared by its labels. The font cache and the list
 * of missing assets are shared between tests, so the fixture empties both.
 */
#include "engine/ui/LabelBMFont.h"

#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/MissingAssets.h"
#include "engine/renderer/HeadlessStage.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/TestFont.h"

#include <gtest/gtest.h>

using engine::LabelBMFont;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

class LabelBMFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.ready());
        engine::MissingAssets::clear();
        fnt = testing_support::writeTestFont(dir);
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the cached fonts and their
        // glyph frames are released while the stage still exists.
        engine::BMFontConfiguration::purgeCache();
        engine::MissingAssets::clear();
    }

    // Declared first and therefore destroyed last, after the temporary folder.
    testing_support::HeadlessStage stage;
    testing_support::TempDir dir;
    std::string fnt;
};

TEST_F(LabelBMFontTest, ContentSizeAndGlyphSpritesFollowTheText) {
    RefPtr<LabelBMFont> label = LabelBMFont::create("AV", fnt);
    ASSERT_NE(label, nullptr);
    // A advances 12, the pair kerns by -2 and V advances 11, which makes 21; one line is 20 high.
    EXPECT_EQ(label->getContentSize(), Size(21, 20));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_EQ(label->getGlyphCount(), 2);
    // Positions count from the bottom left of the label. A sits at its x offset of 1, and its y is
    // 20 - 4 - 12 = 4: line height less y offset less glyph height.
    EXPECT_EQ(label->getGlyphSprite(0)->getPosition(), Vec2(1, 4));
    EXPECT_EQ(label->getGlyphSprite(1)->getPosition(), Vec2(10, 4));
    EXPECT_EQ(label->getGlyphSprite(1)->getSpriteFrame()->getRect(), engine::Rect(10, 0, 10, 12));

    // A counter changing value: re-laid out, and shrinking hides the spare sprite instead of dropping it.
    label->setString("A\nAVA");
    // The wider line sets the width: 12 - 2 + 11 + 12 = 33. The first A is on the upper line, so
    // its y is 20 + 4 = 24.
    EXPECT_EQ(label->getContentSize(), Size(33, 40));
    ASSERT_EQ(label->getGlyphCount(), 4);
    EXPECT_EQ(label->getGlyphSprite(0)->getPosition(), Vec2(1, 24));
    label->setString("V");
    EXPECT_EQ(label->getContentSize(), Size(11, 20));
    EXPECT_EQ(label->getGlyphCount(), 1);
    size_t shown = 0;
    for (const auto& child : label->getChildren()) {
        shown += child->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1u);
    EXPECT_EQ(label->getChildrenCount(), 4u);

    label->setString("");
    // Empty text has no line at all, so the height is 0 too and not one line height.
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST_F(LabelBMFontTest, WidthAndAlignmentRelayTheLines) {
    RefPtr<LabelBMFont> label = LabelBMFont::create("AV AV", fnt, 30.0f, engine::TextAlignment::Right);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(30, 40));
    // "AV" is 21 wide in a line of 30, so right alignment moves it by 9, on top of A's own offset
    // of 1.
    EXPECT_EQ(label->getGlyphSprite(0)->getPosition(), Vec2(1 + 9, 24));
    // A width of 0 turns wrapping off. The space that was dropped at the line break counts again:
    // 21 + 5 + 21 = 47.
    label->setWidth(0.0f);
    EXPECT_EQ(label->getContentSize(), Size(47, 20));
}

TEST_F(LabelBMFontTest, ColourTintsTheGlyphsAndOpacityCascades) {
    RefPtr<LabelBMFont> label = LabelBMFont::create("A", fnt);
    ASSERT_NE(label, nullptr);
    label->setColor(engine::Color3B{255, 0, 0});
    // The sprite for V is made after the colour was set, so it has to take the colour from the
    // label when it is created.
    label->setString("AV");
    for (int i = 0; i < label->getGlyphCount(); ++i) {
        EXPECT_EQ(label->getGlyphSprite(i)->getColor(), (engine::Color3B{255, 0, 0}));
    }
    label->setOpacity(128);
    // The sprite's displayed opacity follows the label's, though nothing was set on the sprite
    // itself.
    EXPECT_EQ(label->getGlyphSprite(1)->getDisplayedOpacity(), 128);
}

TEST_F(LabelBMFontTest, MissingGlyphIsSkippedCountedAndRecordedOncePerLetter) {
    // The escape takes exactly four hex digits, so the A after it is a letter of its own. The text
    // is three characters, two of which the font lacks.
    RefPtr<LabelBMFont> label = LabelBMFont::create("\u00C1A\u00C1", fnt);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getGlyphCount(), 1);
    EXPECT_EQ(label->getMissingGlyphCount(), 2);
    // Missing letters take no room: 12 is the advance of A alone.
    EXPECT_EQ(label->getContentSize(), Size(12, 20));
    // Two more misses of the same letter, in a new text. The label counts each occurrence, but the
    // shared list keeps one entry per font and letter.
    label->setString("\u00C1\u00C1V");
    EXPECT_EQ(engine::MissingAssets::list(), std::vector<std::string>{"glyph:" + fnt + ":U+00C1"});
}

// A screen must survive a broken font: the label is there, keeps its text and shows nothing.
TEST_F(LabelBMFontTest, MissingBrokenOrPagelessFontGivesAnEmptyLabel) {
    // Only the description is written here, without the picture it names, so parsing succeeds and
    // loading the page fails. The next font fails earlier, in the parser, and "none.fnt" does not
    // exist at all.
    dir.write("nopage/font.fnt", std::string(testing_support::kTestFontText));
    dir.write("huge/font.fnt", "common lineHeight=20 base=16 pages=1000000000000\n");
    for (const std::string& file : {dir / "none.fnt", dir / "nopage/font.fnt", dir / "huge/font.fnt"}) {
        RefPtr<LabelBMFont> label = LabelBMFont::create("0", file);
        ASSERT_NE(label, nullptr) << file;
        EXPECT_FALSE(label->hasFont());
        EXPECT_EQ(label->getGlyphCount(), 0);
        label->setString("12");
        EXPECT_EQ(label->getString(), "12");
        EXPECT_EQ(label->getContentSize(), Size(0, 0));
    }
    // One entry for each of the three fonts; setting a text on a label without a font adds none.
    EXPECT_EQ(engine::MissingAssets::count(), 3u);
}

TEST_F(LabelBMFontTest, DrawsTheGlyphPicturesInTheLabelColour) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    RefPtr<LabelBMFont> label = LabelBMFont::create("AV", fnt);
    ASSERT_NE(label, nullptr);
    // With the anchor at the bottom left, the label's position is its corner, so glyph boxes are
    // found by plain addition: A starts at (100 + 1, 100 + 4).
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(100, 100));
    label->setColor(engine::Color3B{0, 255, 0});
    scene->addChild(label);
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    engine::Image frame = stage.renderer().readPixels();
    ASSERT_FALSE(frame.isEmpty());
    // Design (x, y) is pixel (x, 1024 - y) on this 768 x 1024 stage.
    auto pixel = [&](float x, float y) {
        return frame.getPixel(static_cast<int>(x), static_cast<int>(1024 - y));
    };
    const engine::Color4B green{0, 255, 0, 255};
    EXPECT_EQ(pixel(106, 110), green); // inside A's box: (101..111) x (104..116)
    EXPECT_EQ(pixel(118, 106), green); // inside V's box: (110..120) x (104..116)
    EXPECT_NE(pixel(125, 110), green); // beyond the pen
    EXPECT_NE(pixel(106, 118), green); // above the glyph tops
}

} // namespace

namespace {

// Counts the sprites on show; the number of children alone would include the hidden spares.
size_t visibleChildren(const LabelBMFont& label) {
    size_t shown = 0;
    for (const auto& child : label.getChildren()) {
        shown += child->isVisible() ? 1 : 0;
    }
    return shown;
}

TEST_F(LabelBMFontTest, ReservedGlyphSpritesAreHiddenUntilATextTakesThem) {
    RefPtr<LabelBMFont> label = LabelBMFont::create("", fnt);
    ASSERT_NE(label, nullptr);
    label->reserveGlyphs(3);
    EXPECT_EQ(label->getChildrenCount(), 3u);
    EXPECT_EQ(visibleChildren(*label), 0u);
    EXPECT_EQ(label->getGlyphCount(), 0);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));

    // Kept to show that the new text takes over this very sprite. Comparing the number of children
    // would not notice one being replaced by another.
    const engine::Node* first = label->getChildren()[0].get();
    label->setString("AV");
    EXPECT_EQ(label->getChildrenCount(), 3u) << "the reserved sprites are used, none added";
    EXPECT_EQ(label->getGlyphSprite(0), first);
    EXPECT_EQ(visibleChildren(*label), 2u);
    EXPECT_EQ(label->getGlyphSprite(1)->getSpriteFrame()->getRect(), engine::Rect(10, 0, 10, 12));
    EXPECT_EQ(label->getGlyphSprite(1)->getPosition(), Vec2(10, 4));

    // Fewer than it has takes nothing away; a longer text than reserved still gets its sprites.
    label->reserveGlyphs(1);
    EXPECT_EQ(label->getChildrenCount(), 3u);
    // Four glyphs but three sprites, so exactly one is added.
    label->setString("AVAV");
    EXPECT_EQ(label->getChildrenCount(), 4u);
    EXPECT_EQ(visibleChildren(*label), 4u);
}

// The frames are the font's, shared by its labels; once the page picture is loaded anew, a new label draws
// from the new picture and an older one keeps to its own.
TEST_F(LabelBMFontTest, LabelsOfAFontShareGlyphFramesOfTheirOwnPagePicture) {
    RefPtr<LabelBMFont> first = LabelBMFont::create("A", fnt);
    RefPtr<LabelBMFont> second = LabelBMFont::create("VA", fnt);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The same letter sits at index 0 in "A" and at index 1 in "VA"; both sprites point to one
    // frame object.
    EXPECT_EQ(first->getGlyphSprite(0)->getSpriteFrame(), second->getGlyphSprite(1)->getSpriteFrame());

    // The first label's sprite still uses this texture after the cache lets it go, so a newly
    // loaded page cannot reuse its address and be mistaken for it.
    engine::Texture2D* oldPage = first->getGlyphSprite(0)->getTexture();
    engine::TextureCache::getInstance()->removeAllTextures();
    RefPtr<LabelBMFont> later = LabelBMFont::create("A", fnt);
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later->getGlyphSprite(0)->getTexture(), oldPage);
    // V needs a second sprite, made after the reload. It must still come from the old page, so
    // that one label does not mix two pictures.
    first->setString("AV");
    EXPECT_EQ(first->getGlyphSprite(0)->getTexture(), oldPage);
    EXPECT_EQ(first->getGlyphSprite(1)->getTexture(), oldPage);
    EXPECT_EQ(later->getGlyphSprite(0)->getSpriteFrame()->getRect(),
              first->getGlyphSprite(0)->getSpriteFrame()->getRect());
}

} // namespace

/*
 * Draws small scenes with the software renderer and checks single pixels of the frame read back.
 * Most tests go through a fixture that runs a scene on the director: they add sprites, step one
 * frame and compare colours at design points. Others create a renderer directly, to check refused
 * configurations, window flags, letterboxing and what is left of a texture once its renderer is
 * gone. The last ones follow the number of cached copies from frame to frame, where the order of
 * the draws decides the count.
 */
#include "engine/renderer/Renderer.h"

#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/renderer/CopyCache.h"
#include "engine/renderer/HeadlessStage.h"
#include "engine/renderer/Image.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

using engine::BlendMode;
using engine::Color4B;
using engine::Director;
using engine::Image;
using engine::LayerColor;
using engine::RefPtr;
using engine::Scene;
using engine::Sprite;
using engine::Vec2;
using testing_support::HeadlessStage;
using testing_support::kBlue;
using testing_support::kGreen;
using testing_support::kRed;
using testing_support::kWhite;

namespace {

// Blending and scaling round to whole channel values, so a few steps either way still count as the
// same colour.
constexpr int kChannelTolerance = 3;

// Alpha is not compared: the 255 in the expected colours is there only to complete them.
void expectColor(const Color4B& actual, const Color4B& expected) {
    EXPECT_NEAR(actual.r, expected.r, kChannelTolerance);
    EXPECT_NEAR(actual.g, expected.g, kChannelTolerance);
    EXPECT_NEAR(actual.b, expected.b, kChannelTolerance);
}

// The stage is as large as the design area, 768 x 1024, so one design point is one pixel. It is
// declared before the scene and so destroyed after it: the fixture lets go of its scene while the
// director and renderer still stand.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // renderer() dereferences its pointer unchecked; a fatal failure here keeps the test body
        // from running without one.
        ASSERT_TRUE(m_stage.ready());
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
    }

    // A frame drawn and read back.
    Image drawFrame() {
        Director::getInstance()->mainLoop(1.0f / 60.0f);
        return m_stage.renderer().readPixels();
    }
    // The pixel showing design point (x, y) when design points are pixels.
    static Color4B at(const Image& image, int x, int y) {
        // Design y grows upwards and image rows grow downwards: in a frame 1024 high, y = 100 is
        // row 923.
        return image.getPixel(x, image.getHeight() - 1 - y);
    }

    // Adds a 40 x 40 sprite centred on `position`, so it reaches 20 points each way. The scene is
    // given it too; the returned reference lets a test change it afterwards.
    RefPtr<Sprite> sprite(Color4B color, Vec2 position, int z) {
        RefPtr<Sprite> s = Sprite::createWithTexture(m_stage.solidTexture(40, 40, color));
        s->setPosition(position);
        m_scene->addChild(s, z);
        return s;
    }

    HeadlessStage m_stage;
    RefPtr<Scene> m_scene;
};

TEST_F(RendererTest, ChildrenDrawInZThenArrivalOrder) {
    // Added first but in front by z.
    sprite(kRed, Vec2(100, 100), 1);
    sprite(kBlue, Vec2(110, 100), 0);
    // Same z: the later one is in front.
    sprite(kBlue, Vec2(300, 100), 0);
    // The two overlap from x = 290 to 320, and the probe at 305 lies inside that strip.
    sprite(kGreen, Vec2(310, 100), 0);
    // Negative z draws behind the parent's own picture.
    RefPtr<LayerColor> back = LayerColor::create(kWhite, 20, 20);
    back->setPosition(500, 100);
    RefPtr<Sprite> front = sprite(kRed, Vec2(510, 110), 0);
    front->removeFromParent();
    back->addChild(front, -1);
    m_scene->addChild(back);

    Image frame = drawFrame();
    expectColor(at(frame, 105, 100), kRed);
    expectColor(at(frame, 305, 100), kGreen);
    expectColor(at(frame, 510, 110), kWhite);
    expectColor(at(frame, 10, 10), Color4B{0, 0, 0, 255});
}

TEST_F(RendererTest, TurnedAndMirroredSpritesShowTheirCornersWhereExpected) {
    struct Case {
        const char* name;
        float rotation;
        bool flipX;
        bool flipY;
        float scaleX;
        // The middle of the green quarter, 10 points from the centre on each axis. Upright, the
        // quarter covers x 180 to 200 and y 200 to 220, which gives (190, 210); the point mirrored
        // through the centre, (210, 190), must be red.
        Vec2 greenCornerAt;
    };
    // The texture is green in its top-left quarter, red elsewhere; the sprite is 40 x 40 centred at (200,
    // 200).
    const Case cases[] = {
        {"upright", 0, false, false, 1, {190, 210}},
        {"turned 90 clockwise", 90, false, false, 1, {210, 210}},
        {"turned 180", 180, false, false, 1, {210, 190}},
        {"flipped in x", 0, true, false, 1, {210, 210}},
        {"flipped in y", 0, false, true, 1, {190, 190}},
        {"negative scale", 0, false, false, -1, {210, 210}},
    };
    RefPtr<Sprite> s = Sprite::createWithTexture(m_stage.quarterTexture(40, 40, kRed, kGreen));
    s->setPosition(200, 200);
    m_scene->addChild(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One sprite serves all the cases, so each sets all four properties; otherwise a flip or
        // turn from the case before would carry over.
        s->setRotation(c.rotation);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        s->setScaleX(c.scaleX);
        Image frame = drawFrame();
        expectColor(at(frame, static_cast<int>(c.greenCornerAt.x), static_cast<int>(c.greenCornerAt.y)),
                    kGreen);
        // The opposite corner is red.
        Vec2 opposite = Vec2(400, 400) - c.greenCornerAt;
        expectColor(at(frame, static_cast<int>(opposite.x), static_cast<int>(opposite.y)), kRed);
    }
}

TEST_F(RendererTest, SkewedSpritesAreDrawnAsGeometry) {
    RefPtr<Sprite> s = sprite(kGreen, Vec2(200, 200), 0);
    s->setSkewX(30);
    Image frame = drawFrame();
    expectColor(at(frame, 200, 200), kGreen);
    // Skewed by 30 degrees, the top edge leans right by tan(30) * 20 ~ 11.5 points at the top.
    expectColor(at(frame, 228, 216), kGreen);
    // At 16 points above the centre the lean is tan(30) * 16, about 9.2, so the row runs from
    // about 189 to 229: 228 is inside and 172 outside. Leaning the other way it would run from
    // about 171 to 211 and both probes would fail.
    expectColor(at(frame, 172, 216), Color4B{0, 0, 0, 255});
    // However it is drawn, a skewed sprite counts as one draw.
    EXPECT_EQ(Director::getInstance()->getDrawCount(), 1u);
}

TEST_F(RendererTest, OpacityAndBlendModesMixWithWhatIsBelow) {
    struct Case {
        const char* name;
        Color4B below;
        Color4B above;
        uint8_t opacity;
        BlendMode blend;
        Color4B expected;
    };
    // Alpha blending gives above * a + below * (1 - a): white at 128 over black is 128. Additive
    // scales only the upper colour before adding it, so 50 + 100 * 128 / 255 is about 100.
    const Case cases[] = {
        {"half opaque white over black", {0, 0, 0, 255}, kWhite, 128, BlendMode::Alpha, {128, 128, 128, 255}},
        {"opaque replaces", kBlue, kRed, 255, BlendMode::Alpha, kRed},
        {"additive adds",
         {50, 50, 50, 255},
         {100, 100, 100, 255},
         255,
         BlendMode::Additive,
         {150, 150, 150, 255}},
        {"additive at half opacity",
         {50, 50, 50, 255},
         {100, 100, 100, 255},
         128,
         BlendMode::Additive,
         {100, 100, 100, 255}},
        {"transparent draws nothing", kBlue, kRed, 0, BlendMode::Alpha, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case probes the same spot, so the sprites of the case before have to go first.
        m_scene->removeAllChildren();
        sprite(c.below, Vec2(200, 200), 0);
        RefPtr<Sprite> top = sprite(c.above, Vec2(200, 200), 1);
        top->setOpacity(c.opacity);
        top->setBlendMode(c.blend);
        expectColor(at(drawFrame(), 200, 200), c.expected);
    }
}

// A frame its sheet marks opaque is copied rather than blended at full opacity. The picture here is in fact
// half transparent, which shows which way it was drawn: copied, its own colour replaces what is below.
TEST_F(RendererTest, FramesMarkedOpaqueAreCopiedOnlyAtFullOpacity) {
    struct Case {
        const char* name;
        bool markedOpaque;
        uint8_t opacity;
        Color4B expected;
    };
    // Red with alpha 128 over blue leaves 128 red and 127 blue. Copied, the red arrives whole.
    // Fading multiplies the two alphas, 128 * 128 / 255 or about 64, which leaves 64 red and 191
    // blue.
    const Case cases[] = {
        {"unmarked frames blend", false, 255, {128, 0, 127, 255}},
        {"marked frames are copied", true, 255, {255, 0, 0, 255}},
        {"marked frames fading blend", true, 128, {64, 0, 191, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_scene->removeAllChildren();
        sprite(kBlue, Vec2(200, 200), 0);
        RefPtr<engine::SpriteFrame> frame = engine::SpriteFrame::create(
            m_stage.solidTexture(40, 40, Color4B{255, 0, 0, 128}), engine::Rect(0, 0, 40, 40));
        frame->setOpaque(c.markedOpaque);
        RefPtr<Sprite> top = Sprite::createWithSpriteFrame(frame);
        top->setPosition(Vec2(200, 200));
        top->setOpacity(c.opacity);
        m_scene->addChild(top, 1);
        expectColor(at(drawFrame(), 200, 200), c.expected);
    }
}

TEST_F(RendererTest, OpacityCascadesIntoDrawingOnlyFromACascadingParent) {
    RefPtr<engine::Node> group = engine::Node::create();
    group->setOpacity(128);
    m_scene->addChild(group);
    RefPtr<Sprite> s = Sprite::createWithTexture(m_stage.solidTexture(40, 40, kWhite));
    s->setPosition(200, 200);
    group->addChild(s);
    expectColor(at(drawFrame(), 200, 200), Color4B{255, 255, 255, 255});
    // Switching the cascade on is enough: the parent's opacity was set earlier and takes effect at
    // the next draw.
    group->setCascadeOpacityEnabled(true);
    expectColor(at(drawFrame(), 200, 200), Color4B{128, 128, 128, 255});
}

// Only the five sprites in the row count; the hidden one and the fully transparent one are skipped
// before they reach the renderer's tally.
TEST_F(RendererTest, DrawCountCountsWhatWasDrawn) {
    for (int i = 0; i < 5; ++i) {
        sprite(kRed, Vec2(50.0f + 50.0f * i, 100), 0);
    }
    sprite(kRed, Vec2(50, 300), 0)->setVisible(false);
    sprite(kRed, Vec2(100, 300), 0)->setOpacity(0);
    drawFrame();
    EXPECT_EQ(Director::getInstance()->getDrawCount(), 5u);
}

TEST_F(RendererTest, AFrameSavedAsPngReadsBackTheSame) {
    sprite(kGreen, Vec2(100, 100), 0);
    // savePng writes what the renderer last drew, so a frame has to be drawn before it.
    drawFrame();
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("orvanta-renderer-test-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(m_stage.renderer().savePng(file.string(), &error)) << error;
    Image loaded = Image::loadFile(file.string());
    // The picture is in memory by now; removing the file before the size checks leaves nothing
    // behind if one of them ends the test.
    std::filesystem::remove(file);
    ASSERT_EQ(loaded.getWidth(), 768);
    ASSERT_EQ(loaded.getHeight(), 1024);
    expectColor(at(loaded, 100, 100), kGreen);
    expectColor(at(loaded, 300, 300), Color4B{0, 0, 0, 255});

    // An image without pixels is refused with a message, although the path itself was writable a
    // moment ago.
    EXPECT_FALSE(Image().savePng(file.string(), &error));
    EXPECT_FALSE(error.empty());
}

// A configuration that cannot work comes back as a null renderer with a message, so a caller has
// to check the pointer before using it.
TEST(RendererSetup, RefusesUnknownRenderersAndBadSizes) {
    struct Case {
        const char* name;
        int width;
        int height;
        const char* renderer;
    };
    const Case cases[] = {{"unknown renderer", 100, 100, "vulkan"}, {"zero width", 0, 100, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RendererConfig config;
        config.width = c.width;
        config.height = c.height;
        config.headless = true;
        config.rendererName = c.renderer;
        std::string error;
        EXPECT_EQ(engine::Renderer::create(config, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// Edges the player may drag are asked of SDL only when wanted; a fixed window stays fixed.
TEST(RendererSetup, AWindowIsResizableOnlyWhenAskedTo) {
    for (bool resizable : {false, true}) {
        SCOPED_TRACE(resizable ? "resizable" : "fixed");
        engine::RendererConfig config;
        config.width = 64;
        config.height = 64;
        config.headless = true;
        config.resizable = resizable;
        auto renderer = engine::Renderer::create(config);
        ASSERT_NE(renderer, nullptr);
        // The flag is a bit mask; comparing it with zero turns it into a bool that can be matched
        // against `resizable`.
        EXPECT_EQ((SDL_GetWindowFlags(renderer->getWindow()) & SDL_WINDOW_RESIZABLE) != 0, resizable);
    }
}

// A window grown past its first size (full screen, a dragged edge) shows the frame scaled up and
// letterboxed: what is read back is the frame as shown there, all of it and nothing beside it.
TEST(RendererSetup, ReadsTheFrameAsShownInALetterboxedWindow) {
    engine::RendererConfig config;
    config.width = 200;
    config.height = 100;
    config.headless = true;
    config.rendererName = "software";
    auto renderer = engine::Renderer::create(config);
    ASSERT_NE(renderer, nullptr);
    SDL_Renderer* sdl = renderer->getSDLRenderer();
    // The scale is the smaller of 200 / 50 and 100 / 50, so the 50 x 50 frame is shown at 100 x
    // 100 with a bar 50 pixels wide on each side.
    ASSERT_EQ(SDL_RenderSetLogicalSize(sdl, 50, 50), 0);
    SDL_SetRenderDrawColor(sdl, 255, 0, 0, 255);
    // Clearing paints the whole window, bars included, while the fill below covers just the
    // logical frame. Red in the result would therefore mean that part of a bar was read.
    SDL_RenderClear(sdl);
    const SDL_Rect frame{0, 0, 50, 50};
    SDL_SetRenderDrawColor(sdl, 0, 255, 0, 255);
    SDL_RenderFillRect(sdl, &frame);

    Image shown = renderer->readPixels();
    ASSERT_EQ(shown.getWidth(), 100);
    ASSERT_EQ(shown.getHeight(), 100);
    // Corners, edges and middle: a region read even one pixel too far to the left or right would
    // bring in red at x = 0 or 99.
    for (int y : {0, 50, 99}) {
        for (int x : {0, 50, 99}) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            expectColor(shown.getPixel(x, y), kGreen);
        }
    }
}

TEST(RendererSetup, TexturesOutliveTheirRendererSafely) {
    // Declared outside the block so that it outlives the stage, whose destructor resets the
    // director and then destroys the renderer.
    RefPtr<engine::Texture2D> texture;
    {
        HeadlessStage stage(64, 64);
        ASSERT_TRUE(stage.ready());
        texture = stage.solidTexture(8, 8, kRed);
        ASSERT_NE(texture->getSDLTexture(), nullptr);
    }
    // SDL frees a renderer's textures along with it, so the handle has to read as null rather than
    // dangle. The size is kept by the texture object and stays valid.
    EXPECT_EQ(texture->getSDLTexture(), nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 8);
    EXPECT_EQ(Director::getInstance()->getRenderer(), nullptr);
}

// On a 720 x 1280 portrait frame the design area is scaled by 1.25 and cropped at the sides: the visible
// part starts 96 points in.
TEST(RendererView, NoBorderFrameShowsTheVisibleRegionFromItsOrigin) {
    // NoBorder takes the larger of 720 / 768 and 1280 / 1024, which is 1.25. The frame then shows
    // 720 / 1.25 = 576 points of the 768, and half of the remaining 192 is cut from each side.
    HeadlessStage stage(720, 1280);
    ASSERT_TRUE(stage.ready());
    RefPtr<Scene> scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    RefPtr<LayerColor> marker = LayerColor::create(kRed, 10, 10);
    // The visible origin, so the marker should land in the bottom-left corner of the frame.
    marker->setPosition(96, 0);
    scene->addChild(marker);
    Director::getInstance()->mainLoop(1.0f / 60.0f);
    Image frame = stage.renderer().readPixels();
    ASSERT_EQ(frame.getWidth(), 720);
    // 10 points are 12.5 pixels.
    expectColor(frame.getPixel(2, 1279 - 2), kRed);
    // Pixel 11 is the last one probed inside and 14 the first outside. The edge at 12.5 falls
    // within pixel 12, whose colour depends on rounding, so it is left alone.
    expectColor(frame.getPixel(11, 1279 - 11), kRed);
    expectColor(frame.getPixel(14, 1279 - 2), Color4B{0, 0, 0, 255});
    expectColor(frame.getPixel(2, 1279 - 14), Color4B{0, 0, 0, 255});
}

// A large opaque frame cut from the middle of its sheet: green where it overlaps the sheet's top-left
// quarter, red elsewhere.
RefPtr<Sprite> largeOpaqueFrame(HeadlessStage& stage) {
    // The green quarter ends at 320 and the cut begins at 200, so 120 x 120 of the 400 x 400 frame
    // is green. The sheet is made here and kept by nobody else, so it lives as long as the
    // returned sprite.
    RefPtr<engine::SpriteFrame> frame = engine::SpriteFrame::create(
        stage.quarterTexture(640, 640, kRed, kGreen), engine::Rect(200, 200, 400, 400));
    frame->setOpaque(true);
    return Sprite::createWithSpriteFrame(frame);
}

TEST_F(RendererTest, PicturesDrawnAtTheSameSizeAgainGoFromACopyShowingTheSamePixels) {
    engine::Renderer& renderer = m_stage.renderer();
    RefPtr<Sprite> big = largeOpaqueFrame(m_stage);
    big->setPosition(Vec2(384, 512));
    m_scene->addChild(big);
    // The points follow the green corner. At half scale the frame covers x 284 to 484 and y 412 to
    // 612, with green left of 344 and above 552; turned clockwise, the green moves to the top
    // right, x > 464 and y > 592.
    const struct Case {
        const char* name;
        float rotation;
        float scale;
        Vec2 green;
        Vec2 red;
        size_t copies;
    } cases[] = {
        // The frame's top-left 120 x 120 is green: centred at (384, 512), that is x < 304, y > 592.
        {"as it is, in the window's format", 0.0f, 1.0f, {300, 600}, {500, 400}, 1},
        {"scaled down", 0.0f, 0.5f, {335, 560}, {420, 480}, 2},
        {"turned, from the first copy", 90.0f, 1.0f, {500, 650}, {300, 400}, 2},
    };
    // `copies` is a running total, so the order of the cases matters: full size makes the first
    // copy, half size the second, and the turn at full size reuses the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        big->setRotation(c.rotation);
        big->setScale(c.scale);
        // Drawn twice: the second sighting of a size makes its copy.
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame == 0 ? "from the sheet" : "from the copy");
            Image image = drawFrame();
            expectColor(at(image, static_cast<int>(c.green.x), static_cast<int>(c.green.y)), kGreen);
            expectColor(at(image, static_cast<int>(c.red.x), static_cast<int>(c.red.y)), kRed);
        }
        EXPECT_EQ(renderer.getCopyCount(), c.copies);
    }
    // Fading, it blends from its sheet as before.
    big->setRotation(0.0f);
    big->setScale(1.0f);
    big->setOpacity(128);
    drawFrame();
    // Red at 128 over the black background. This is its second frame at this opacity, and still no
    // copy is added.
    expectColor(at(drawFrame(), 500, 400), Color4B{128, 0, 0, 255});
    EXPECT_EQ(renderer.getCopyCount(), 2u);
    // The copies go with their sheet.
    m_scene->removeAllChildren();
    // Once off the scene, the sprite is kept alive by this reference alone. Dropping it frees the
    // sheet, and the count falls without another frame being drawn.
    big = nullptr;
    EXPECT_EQ(renderer.getCopyCount(), 0u);
}

TEST_F(RendererTest, ABlendedScaledCopyMixesAsItsSheetDoesAndAChangingSizeTakesNone) {
    engine::Renderer& renderer = m_stage.renderer();
    sprite(kBlue, Vec2(200, 200), 0);
    RefPtr<Sprite> top = Sprite::createWithTexture(m_stage.solidTexture(40, 40, Color4B{255, 0, 0, 128}));
    top->setPosition(Vec2(200, 200));
    top->setScale(2.0f);
    m_scene->addChild(top, 1);
    // The first frame draws from the sheet and the second makes the copy, so the third shows
    // whether the copy blends like its sheet.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        Image image = drawFrame();
        expectColor(at(image, 200, 200), Color4B{128, 0, 127, 255});
        // Scaled twice over, it covers 80 x 80: red over black where the blue one is not.
        expectColor(at(image, 235, 235), Color4B{128, 0, 0, 255});
    }
    // The one copy is that of the scaled sprite: the blue one, small and at its own size, takes
    // none.
    EXPECT_EQ(renderer.getCopyCount(), 1u);

    // `top` still refers to its sprite, so the sheet stays alive and its copy stays counted
    // through the next twenty frames.
    m_scene->removeAllChildren();
    RefPtr<Sprite> shrinking = Sprite::createWithTexture(m_stage.solidTexture(40, 40, kRed));
    shrinking->setPosition(Vec2(300, 300));
    m_scene->addChild(shrinking);
    for (int frame = 0; frame < 20; ++frame) {
        // Goes from 80 points wide to 42 in steps of 2, so no size is drawn twice and the sprite's
        // own 40 is not reached.
        shrinking->setScale(2.0f - frame * 0.05f);
        drawFrame();
    }
    EXPECT_EQ(renderer.getCopyCount(), 1u) << "a size drawn once is not worth a copy";
    // Unused, copies go within their keeping time.
    m_scene->removeAllChildren();
    // With `<=` this draws one frame more than the keeping time. `top` is still held, so the copy
    // goes because of its age and not because its sheet was freed.
    for (int frame = 0; frame <= engine::CopyCache::kKeepFrames; ++frame) {
        drawFrame();
    }
    EXPECT_EQ(renderer.getCopyCount(), 0u);
}

// The red sprite is opaque but small; the large frame is marked opaque but added to what is below,
// which a plain copy could not do.
TEST_F(RendererTest, PicturesAtTheirOwnSizeTakeNoCopyUnlessLargeAndOpaque) {
    sprite(kRed, Vec2(100, 100), 0);
    RefPtr<Sprite> blended = largeOpaqueFrame(m_stage);
    blended->setBlendMode(BlendMode::Additive);
    blended->setPosition(Vec2(384, 512));
    m_scene->addChild(blended);
    drawFrame();
    // The second frame matters: a size is copied at its second sighting, so after one frame the
    // count would be zero in any case.
    drawFrame();
    EXPECT_EQ(m_stage.renderer().getCopyCount(), 0u);
}

} // namespace

/*
 * Checks what a sprite takes from its source, be it a named frame, a picture file, a whole texture
 * or a part of one, and what it keeps when its frame is swapped. The frames come from the HUD
 * sheet, loaded into the shared cache before each test, after a reset. Sources that cannot be
 * found must give a null sprite and an entry in the list of missing assets.
 */
#include "engine/2d/Sprite.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/SpriteSheetFixture.h"
#include "engine/base/Director.h"
#include "engine/renderer/Texture2D.h"

#include <SDL.h>
#include <gtest/gtest.h>

using engine::MissingAssets;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        // Loaded after the reset so that it goes into a fresh cache. A fatal failure here keeps
        // the test body from running.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("HUD/HUD.plist"));
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    testing_support::SpriteSheetFixture m_sheets;
};

TEST_F(SpriteTest, FromAFrameTakesItsSizeAndCentresItsAnchor) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("Boton_00.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getTexture(),
              SpriteFrameCache::getInstance()->getSpriteFrameByName("Boton_00.png")->getTexture());
}

TEST_F(SpriteTest, AMissingFrameGivesNoSprite) {
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("Fantasma.png"));
    EXPECT_FALSE(Sprite::create("HUD/Fantasma.png"));
    EXPECT_EQ(MissingAssets::list(),
              (std::vector<std::string>{"frame:Fantasma.png", "texture:HUD/Fantasma.png"}));
}

TEST_F(SpriteTest, SwappingTheFrameKeepsPlaceAndTransform) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("Boton_00.png");
    sprite->setPosition(100, 200);
    sprite->setScale(2.0f);
    sprite->setRotation(30);
    // The anchor is the middle, so the centre of the 32 x 32 frame lies on the sprite's position
    // whatever the scale and rotation. After the swap to 16 x 8 the centre is (8, 4), and it must
    // map to the same world point.
    Vec2 centre = sprite->convertToWorldSpace(Vec2(16, 16));

    // The new frame must be in the cache first, because setSpriteFrame looks it up by name.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create(sprite->getSpriteFrame()->getTexture(), Rect(0, 0, 16, 8)), "Small.png");
    sprite->setSpriteFrame("Small.png");
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 200));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    Vec2 newCentre = sprite->convertToWorldSpace(Vec2(8, 4));
    EXPECT_NEAR(newCentre.x, centre.x, 1e-3f);
    EXPECT_NEAR(newCentre.y, centre.y, 1e-3f);
    EXPECT_TRUE(
        sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("Small.png").get()));

    // An unknown name leaves the frame shown.
    sprite->setSpriteFrame("Fantasma.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
}

TEST_F(SpriteTest, FromATextureOrAPartOfIt) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithSurface(surface, nullptr);
    // Freed before any sprite is made, so the sizes below must come from the texture itself.
    SDL_FreeSurface(surface);
    ASSERT_TRUE(texture);
    EXPECT_EQ(Sprite::createWithTexture(texture)->getContentSize(), Size(20, 10));
    EXPECT_EQ(Sprite::createWithTexture(texture, Rect(5, 0, 5, 5))->getContentSize(), Size(5, 5));
    // A null texture gives no sprite, while create() without a source gives a real one that has no
    // frame or texture.
    EXPECT_FALSE(Sprite::createWithTexture(nullptr));
    RefPtr<Sprite> empty = Sprite::create();
    EXPECT_EQ(empty->getSpriteFrame(), nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
}

} // namespace

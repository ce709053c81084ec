#include "engine/2d/SpriteFrameCache.h"

#include "engine/2d/SpriteSheetFixture.h"
#include "engine/base/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

#include <gtest/gtest.h>

using engine::MissingAssets;
using engine::Rect;
using engine::RefPtr;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

// No renderer: reading sheets works for logic-only runs too.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }
    static SpriteFrameCache& cache() { return *SpriteFrameCache::getInstance(); }

    testing_support::SpriteSheetFixture m_sheets;
};

TEST_F(SpriteFrameCacheTest, ReadsFramesByNameOverTheAtlasBesideThePlist) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("HUD/HUD.plist"));
    RefPtr<SpriteFrame> frame = cache().getSpriteFrameByName("Boton_01.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getRect(), Rect(32, 0, 32, 32));
    EXPECT_EQ(frame->getOriginalSize(), engine::Size(32, 32));
    // The atlas was found relative to the plist's folder and went into the texture cache under that name.
    EXPECT_EQ(frame->getTexture(), engine::TextureCache::getInstance()->getTextureForKey("HUD/Atlas.png"));
    EXPECT_EQ(frame->getTexture()->getPixelsWide(), 64);
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded("HUD/HUD.plist"));
    EXPECT_EQ(MissingAssets::count(), 0u);
}

TEST_F(SpriteFrameCacheTest, UnreadableSheetsFailAndLeaveTheCacheAsItWas) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("HUD/HUD.plist"));
    for (const char* plist : {"HUD/None.plist", "HUD/Broken.plist", "HUD/NoAtlas.plist"}) {
        SCOPED_TRACE(plist);
        EXPECT_FALSE(cache().addSpriteFramesWithFile(plist));
        EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(plist));
    }
    EXPECT_EQ(cache().getSpriteFrameCount(), 2u);
    EXPECT_FALSE(cache().getSpriteFrameByName("Nada.png"));
}

TEST_F(SpriteFrameCacheTest, AMissingFrameIsNullAndCountedOnce) {
    EXPECT_FALSE(cache().getSpriteFrameByName("Fantasma.png"));
    EXPECT_FALSE(cache().getSpriteFrameByName("Fantasma.png"));
    EXPECT_EQ(MissingAssets::list(), (std::vector<std::string>{"frame:Fantasma.png"}));
}

TEST_F(SpriteFrameCacheTest, RemovingASheetKeepsNamesAnotherSheetRedefined) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("HUD/HUD.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("HUD/Other.plist"));
    // The sheet loaded last wins a shared name.
    EXPECT_EQ(cache().getSpriteFrameByName("Boton_01.png")->getRect(), Rect(40, 8, 16, 16));

    cache().removeSpriteFramesFromFile("HUD/HUD.plist");
    EXPECT_FALSE(cache().getSpriteFrameByName("Boton_00.png"));
    ASSERT_TRUE(cache().getSpriteFrameByName("Boton_01.png"));
    EXPECT_EQ(cache().getSpriteFrameByName("Boton_01.png")->getRect(), Rect(40, 8, 16, 16));
    EXPECT_TRUE(cache().getSpriteFrameByName("Otro.png"));

    cache().removeSpriteFramesFromFile("HUD/Other.plist");
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, ASheetWhoseFramesWereDroppedIsReadAgain) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("HUD/HUD.plist"));
    cache().removeUnusedSpriteFrames();
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("HUD/HUD.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("HUD/HUD.plist"));
    EXPECT_TRUE(cache().getSpriteFrameByName("Boton_00.png"));

    // A frame somebody still shows is not unused.
    RefPtr<SpriteFrame> held = cache().getSpriteFrameByName("Boton_00.png");
    cache().removeUnusedSpriteFrames();
    EXPECT_EQ(cache().getSpriteFrameByName("Boton_00.png").get(), held.get());
}

} // namespace

/*
 * Exercises the shared sprite frame cache through its whole cycle: sheets are loaded from plists,
 * looked up by frame name, held by screens or other holders, and dropped together with their
 * atlas. Each test works on a scratch asset root built by the fixture and then checks up to four
 * views of the same state: frames, hold counts, the atlas in the texture cache and the list of
 * missing assets. Those are reached through singletons, so the Director is reset before and after
 * each test, and the exact counts rely on no frames remaining from an earlier one.
 */
#include "engine/2d/SpriteFrameCache.h"

#include "engine/2d/SpriteSheetFixture.h"
#include "engine/base/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/transitions/TransitionFade.h"

#include <gtest/gtest.h>

#include <string>

using engine::MissingAssets;
using engine::Rect;
using engine::RefPtr;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

// A screen that holds one sheet from its making and releases it when it leaves the stage.
class SheetScene : public engine::Scene {
public:
    // The hold is taken here, before the scene goes on stage, so a replacement screen already
    // holds the sheet while the old one still has its own hold. EXPECT is used because a fatal
    // ASSERT returns without a value and does not compile in a function that returns one.
    static RefPtr<SheetScene> create(const std::string& plist) {
        RefPtr<SheetScene> scene(new SheetScene());
        scene->init();
        EXPECT_TRUE(SpriteFrameCache::getInstance()->holdSpriteFrames(plist, scene.get()));
        return scene;
    }
    // Releases by the scene's own address, the same pointer create() passed as the holder, so only
    // this screen's hold ends and another screen's hold on the same sheet stays.
    void onExit() override {
        engine::Director::releaseResourcesHeldBy(this);
        Scene::onExit();
    }
};

// No renderer: reading sheets works for logic-only runs too.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }
    static SpriteFrameCache& cache() { return *SpriteFrameCache::getInstance(); }

    // As a member it is built before SetUp and destroyed after TearDown, so both resets run while
    // the asset root still points at the scratch folder.
    testing_support::SpriteSheetFixture m_sheets;
};

TEST_F(SpriteFrameCacheTest, ReadsFramesByNameOverTheAtlasBesideThePlist) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("HUD/HUD.plist"));
    RefPtr<SpriteFrame> frame = cache().getSpriteFrameByName("Boton_01.png");
    ASSERT_TRUE(frame);
    // Boton_01 starts at x 32 where Boton_00 starts at 0, so a reader that ignored the position
    // would fail here.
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
    // Three ways to fail: a plist that does not exist, one that breaks off after a key, and a
    // complete one whose atlas picture was never written.
    for (const char* plist : {"HUD/None.plist", "HUD/Broken.plist", "HUD/NoAtlas.plist"}) {
        SCOPED_TRACE(plist);
        EXPECT_FALSE(cache().addSpriteFramesWithFile(plist));
        EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(plist));
    }
    // The two frames are those of HUD.plist, loaded first so that a failed load can be seen
    // neither to add Nada.png nor to drop what was there.
    EXPECT_EQ(cache().getSpriteFrameCount(), 2u);
    EXPECT_FALSE(cache().getSpriteFrameByName("Nada.png"));
}

TEST_F(SpriteFrameCacheTest, AMissingFrameIsNullAndCountedOnce) {
    EXPECT_FALSE(cache().getSpriteFrameByName("Fantasma.png"));
    EXPECT_FALSE(cache().getSpriteFrameByName("Fantasma.png"));
    // Two look-ups of one name leave one entry, and the prefix tells a missing frame from a
    // missing texture or sheet.
    EXPECT_EQ(MissingAssets::list(), (std::vector<std::string>{"frame:Fantasma.png"}));
}

TEST_F(SpriteFrameCacheTest, RemovingASheetKeepsNamesAnotherSheetRedefined) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("HUD/HUD.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("HUD/Other.plist"));
    // The sheet loaded last wins a shared name.
    EXPECT_EQ(cache().getSpriteFrameByName("Boton_01.png")->getRect(), Rect(40, 8, 16, 16));

    // HUD.plist listed both Boton_00 and Boton_01, but the second name now belongs to Other.plist.
    // Dropping every name the removed sheet lists would take away a frame that is still in use.
    cache().removeSpriteFramesFromFile("HUD/HUD.plist");
    EXPECT_FALSE(cache().getSpriteFrameByName("Boton_00.png"));
    ASSERT_TRUE(cache().getSpriteFrameByName("Boton_01.png"));
    EXPECT_EQ(cache().getSpriteFrameByName("Boton_01.png")->getRect(), Rect(40, 8, 16, 16));
    EXPECT_TRUE(cache().getSpriteFrameByName("Otro.png"));

    cache().removeSpriteFramesFromFile("HUD/Other.plist");
    // The sheets give three distinct names, as Boton_01 is shared: the first removal takes one and
    // this one takes the other two, so nothing is left without an owner.
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, ASheetWhoseFramesWereDroppedIsReadAgain) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("HUD/HUD.plist"));
    // Nothing outside the cache refers to the frames here, so both go. The loaded mark must go
    // with them, or a later add could take the sheet as present and leave its names missing.
    cache().removeUnusedSpriteFrames();
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("HUD/HUD.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("HUD/HUD.plist"));
    EXPECT_TRUE(cache().getSpriteFrameByName("Boton_00.png"));

    // A frame somebody still shows is not unused.
    RefPtr<SpriteFrame> held = cache().getSpriteFrameByName("Boton_00.png");
    cache().removeUnusedSpriteFrames();
    // Comparing pointers shows that the very same frame survived, not an equal one read again.
    EXPECT_EQ(cache().getSpriteFrameByName("Boton_00.png").get(), held.get());
}

TEST_F(SpriteFrameCacheTest, AHeldSheetStaysUntilItsLastHolderReleasesIt) {
    // Only the addresses of these integers matter, as the identities of two holders; their values
    // are never used.
    int first = 0;
    int second = 0;
    ASSERT_TRUE(cache().holdSpriteFrames("HUD/HUD.plist", &first));
    ASSERT_TRUE(cache().holdSpriteFrames("HUD/HUD.plist", &second));
    // Holding twice is one hold: a single release lets go.
    ASSERT_TRUE(cache().holdSpriteFrames("HUD/HUD.plist", &first));
    // Three successful calls but two distinct holders, so the count is 2.
    EXPECT_EQ(cache().getHolderCount("HUD/HUD.plist"), 2u);

    cache().releaseSpriteFrames("HUD/HUD.plist", &first);
    for (const char* name : {"Boton_00.png", "Boton_01.png"}) {
        EXPECT_TRUE(cache().getSpriteFrameByName(name)) << name;
    }
    EXPECT_TRUE(engine::TextureCache::getInstance()->getTextureForKey("HUD/Atlas.png"));
    // A release by someone who holds nothing, or holds it no more, changes nothing.
    cache().releaseSpriteFrames("HUD/HUD.plist", &first);
    cache().releaseSpriteFramesHeldBy(&first);
    EXPECT_EQ(cache().getSpriteFrameCount(), 2u);

    // The last hold goes here, by holder and not by sheet name, and the frames, the loaded mark
    // and the atlas must all go with it.
    cache().releaseSpriteFramesHeldBy(&second);
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("HUD/HUD.plist"));
    EXPECT_FALSE(engine::TextureCache::getInstance()->getTextureForKey("HUD/Atlas.png"))
        << "the atlas goes with its sheet";
    // Asking the texture cache for the key of the atlas that is gone, just above, does not count
    // as a missing asset.
    EXPECT_EQ(MissingAssets::count(), 0u);
}

TEST_F(SpriteFrameCacheTest, AHeldSheetOutlivesRemovalAsUnusedAndASheetThatFailsIsNotHeld) {
    int holder = 0;
    ASSERT_TRUE(cache().holdSpriteFrames("HUD/HUD.plist", &holder));
    // No frame is referenced by the test, so without the hold both would be removed as unused, as
    // an unheld sheet's frames are in the test before last.
    cache().removeUnusedSpriteFrames();
    EXPECT_EQ(cache().getSpriteFrameCount(), 2u);
    EXPECT_FALSE(cache().holdSpriteFrames("HUD/NoAtlas.plist", &holder));
    EXPECT_EQ(cache().getHolderCount("HUD/NoAtlas.plist"), 0u);
    // Removing outright drops the holds with the frames.
    cache().removeSpriteFramesFromFile("HUD/HUD.plist");
    EXPECT_EQ(cache().getHolderCount("HUD/HUD.plist"), 0u);
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, AScreenReplacedByOneHoldingTheSameSheetLeavesItsFrames) {
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(SheetScene::create("HUD/HUD.plist"));
    // Created while the first screen is still running, so for a time the sheet has two holders and
    // the first screen's exit cannot drop it.
    RefPtr<SheetScene> next = SheetScene::create("HUD/HUD.plist");
    director->replaceScene(engine::TransitionFade::create(0.5f, next));
    // The fade lasts 0.5 s, about 30 frames of 1/60 s; 60 frames leave room for the scene change
    // around it.
    for (int i = 0; i < 60; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    // Stops the test if the fade has not finished, since the old screen may then still hold the
    // sheet and the checks below would prove nothing.
    ASSERT_EQ(director->getRunningScene(), next.get());
    for (const char* name : {"Boton_00.png", "Boton_01.png"}) {
        EXPECT_TRUE(cache().getSpriteFrameByName(name)) << name;
    }

    // Once the last screen holding it leaves, the sheet goes.
    director->replaceScene(engine::Scene::create());
    director->mainLoop(1.0f / 60.0f);
    // hasSpriteFrame is used because getSpriteFrameByName records a name it cannot find, which
    // would break the count of 0 expected next.
    EXPECT_FALSE(cache().hasSpriteFrame("Boton_00.png"));
    EXPECT_EQ(MissingAssets::count(), 0u);
}

} // namespace

namespace {

// A sheet can claim any rectangle: those not inside the atlas (or not finite) are left out and counted,
// and the rest of the sheet loads.
TEST_F(SpriteFrameCacheTest, FramesOutsideTheAtlasAreLeftOutAndCounted) {
    // The atlas is 64 x 32. Fuera.png runs to 40 + 32 = 72, past the right edge, Negativo.png
    // starts left of it at -1, and Enorme.png is far too wide although its width still fits a
    // 32-bit int.
    m_sheets.write("HUD/Wild.plist", testing_support::SpriteSheetFixture::sheet(
                                         "Atlas.png", {{"Bien.png", 0, 0, 32, 32},
                                                       {"Fuera.png", 40, 0, 32, 32},
                                                       {"Negativo.png", -1, 0, 8, 8},
                                                       {"Enorme.png", 0, 0, 2000000000, 8}}));
    // Here frames is an array and no atlas is named, so the sheet as a whole fails instead of
    // losing single frames.
    m_sheets.write("HUD/NoFrames.plist", "<plist><dict><key>frames</key><array/></dict></plist>");
    ASSERT_TRUE(cache().addSpriteFramesWithFile("HUD/Wild.plist"));
    EXPECT_TRUE(cache().hasSpriteFrame("Bien.png"));
    for (const char* name : {"Fuera.png", "Negativo.png", "Enorme.png"}) {
        EXPECT_FALSE(cache().hasSpriteFrame(name)) << name;
    }
    EXPECT_FALSE(cache().addSpriteFramesWithFile("HUD/NoFrames.plist"));
    // The entries come back sorted by name, not in the order the sheet lists them.
    EXPECT_EQ(MissingAssets::list(),
              (std::vector<std::string>{"frame:Enorme.png", "frame:Fuera.png", "frame:Negativo.png",
                                        "sheet:HUD/NoFrames.plist"}));
}

// A screen's own sheets load side by side and hold as one by one; a later sheet's frames are there at once
// over an atlas that has its size but waits for its pixels; what fails is held by nobody.
TEST_F(SpriteFrameCacheTest, SheetsHeldTogetherOrLaterHoldAsSheetsHeldOneByOne) {
    int screen = 0;
    // One good sheet and two that fail go in together, so the hold counts below show that a
    // failure in the batch does not cost the good sheet its hold.
    cache().holdSpriteFrames({{"HUD/HUD.plist", ""}, {"HUD/NoAtlas.plist", ""}, {"HUD/Broken.plist", ""}},
                             &screen);
    EXPECT_EQ(cache().getHolderCount("HUD/HUD.plist"), 1u);
    EXPECT_EQ(cache().getHolderCount("HUD/NoAtlas.plist"), 0u);
    EXPECT_EQ(cache().getHolderCount("HUD/Broken.plist"), 0u);
    ASSERT_TRUE(cache().getSpriteFrameByName("Boton_01.png"));
    EXPECT_EQ(cache().getSpriteFrameByName("Boton_01.png")->getTexture()->getPixelsWide(), 64);
    // A plist that cannot be read is reported as a sheet, while a readable one with no picture is
    // reported by its atlas, named relative to the plist's folder.
    EXPECT_EQ(MissingAssets::list(),
              (std::vector<std::string>{"sheet:HUD/Broken.plist", "texture:HUD/Missing.png"}));
    cache().releaseSpriteFramesHeldBy(&screen);
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    EXPECT_FALSE(engine::TextureCache::getInstance()->getTextureForKey("HUD/Atlas.png"));

    int overlay = 0;
    ASSERT_TRUE(cache().holdSpriteFramesLater("HUD/Other.plist", &overlay));
    RefPtr<SpriteFrame> frame = cache().getSpriteFrameByName("Otro.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getTexture()->getPixelsWide(), 64) << "sized from the PNG header before it is decoded";
    EXPECT_EQ(cache().getHolderCount("HUD/Other.plist"), 1u);
    // The decodes are waited for and one loop is run before the comparison, so the frame is
    // checked once the late pixels have had their chance to arrive.
    engine::TextureCache::getInstance()->waitForDecodes();
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(cache().getSpriteFrameByName("Otro.png")->getTexture(), frame->getTexture())
        << "the pixels fill the same texture";
    cache().releaseSpriteFramesHeldBy(&overlay);
    // The local frame is still alive here, so the atlas leaves the cache because the hold ended
    // and not because the last frame was destroyed.
    EXPECT_FALSE(engine::TextureCache::getInstance()->getTextureForKey("HUD/Atlas.png"));
    // A missing atlas is known at once, even when the pixels would have been loaded later.
    EXPECT_FALSE(cache().holdSpriteFramesLater("HUD/NoAtlas.plist", &overlay));
    EXPECT_EQ(cache().getHolderCount("HUD/NoAtlas.plist"), 0u);
}

} // namespace

namespace {

// Pictures asked for with a screen's sheets come in the same batch, and only the sheets are held: an atlas
// named among the pictures too is the one texture, and goes with its sheet once nothing else holds it.
TEST_F(SpriteFrameCacheTest, PicturesLoadedWithTheSheetsAreTheCallersToHold) {
    int screen = 0;
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Atlas.png is asked for twice, as the sheet's atlas and as a picture, and must end up as one
    // texture; Missing.png does not exist and must not disturb the rest.
    cache().holdSpriteFrames({{"HUD/HUD.plist", ""}}, &screen, {"HUD/Atlas.png", "HUD/Missing.png"});
    EXPECT_EQ(cache().getHolderCount("HUD/HUD.plist"), 1u);
    ASSERT_TRUE(textures->getTextureForKey("HUD/Atlas.png"));
    EXPECT_EQ(cache().getSpriteFrameByName("Boton_00.png")->getTexture(),
              textures->getTextureForKey("HUD/Atlas.png"));
    EXPECT_EQ(textures->getHeldNames(), std::vector<std::string>{"HUD/Atlas.png"}) << "held for its sheet";
    EXPECT_EQ(MissingAssets::list(), std::vector<std::string>{"texture:HUD/Missing.png"});
    // No HUD.png exists in the scratch root, so this name is built from the given stem without
    // looking for a file.
    EXPECT_EQ(SpriteFrameCache::sheetsNamed({"HUD/HUD"}).front().textureFile, "HUD/HUD.png");
    cache().releaseSpriteFramesHeldBy(&screen);
    EXPECT_TRUE(cache().getHeldNames().empty());
    // Being named among the pictures gave the atlas no hold of its own, so it leaves with the
    // sheet.
    EXPECT_FALSE(textures->getTextureForKey("HUD/Atlas.png"));

    // The same address can serve as holder again, since its earlier holds were all released above.
    cache().holdSpriteFramesLater({{"HUD/HUD.plist", ""}, {"HUD/NoAtlas.plist", ""}}, &screen);
    EXPECT_EQ(cache().getHeldNames(), std::vector<std::string>{"HUD/HUD.plist"});
    cache().releaseSpriteFramesHeldBy(&screen);
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
}

} // namespace

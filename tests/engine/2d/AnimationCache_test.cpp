/*
 * Builds animations from named sprite frames and stores them in the shared AnimationCache. Each
 * test starts from a reset director and a loaded HUD sheet, because frames are looked up by name
 * in SpriteFrameCache. Lookups that fail are recorded in MissingAssets, and the tests compare that
 * record exactly, so the order of failed lookups matters. The second test covers holders, which
 * keep a cached entry alive until the last of them lets go.
 */
#include "engine/2d/AnimationCache.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/SpriteSheetFixture.h"
#include "engine/base/Director.h"

#include <gtest/gtest.h>

using engine::Animation;
using engine::AnimationCache;
using engine::MissingAssets;
using engine::RefPtr;

namespace {

class AnimationCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        // A failure here skips the test body, so no test goes on without its frames.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("HUD/HUD.plist"));
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    testing_support::SpriteSheetFixture m_sheets;
};

TEST_F(AnimationCacheTest, BuildsFromNumberedFramesAndKeepsThemByName) {
    RefPtr<Animation> animation = Animation::create();
    EXPECT_TRUE(animation->addSpriteFrameWithName("Boton_00.png"));
    EXPECT_TRUE(animation->addSpriteFrameWithName("Boton_01.png"));
    EXPECT_FALSE(animation->addSpriteFrameWithName("Boton_02.png"));
    animation->setDelayPerUnit(0.1f);
    EXPECT_EQ(animation->getFrames().size(), 2u);
    // Two frames of 0.1 s each; the refused third adds nothing to the length.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    EXPECT_EQ(MissingAssets::list(), (std::vector<std::string>{"frame:Boton_02.png"}));

    AnimationCache::getInstance()->addAnimation(animation, "boton");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("boton").get(), animation.get());
    RefPtr<Animation> replacement = Animation::createWithSpriteFrames(animation->getFrames(), 0.05f, 3);
    AnimationCache::getInstance()->addAnimation(replacement, "boton");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("boton").get(), replacement.get());
    EXPECT_EQ(replacement->getLoops(), 3u);

    AnimationCache::getInstance()->removeAnimationByName("boton");
    EXPECT_FALSE(AnimationCache::getInstance()->getAnimation("boton"));
    EXPECT_EQ(MissingAssets::list(), (std::vector<std::string>{"frame:Boton_02.png", "animation:boton"}));
}

TEST_F(AnimationCacheTest, AHeldAnimationGoesWithItsLastHolderAndAnUnheldOneStays) {
    AnimationCache* cache = AnimationCache::getInstance();
    RefPtr<Animation> animation = Animation::create();
    ASSERT_TRUE(animation->addSpriteFrameWithName("Boton_00.png"));
    // These two serve as distinct addresses that identify the holders; the test does not use their
    // values.
    int screen = 0;
    int overlay = 0;
    cache->addAnimation(animation, "boton", &screen);
    EXPECT_TRUE(cache->holdAnimation("boton", &overlay));
    // Holding twice counts once: the single release by overlay further down is enough to drop the
    // entry.
    EXPECT_TRUE(cache->holdAnimation("boton", &overlay));
    EXPECT_FALSE(cache->holdAnimation("ninguna", &overlay)) << "nothing to hold";
    cache->addAnimation(animation, "suelta");

    cache->releaseAnimationsHeldBy(&screen);
    EXPECT_TRUE(cache->hasAnimation("boton"));
    cache->releaseAnimation("boton", &overlay);
    EXPECT_FALSE(cache->hasAnimation("boton"));
    cache->releaseAnimation("suelta", &overlay);
    EXPECT_TRUE(cache->hasAnimation("suelta")) << "what nobody holds stays until removed";
    // Neither the refused hold nor hasAnimation on a dropped entry counts as a missing asset,
    // unlike getAnimation in the test above.
    EXPECT_EQ(MissingAssets::count(), 0u);
}

} // namespace

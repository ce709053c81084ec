/*
 * Plays sprite frame animations on a sprite one 1/60 s step at a time and checks which frame is
 * showing, when playback ends and what is left on the sprite afterwards. The fixture builds five
 * animation frames and a separate starting frame. Tests hand an action to the inherited runner,
 * advance it, then turn the sprite's state back into a frame index.
 */
#include "engine/actions/Animate.h"

#include "ActionFixture.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/RepeatForever.h"
#include "engine/renderer/Texture2D.h"

#include <SDL.h>

#include <vector>

namespace engine::testing {
namespace {

constexpr float kFrameDelay = 1.0f / 24.0f;
constexpr int kFrames = 5;

class AnimateTest : public ActionFixture {
protected:
    void SetUp() override {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        RefPtr<Texture2D> texture = Texture2D::createWithSurface(surface, nullptr);
        SDL_FreeSurface(surface);
        // One frame more than the animation uses is made. The last is taken off the list again and
        // becomes the sprite's starting frame, so showing it can't be mistaken for an animation
        // frame. All share one texture and rectangle, so only the frame object tells them apart.
        for (int i = 0; i < kFrames + 1; ++i) {
            frameList.push_back(SpriteFrame::create(texture, Rect(0.0f, 0.0f, 8.0f, 8.0f)));
        }
        original = frameList.back();
        frameList.pop_back();
        sprite = Sprite::createWithSpriteFrame(original);
    }
    // Which animation frame the sprite shows; -1 for the original one.
    int shown() const {
        for (size_t i = 0; i < frameList.size(); ++i) {
            if (sprite->isFrameDisplayed(frameList[i].get())) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::vector<RefPtr<SpriteFrame>> frameList;
    RefPtr<SpriteFrame> original;
    RefPtr<Sprite> sprite;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayOnTheFrameGrid) {
    RefPtr<Animate> animate = Animate::create(Animation::createWithSpriteFrames(frameList, kFrameDelay));
    ASSERT_TRUE(animate);
    EXPECT_FLOAT_EQ(animate->getDuration(), kFrames * kFrameDelay);
    run(animate, sprite.get());
    // At 60 steps a second a 1/24 s frame changes every 2.5 steps.
    const int expected[] = {0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4};
    for (int step = 0; step < 12; ++step) {
        frames(1);
        EXPECT_EQ(shown(), expected[step]) << "step " << step + 1;
    }
    // Five frames of 2.5 steps last 12.5 steps, so the action ends within step 13 and leaves the
    // last frame up.
    EXPECT_EQ(framesUntilDone(sprite.get()), 1);
    EXPECT_EQ(shown(), kFrames - 1);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameOnlyWhenAsked) {
    RefPtr<Animation> restoring = Animation::createWithSpriteFrames(frameList, kFrameDelay);
    restoring->setRestoreOriginalFrame(true);
    run(Animate::create(restoring), sprite.get());
    framesUntilDone(sprite.get());
    EXPECT_EQ(shown(), -1);

    run(Animate::create(restoring), sprite.get());
    // Four steps are 1.6 frame delays, so frame 1 is showing when the action is removed. Restoring
    // must therefore also happen on an early stop, not just at the natural end.
    frames(4);
    manager.removeAllActionsFromTarget(sprite.get());
    EXPECT_EQ(shown(), -1);

    run(Animate::create(Animation::createWithSpriteFrames(frameList, kFrameDelay)), sprite.get());
    framesUntilDone(sprite.get());
    EXPECT_EQ(shown(), kFrames - 1);
}

TEST_F(AnimateTest, LoopsPlayTheFramesAgain) {
    RefPtr<Animate> twice = Animate::create(Animation::createWithSpriteFrames(frameList, 0.1f, 2));
    EXPECT_FLOAT_EQ(twice->getDuration(), 1.0f);
    run(twice, sprite.get());
    // Two passes of 5 * 0.1 s take 60 steps. Step 30 is the seam, where the second pass has just
    // begun with frame 0.
    frames(30);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(framesUntilDone(sprite.get()), 30);

    RefPtr<Animation> endless = Animation::createWithSpriteFrames(frameList, 0.1f, Animation::kRepeatForever);
    run(Animate::create(endless), sprite.get());
    // 630 steps are 10.5 s, or 21 whole passes of 0.5 s, so frame 0 is up again.
    frames(630);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(sprite.get()), 1u);
}

TEST_F(AnimateTest, EmptyOrMissingAnimationGivesNull) {
    EXPECT_FALSE(Animate::create(nullptr));
    EXPECT_FALSE(Animate::create(Animation::create()));
}

TEST_F(AnimateTest, PlainNodeTargetJustLetsTheTimePass) {
    RefPtr<Node> plain = Node::create();
    run(Animate::create(Animation::createWithSpriteFrames(frameList, kFrameDelay)), plain.get());
    // A node without sprite frames still takes the full 12.5 steps, rounded up to 13.
    EXPECT_EQ(framesUntilDone(plain.get()), 13);
}

} // namespace
} // namespace engine::testing

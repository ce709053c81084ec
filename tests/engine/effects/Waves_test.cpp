#include "engine/effects/Waves.h"

#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Director.h"
#include "engine/effects/NodeGrid.h"
#include "engine/renderer/HeadlessStage.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using engine::NodeGrid;
using engine::RefPtr;
using engine::Vec2;
using engine::Waves;

namespace {

// The 160 x 120 picture drawn centred at (300, 420) covers these window pixels from the top left.
constexpr int kPictureLeft = 300 - 80;
constexpr int kPictureTop = 1024 - 420 - 60;

class WavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.ready());
        scene = engine::Scene::create();
        director()->runWithScene(scene);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director()->mainLoop(kFrame);
        }
    }
    // Vertical stripes 8 pixels wide, so any sideways ripple shows.
    RefPtr<engine::Sprite> stripes() {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_RGBA32);
        for (int x = 0; x < 160; x += 8) {
            SDL_Rect band{x, 0, 4, 120};
            SDL_FillRect(surface, &band, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        }
        auto texture = engine::Texture2D::createWithSurface(surface, &stage.renderer());
        SDL_FreeSurface(surface);
        return engine::Sprite::createWithTexture(texture);
    }
    // Pixels of a 200 x 160 window around the picture that differ between two frames.
    static int differingPixels(const engine::Image& a, const engine::Image& b) {
        int count = 0;
        for (int y = 1024 - 500; y < 1024 - 340; ++y) {
            for (int x = 200; x < 400; ++x) {
                const engine::Color4B p = a.getPixel(x, y);
                const engine::Color4B q = b.getPixel(x, y);
                if (std::abs(p.r - q.r) > 8 || std::abs(p.g - q.g) > 8 || std::abs(p.b - q.b) > 8) {
                    ++count;
                }
            }
        }
        return count;
    }
    // Bright pixels in the window differingPixels() looks at.
    static int brightPixels(const engine::Image& image) {
        int count = 0;
        for (int y = 1024 - 500; y < 1024 - 340; ++y) {
            for (int x = 200; x < 400; ++x) {
                count += image.getPixel(x, y).r > 128 ? 1 : 0;
            }
        }
        return count;
    }
    engine::Image drawWithWaves(const RefPtr<engine::Sprite>& picture, float amplitude) {
        picture->setPosition(Vec2(300, 420));
        auto grid = NodeGrid::createWrapping(picture);
        scene->addChild(grid);
        grid->runAction(Waves::create(10.0f, 15, 15, 5, amplitude, true, true));
        frames(20);
        engine::Image image = stage.renderer().readPixels();
        grid->removeFromParent();
        return image;
    }
    engine::Image drawPlain(const RefPtr<engine::Sprite>& picture) {
        picture->setPosition(Vec2(300, 420));
        scene->addChild(picture);
        frames(1);
        engine::Image image = stage.renderer().readPixels();
        picture->removeFromParent();
        return image;
    }

    testing_support::HeadlessStage stage;
    RefPtr<engine::Scene> scene;
};

TEST_F(WavesTest, StillGridShowsThePictureWhereItDrawsWithoutOne) {
    // A white picture with a red top-left quarter: only its edges may differ by a pixel after the round trip
    // through the grid's texture; a capture put in the wrong place would move whole bands.
    const engine::Color4B white{255, 255, 255, 255};
    const engine::Color4B red{255, 0, 0, 255};
    const engine::Image reference =
        drawPlain(engine::Sprite::createWithTexture(stage.quarterTexture(160, 120, white, red)));
    const engine::Image still =
        drawWithWaves(engine::Sprite::createWithTexture(stage.quarterTexture(160, 120, white, red)), 0.0f);
    // The compared window holds 200 x 160 = 32000 pixels, so 300 is just under one percent. The
    // rippling test asks for more than 5000 of the same 32000, which leaves a wide gap between
    // still and bent.
    EXPECT_LT(differingPixels(reference, still), 300);
}

TEST_F(WavesTest, RipplingGridMovesThePictureWithinTheAmplitudeAndKeepsIt) {
    const engine::Image reference = drawPlain(stripes());
    const engine::Image rippled = drawWithWaves(stripes(), 5.0f);
    EXPECT_GT(differingPixels(reference, rippled), 5000);

    // 20 frames in, the wave's phase is near a crest across the picture: row by row its left edge (the first
    // white stripe) has moved sideways by most of the 5-point amplitude and never by more. A picture lost,
    // left where it was or drawn at the wrong place fails here; how the bend varies is the mesh's test below.
    const auto leftEdge = [](const engine::Image& image, int y) {
        for (int x = kPictureLeft - 20; x < kPictureLeft + 40; ++x) {
            if (image.getPixel(x, y).r > 128) {
                return x;
            }
        }
        return -1;
    };
    for (int y = kPictureTop + 10; y < kPictureTop + 110; ++y) {
        const int before = leftEdge(reference, y);
        const int after = leftEdge(rippled, y);
        ASSERT_EQ(before, kPictureLeft) << "row " << y;
        ASSERT_NE(after, -1) << "row " << y;
        EXPECT_GE(std::abs(after - before), 2) << "row " << y;
        EXPECT_LE(std::abs(after - before), 6) << "row " << y;
    }
    // As much of the picture shows as before, give or take the bent edges.
    EXPECT_NEAR(brightPixels(rippled), brightPixels(reference), brightPixels(reference) / 10);
}

TEST_F(WavesTest, EachDirectionMovesItsOwnAxisWithinTheAmplitude) {
    struct Case {
        bool horizontal;
        bool vertical;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        auto grid = NodeGrid::create();
        // The grid has no picture in it: the mesh offsets are read directly, so nothing needs to
        // be visible.
        grid->setContentSize(engine::Size(300, 200));
        scene->addChild(grid);
        grid->runAction(Waves::create(4.0f, 15, 15, 5, 5.0f, c.horizontal, c.vertical));
        float largestX = 0.0f;
        float largestY = 0.0f;
        for (int f = 0; f < 60; ++f) {
            frames(1);
            // The mesh is fetched after the frame has run, because the running action is what
            // gives the node its grid.
            engine::Grid3D* mesh = grid->getGrid();
            ASSERT_NE(mesh, nullptr);
            // Fifteen cells have sixteen vertices along a side, hence the inclusive bound.
            for (int j = 0; j <= 15; ++j) {
                for (int i = 0; i <= 15; ++i) {
                    const Vec2 moved = mesh->getVertex(i, j) - mesh->getOriginalVertex(i, j);
                    // The largest offset over all vertices and frames is kept, as a single frame
                    // may catch the wave near zero. The tolerance of 0.05 below allows for a peak
                    // that falls between two frames.
                    largestX = std::max(largestX, std::abs(moved.x));
                    largestY = std::max(largestY, std::abs(moved.y));
                }
            }
        }
        // Five waves in 4 s: a second holds more than a full period, so the amplitude is reached.
        EXPECT_NEAR(largestX, c.horizontal ? 5.0f : 0.0f, 0.05f);
        EXPECT_NEAR(largestY, c.vertical ? 5.0f : 0.0f, 0.05f);
        grid->removeFromParent();
    }
}

TEST_F(WavesTest, FlatAgainWhenItEndsAndRipplingForEverWhenRepeated) {
    auto once = NodeGrid::create();
    auto always = NodeGrid::create();
    scene->addChild(once);
    scene->addChild(always);
    once->runAction(Waves::create(0.5f, 4, 4, 1, 5.0f, true, true));
    always->runAction(engine::RepeatForever::create(Waves::create(0.5f, 4, 4, 1, 5.0f, true, true)));
    // Ten frames fall inside the half second the action lasts, and the forty that follow go past
    // its end. By then the repeated action is in a later round and must still hold its grid.
    frames(10);
    EXPECT_TRUE(once->isGridActive());
    frames(40);
    EXPECT_FALSE(once->isGridActive());
    EXPECT_TRUE(always->isGridActive());
    EXPECT_EQ(always->getNumberOfRunningActions(), 1u);
    // A repeated action never finishes by itself, so stopping it has to switch the grid off too.
    always->stopAllActions();
    EXPECT_FALSE(always->isGridActive());
}

TEST_F(WavesTest, OnAPlainNodeItOnlyLetsTimePass) {
    auto node = engine::Node::create();
    scene->addChild(node);
    node->runAction(Waves::create(0.5f, 15, 15, 5, 5.0f, true, true));
    frames(31);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // A grid dimension of zero is refused at creation with a null pointer, so callers with
    // computed sizes must check the result.
    EXPECT_EQ(Waves::create(1.0f, 0, 15, 5, 5.0f, true, true), nullptr);
}

} // namespace

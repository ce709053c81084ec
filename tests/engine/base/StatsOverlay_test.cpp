// F3's frame statistics: drawn in the bottom-left corner only while asked for, reading the frame time and
// the scene's own draw calls, which the overlay's rectangles do not add to.
#include "engine/base/StatsOverlay.h"

#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/renderer/HeadlessStage.h"

#include <gtest/gtest.h>

using testing_support::kBlue;

namespace {

// Pixels of the overlay's ink in the frame's bottom-left corner.
int inkIn(const engine::Image& frame) {
    int ink = 0;
    for (int y = frame.getHeight() - 40; y < frame.getHeight(); ++y) {
        for (int x = 0; x < 200; ++x) {
            const engine::Color4B p = frame.getPixel(x, y);
            ink += p.r > 200 && p.g > 200 && p.b < 160;
        }
    }
    return ink;
}

TEST(StatsOverlayTest, TextReadsTheFrameTimeAndTheDraws) {
    EXPECT_EQ(engine::StatsOverlay::text(1.0 / 60.0, 123), "16.7 MS  123 DRAWS");
    EXPECT_EQ(engine::StatsOverlay::text(0.1, 0), "100.0 MS  0 DRAWS");
    EXPECT_EQ(engine::StatsOverlay::text(-1.0, 7), "0.0 MS  7 DRAWS");
}

TEST(StatsOverlayTest, DrawnWhileAskedForWithoutCountingItself) {
    testing_support::HeadlessStage stage(768, 1024);
    ASSERT_TRUE(stage.ready());
    engine::Director* director = engine::Director::getInstance();
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::createWithTexture(stage.solidTexture(100, 100, kBlue));
    sprite->setPosition(engine::Vec2(384, 512));
    scene->addChild(sprite);
    director->runWithScene(scene);

    director->mainLoop(1.0f / 60.0f);
    const unsigned sceneDraws = director->getDrawCount();
    EXPECT_EQ(inkIn(stage.renderer().readPixels()), 0);

    director->setDisplayStats(true);
    director->setStatsFrameTime(1.0 / 60.0);
    director->mainLoop(1.0f / 60.0f);
    EXPECT_GT(inkIn(stage.renderer().readPixels()), 50);
    EXPECT_EQ(director->getDrawCount(), sceneDraws);

    director->setDisplayStats(false);
    director->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(inkIn(stage.renderer().readPixels()), 0);
}

} // namespace

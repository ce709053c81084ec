// The heads-up display's pause and shop buttons on a real play field: when they open their overlay and
// when the field refuses them.
#include "gameplay/PlayField.h"

#include "overlays/GameplayHUDLayer.h"

namespace {

// A drag shorter than the ball's rim: the least power, straight up.
const engine::Vec2 kTiroSuave(0.0f, -10.0f);

} // namespace

class GameplayHUDLayerTest : public PlayField {};

TEST_F(GameplayHUDLayerTest, ButtonsDoNothingWhileAMassiveBlackHoleLossIsPending) {
    struct Case {
        const char* button;
        void (GameplayHUDLayer::*press)();
        unsigned overlay;
    } cases[] = {{"pause", &GameplayHUDLayer::optionPause, GameplayLayer::overlayPause},
                 {"shop", &GameplayHUDLayer::optionShop, GameplayLayer::overlayShop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::UserDefault::getInstance()->openInMemory();
        // The ball's path straight up crosses the hole.
        useLevels({LevelText()
                       .ring(650, 900, 0.5f, true)
                       .marble("marble", 650, 900, "Roja")
                       .marble("marble", 80, 950, "Roja")
                       .blackHole(384, 450, true)});
        start();
        GameplayHUDLayer* hud = scene()->getHudLayer();
        launch(kTiroSuave);
        ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoDesaparecido; }, 600));
        (hud->*c.press)();
        EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
        // The attempt starts again behind the black fade, and the button works again.
        ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoListo; }, 300));
        EXPECT_EQ(layer()->getLanzamientos(), 0);
        (hud->*c.press)();
        EXPECT_EQ(scene()->currentLayer(), c.overlay);
        engine::Director::getInstance()->reset();
    }
}

// The heads-up display's pause and shop buttons on a real play field: when they open their overlay and
// when the field refuses them.
#include "gameplay/PlayField.h"

#include "data/SettingsKeys.h"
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

// A new attempt begins with the score hidden at 0, no hits showing and the supernova count at rest with
// the stored value, whatever was rolling when the attempt ended.
TEST_F(GameplayHUDLayerTest, ARestartMidRollResetsTheDisplay) {
    useLevels({LevelText()
                   .ring(384, 700, 0.5f, true)
                   .marble("marble", 384, 700, "Roja")
                   .ring(150, 850, 0.5f, true)
                   .marble("marble", 150, 850, "Verde")});
    engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kSupernovas, 3);
    start();
    GameplayHUDLayer* hud = scene()->getHudLayer();
    const float restingY = hud->getSupernovasLabel()->getPositionY();
    launch(kTiroSuave);
    knockTo(bolita(0), {384, 950});
    ASSERT_TRUE(stepUntil([&] { return bolita(0)->getEstado() == BolitaAbstracta::estadoTerminada; }, 60));
    ASSERT_EQ(hud->getScoreLabel()->getString(), "50");
    // The score's own roll is over (a restart leaves that one running); the hits still show.
    step(20);
    ASSERT_GT(hud->getHitsLabel()->getNumberOfRunningActions(), 0u);
    // A purchase rolls the supernova count; the attempt ends a few frames into it.
    engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kSupernovas, 8);
    hud->modificarSupernovas();
    step(3);
    ASSERT_NE(hud->getSupernovasLabel()->getPositionY(), restingY);

    layer()->onRestart();
    for (int frames : {0, 30}) {
        SCOPED_TRACE(testing::Message() << frames << " frames on");
        step(frames);
        EXPECT_TRUE(hud->isVisible());
        EXPECT_EQ(hud->getScoreLabel()->getString(), "0");
        EXPECT_EQ(hud->getScoreLabel()->getOpacity(), 0);
        EXPECT_EQ(hud->getHitsLabel()->getOpacity(), 0);
        EXPECT_EQ(hud->getSupernovasLabel()->getString(), "8");
        EXPECT_EQ(hud->getSupernovasLabel()->getOpacity(), 255);
        EXPECT_EQ(hud->getSupernovasLabel()->getPositionY(), restingY);
    }
}

// A damaged or hand-edited store shows the supernovas the game spends from, within 0 and the ceiling.
TEST_F(GameplayHUDLayerTest, StoredSupernovasOutOfRangeShowAsTheGameCountsThem) {
    useLevels({LevelText().ring(384, 700, 0.5f, true).marble("marble", 384, 700, "Roja")});
    const struct Case {
        int stored;
        const char* shown;
    } cases[] = {{-5, "0"}, {2147483000, "999999999"}};
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kSupernovas, c.stored);
        start();
        EXPECT_EQ(scene()->getHudLayer()->getSupernovasLabel()->getString(), c.shown) << c.stored;
        scene()->getHudLayer()->modificarSupernovas();
        step(60);
        EXPECT_EQ(scene()->getHudLayer()->getSupernovasLabel()->getString(), c.shown) << c.stored;
    }
}

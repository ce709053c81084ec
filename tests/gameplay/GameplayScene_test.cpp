// The gameplay scene's layer stack, its door for --start, and the knocked-out counts.
#include "PlayField.h"

#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/base/SceneRegistry.h"
#include "overlays/GameplayFinishLayer.h"
#include "overlays/GameplayHUDLayer.h"

// Drives whole gameplay scenes without drawing and checks the overlay stack, the refusal of bad
// start entries, the saved counts and the release of objects. Tests that play a level write their
// own catalogue with useLevels, then call start, which builds the scene from the catalogue's
// indices and runs frames until the ball is ready. From there they act through the layer and scene
// or move bodies directly. Results show only after step has run the director's loop, so the order
// of calls and steps matters.
class GameplaySceneTest : public PlayField {};

TEST_F(GameplaySceneTest, StartEntryOpensValidLevelsAndRefusesTheRest) {
    // One galaxy with two levels, so the highest valid level index is 1 and the highest valid
    // galaxy index is 0.
    useLevels(
        {LevelText().marble("marble", 100, 100, "Roja"), LevelText().marble("marble", 100, 100, "Roja")});
    // Each entry is galaxy:level:difficulty, counted from zero. 0:2:0 is one past the last level
    // and 0:0:3 one past the last difficulty; a missing field, a trailing colon or a letter is
    // refused too.
    struct Case {
        const char* arguments;
        bool opens;
    } cases[] = {{"0:1:2", true},   {"0:0:0", true},  {"0:2:0", false}, {"1:0:0", false},  {"0:0:3", false},
                 {"-1:0:0", false}, {"0:x:0", false}, {"0:0", false},   {"0:0:0:", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        engine::RefPtr<engine::Scene> opened =
            engine::SceneRegistry::create(std::string("level:") + c.arguments);
        EXPECT_EQ(opened != nullptr, c.opens);
    }
    // Opened again because other entries ran after it in the loop. Its three indices all differ,
    // so a swapped pair would show in the statics, which outlive the temporary scene.
    ASSERT_TRUE(engine::SceneRegistry::create("level:0:1:2"));
    EXPECT_EQ(GameplayLayer::_galaxy, 0);
    EXPECT_EQ(GameplayLayer::_level, 1);
    EXPECT_EQ(GameplayLayer::_difficulty, 2);
}

TEST_F(GameplaySceneTest, StartsOnTheHeadsUpDisplayWithEveryOverlayInItsSlot) {
    useLevels({LevelText().ring(384, 600, 0.5f, true).marble("marble", 384, 600, "Roja")});
    start();
    EXPECT_EQ(scene()->currentLayer(), 0u);
    EXPECT_EQ(scene()->previousLayer(), 0u);
    EXPECT_EQ(scene()->getLayerCount(), 5u);
    EXPECT_EQ(scene()->getLayer(2), static_cast<engine::Layer*>(scene()->getGameplayFinishLayer()));
    EXPECT_EQ(scene()->getLayer(0), static_cast<engine::Layer*>(scene()->getHudLayer()));
    EXPECT_FALSE(scene()->getCortina()->isVisible());
}

TEST_F(GameplaySceneTest, RestartClearsTheCountsSoSavingChangesNothing) {
    useLevels({LevelText().ring(384, 600, 0.5f, true).marble("marble", 384, 600, "Roja")});
    start();
    // Nonzero counts go in first, so the zeros read back below show that the restart emptied them
    // before the save.
    scene()->setCantidadBolitas(1, 2);
    scene()->setCantidadBolones(7, 1);
    scene()->onRestart();
    scene()->saveLootMarbles();
    for (int i = 0; i < GameplayScene::colores; ++i) {
        EXPECT_EQ(storedInt(SettingsKeys::cantidadBolitas(i)), 0);
        EXPECT_EQ(storedInt(SettingsKeys::cantidadBolones(i)), 0);
    }
}

TEST_F(GameplaySceneTest, PauseFreezesTheFieldAndResumeThawsIt) {
    useLevels({LevelText().ring(384, 600, 0.5f, true).marble("marble", 384, 600, "Roja")});
    start();
    launch(engine::Vec2(0.0f, -5.0f));
    step();
    layer()->onPause();
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayPause);
    EXPECT_TRUE(scene()->getCortina()->isVisible());
    // Copied by value: GetPosition returns a reference into the body, which would always equal
    // itself.
    b2Vec2 before = tirito()->getBody()->GetPosition();
    step(30);
    EXPECT_EQ(tirito()->getBody()->GetPosition(), before);
    layer()->onResume();
    step(2);
    // Also proves the ball was in flight, so the frozen check above did not pass on a ball at
    // rest.
    EXPECT_NE(tirito()->getBody()->GetPosition(), before);
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
}

TEST_F(GameplaySceneTest, MarblesNamedInTheFeminineAndDarkMarblesAreCountedUnderTheirColour) {
    useLevels({LevelText()
                   .ring(384, 600, 1.0f, false)
                   .marble("marble", 320, 600, "Blanca")
                   .marble("marble", 384, 600, "Roja")
                   .marble("marble", 448, 600, "Amarilla")
                   .marble("marble", 350, 540, "Naranja")
                   .marble("blackmarble", 418, 540, "Forma1")
                   .marble("bigblackmarble", 384, 670, "")});
    start();
    for (size_t i = 0; i < layer()->getBolitas().size(); ++i) {
        // Spreads the six marbles from x = 100 to x = 600 at y = 900, clear of the ring and of
        // each other. No frame runs inside the loop, so they all leave together.
        knockTo(bolita(i), {100.0f + 100.0f * static_cast<float>(i), 900.0f});
    }
    ASSERT_TRUE(stepUntil([&] { return layer()->getJuegoTerminado(); }, 10));
    // Nothing here calls saveLootMarbles: the end of the game must store the counts by itself.
    step(2);
    // The five small marbles give the five ones. The single big marble appears only among the
    // bolones, at index 5.
    const int bolitas[GameplayScene::colores] = {1, 1, 1, 0, 0, 1, 0, 1};
    for (int i = 0; i < GameplayScene::colores; ++i) {
        EXPECT_EQ(storedInt(SettingsKeys::cantidadBolitas(i)), bolitas[i]) << i;
        EXPECT_EQ(storedInt(SettingsKeys::cantidadBolones(i)), i == 5 ? 1 : 0) << i;
    }
}

// Every object a level makes goes with its scene: the play field, its elements and every overlay, the pause
// and the shop included. The first round fills the caches; later rounds must leave no more objects alive.
TEST_F(GameplaySceneTest, LeavingALevelLeavesNothingOfItAlive) {
    useLevels({LevelText().ring(384, 600, 0.5f, true).marble("marble", 384, 600, "Roja")});
    auto round = [this] {
        start();
        layer()->onPause();
        step(10);
        layer()->onResume();
        step(10);
        layer()->onShop();
        step(10);
        layer()->onResume();
        step(10);
        // The fixture's own reference must go first, or it would keep the old scene alive after
        // the director lets go.
        m_scene = nullptr;
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        step(5);
    };
    round();
    // The empty replacement scene is alive at the end of each round, so it weighs equally in both
    // counts.
    const long afterFirst = engine::Ref::getLiveObjectCount();
    round();
    round();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), afterFirst);
}

// Marbles among black holes: one capture however many holes overlap, and the suction sound of the next
// attempt.
#include "../PlayField.h"

#include "gameplay/elements/AgujeroNegro.h"
#include "support/AudioLog.h"

class BolitaAbstractaTest : public PlayField {};

TEST_F(BolitaAbstractaTest, OverlappingBlackHolesCaptureOnceAndTheNextAttemptsFirstPullIsHeard) {
    // The second hole's centre lies within the first's capture distance; the third's reach covers both.
    // The last marble starts within the first hole's reach and falls in at once.
    useLevels({LevelText()
                   .ring(650, 900, 0.5f, true)
                   .marble("marble", 650, 900, "Roja")
                   .ring(150, 850, 0.5f, true)
                   .marble("marble", 150, 850, "Verde")
                   .marble("marble", 290, 480, "Azul")
                   .blackHole(300, 400, false)
                   .blackHole(302, 400, false)
                   .blackHole(380, 400, false)});
    start();
    ASSERT_EQ(bolita(2)->getEstado(), BolitaAbstracta::estadoTerminada);
    BolitaAbstracta* marble = bolita(1);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->clearLog();
    knockTo(marble, {300, 400});
    ASSERT_TRUE(stepUntil([&] { return marble->getEstado() == BolitaAbstracta::estadoTerminada; }, 10));
    step(30);
    EXPECT_EQ(vecesOido(AgujeroNegro::sonidoDesaparece), 1);
    EXPECT_EQ(vecesOido(AgujeroNegro::sonidoSuccion), 0);

    layer()->onRestart();
    audio->clearLog();
    step(3);
    EXPECT_EQ(bolita(2)->getEstado(), BolitaAbstracta::estadoMoviendose);
    EXPECT_EQ(vecesOido(AgujeroNegro::sonidoSuccion), 1);
}

TEST_F(BolitaAbstractaTest, ARestartDuringTheVanishIntoABlackHoleBringsTheMarbleBackWhole) {
    // Paused a frame after the swallow, so the 0.1 s vanish is still running when the level restarts.
    useLevels({LevelText()
                   .ring(650, 900, 0.5f, true)
                   .marble("marble", 650, 900, "Roja")
                   .ring(150, 850, 0.5f, true)
                   .marble("marble", 150, 850, "Verde")
                   .blackHole(300, 400, false)});
    start();
    BolitaAbstracta* marble = bolita(1);
    knockTo(marble, {300, 400});
    ASSERT_TRUE(stepUntil([&] { return marble->getEstado() == BolitaAbstracta::estadoTerminada; }, 10));
    step();
    layer()->onPause();
    step(10);
    layer()->onRestart();
    step(30);
    EXPECT_NE(marble->getEstado(), BolitaAbstracta::estadoTerminada);
    EXPECT_TRUE(marble->getBody()->IsEnabled());
    EXPECT_TRUE(marble->getSprite()->isVisible());
    EXPECT_EQ(marble->getSprite()->getScaleX(), 1.0f);
    EXPECT_FALSE(layer()->bolitasTerminadas());
}

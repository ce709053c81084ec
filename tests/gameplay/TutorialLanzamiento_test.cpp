// The first level's ghost demonstration on a real play field: its private world, its restart from the
// recorded starts, and its stop at the launch.
#include "PlayField.h"

#include "engine/2d/Sprite.h"
#include "gameplay/TutorialLanzamiento.h"
#include "kestrova/Box2DHelper.h"

using engine::Vec2;

// Runs the ghost demonstration on a started play field and compares its bodies with the real ball
// and marbles they were built from. The demonstration is a child of the layer, so stepping the
// field advances its pictures and its own physics world together. A test begins a round with
// mostrarTutorial, steps some frames and reads the ghosts. At 60 frames a second, 195 frames are
// 3.25 s. Stopping it leaves a state that blocks further rounds until reiniciar clears it.
class TutorialLanzamientoTest : public PlayField {
protected:
    // The first level's layout: four marbles in one ring above the ball.
    void SetUp() override {
        PlayField::SetUp();
        useLevels({LevelText()
                       .tirito(384, 200)
                       .ring(384, 600, 1.0f, false)
                       .marble("marble", 350, 600, "Rojo")
                       .marble("marble", 418, 600, "Azul")
                       .marble("marble", 384, 566, "Verde")
                       .marble("marble", 384, 634, "Amarillo")});
        start();
        // The ghosts are built from the bodies of the running level, so the level must have
        // started first.
        demo = TutorialLanzamiento::crearTutorialLanzamiento(tirito()->getBody(), layer()->getBolitas());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null demonstration.
        ASSERT_TRUE(demo);
        layer()->addChild(demo, 2);
    }

    Vec2 ballPicture() const { return tirito()->getSprite()->getPosition(); }

    engine::RefPtr<TutorialLanzamiento> demo;
};

TEST_F(TutorialLanzamientoTest, GhostBodiesStartOnTheRealOnesInAWorldOfTheirOwn) {
    ASSERT_EQ(demo->getBolitasFantasmaBodies().size(), 4u);
    ASSERT_EQ(demo->getBolitasFantasma().size(), 4u);
    // Different world pointers mean that no contact can arise between a ghost and a real body.
    EXPECT_NE(demo->getMundoFantasma(), layer()->getWorld());
    EXPECT_EQ(demo->getTiritoFantasma()->GetPosition(), tirito()->getBody()->GetPosition());
    EXPECT_FLOAT_EQ(demo->getTiritoFantasma()->GetFixtureList()->GetShape()->m_radius,
                    tirito()->getBody()->GetFixtureList()->GetShape()->m_radius);
    // Ghosts keep the order of the marbles they were made from, so one index names the same marble
    // in both lists.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(demo->getBolitasFantasmaBodies()[i]->GetPosition(), bolita(i)->getBody()->GetPosition())
            << i;
    }
    EXPECT_EQ(demo->getChildByTag(TutorialLanzamiento::tagMano), demo->getMano());
    // The hand is already a child of the node but stays invisible until a round begins.
    EXPECT_EQ(demo->getMano()->getOpacity(), 0);
}

TEST_F(TutorialLanzamientoTest, TheHandPullsBackAndTheGhostBallIsFiredUpThroughTheGhostMarbles) {
    demo->mostrarTutorial(ballPicture());
    // Read after the round has begun and before the first step, so the pull-back is measured from
    // this round's starting place.
    const float handStart = demo->getMano()->getPositionY();
    step(60);
    EXPECT_EQ(demo->getMano()->getOpacity(), TutorialLanzamiento::opacidadFantasma);
    step(120);
    // The pull-back has ended 0.85 of the hand's height lower.
    EXPECT_NEAR(demo->getMano()->getPositionY(), handStart - 0.85f * demo->getMano()->getContentSize().height,
                0.5f);
    // Frame 180 is 3.0 s into the round, before the shot at 3.2 s, so the ghost ball must still be
    // at rest.
    EXPECT_EQ(demo->getTiritoFantasma()->GetLinearVelocity().y, 0.0f);
    // Fired 3.2 s into the round.
    step(15);
    // Frame 195 is 3.25 s, just three frames after the shot at 3.2 s (frame 192).
    const b2Vec2 v = demo->getTiritoFantasma()->GetLinearVelocity();
    EXPECT_GT(v.y, 0.0f);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_GT(demo->getTiritoFantasma()->GetAngularVelocity(), 0.0f);
    EXPECT_GT(demo->getBolitasFantasma()[0]->getOpacity(), 0);
    // The real ball never moved: the ghosts live in their own world.
    step(60);
    EXPECT_EQ(tirito()->getEstado(), Tirito::estadoListo);
    EXPECT_GT(demo->getTirito()->getPositionY(), ballPicture().y + 10.0f);
    // Marble 2 is the green one at (384, 566), straight above the ball at x = 384 and the lowest
    // of the ring, so the upward shot meets it first.
    const b2Vec2 ghostMarble = demo->getBolitasFantasmaBodies()[2]->GetPosition();
    EXPECT_NE(ghostMarble, bolita(2)->getBody()->GetPosition());
}

TEST_F(TutorialLanzamientoTest, EachRoundStartsAgainFromTheRecordedStartsWhateverTheGhostsDid) {
    // Round 0 checks a fresh demonstration; rounds 1 and 2 check that ghosts which have moved are
    // put back.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        demo->mostrarTutorial(ballPicture());
        // Compared before any step, so the restart itself has to restore position, speed and angle
        // at once.
        EXPECT_EQ(demo->getTiritoFantasma()->GetPosition(), tirito()->getBody()->GetPosition());
        EXPECT_EQ(demo->getTiritoFantasma()->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
        EXPECT_EQ(demo->getTiritoFantasma()->GetAngle(), 0.0f);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(demo->getBolitasFantasmaBodies()[i]->GetPosition(),
                      bolita(i)->getBody()->GetPosition());
        }
        // Ten seconds on, when the play field starts the next round, the ghosts have moved.
        step(600);
        // Without real movement here, the next round's checks would pass even if nothing were
        // restored.
        EXPECT_NE(demo->getTiritoFantasma()->GetPosition(), tirito()->getBody()->GetPosition());
    }
}

TEST_F(TutorialLanzamientoTest, StoppedAtTheLaunchItIgnoresRepeatsUntilTheNextAttempt) {
    demo->mostrarTutorial(ballPicture());
    // At 1.5 s the hand is showing and the ghost ball has not been fired, so the stop falls in the
    // middle of the pull-back phase.
    step(90);
    ASSERT_GT(demo->getMano()->getOpacity(), 0);
    demo->detenerTutorial();
    EXPECT_TRUE(demo->getDetener());
    step(15);
    EXPECT_EQ(demo->getMano()->getOpacity(), 0);
    demo->mostrarTutorial(ballPicture());
    // Five seconds go past the 3.2 s shot, so a round wrongly begun by the ignored request would
    // have had time to fire.
    step(300);
    EXPECT_EQ(demo->getMano()->getOpacity(), 0);
    EXPECT_EQ(demo->getTirito()->getOpacity(), 0);

    // Clears the stop; the test then asks for the new round itself.
    demo->reiniciar();
    EXPECT_FALSE(demo->getDetener());
    demo->mostrarTutorial(ballPicture());
    step(60);
    EXPECT_GT(demo->getMano()->getOpacity(), 0);
}

TEST_F(TutorialLanzamientoTest, PausingThePlayFieldFreezesTheDemonstrationAndItsWorld) {
    demo->mostrarTutorial(ballPicture());
    // At 4 s the ghost ball has been in flight for 0.8 s, so a world still running would change
    // its position.
    step(240);
    layer()->onPause();
    const b2Vec2 held = demo->getTiritoFantasma()->GetPosition();
    const uint8_t opacity = demo->getTirito()->getOpacity();
    step(60);
    EXPECT_EQ(demo->getTiritoFantasma()->GetPosition(), held);
    EXPECT_EQ(demo->getTirito()->getOpacity(), opacity);
    layer()->onResume();
    step(2);
    EXPECT_NE(demo->getTiritoFantasma()->GetPosition(), held);
}

TEST_F(TutorialLanzamientoTest, AFirstLevelWithAnotherMarbleCountGetsAGhostForEachMarble) {
    std::vector<engine::RefPtr<BolitaAbstracta>> two(layer()->getBolitas().begin(),
                                                     layer()->getBolitas().begin() + 2);
    engine::RefPtr<TutorialLanzamiento> small =
        TutorialLanzamiento::crearTutorialLanzamiento(tirito()->getBody(), two);
    ASSERT_TRUE(small);
    // The fixture's own demonstration stays on the layer too, but no round is ever begun on it
    // here.
    layer()->addChild(small, 2);
    EXPECT_EQ(small->getBolitasFantasma().size(), 2u);
    small->mostrarTutorial(ballPicture());
    step(300);
    EXPECT_EQ(small->getBolitasFantasma()[1]->getPosition(),
              Kestrova::Box2DHelper::toPixels(small->getBolitasFantasmaBodies()[1]->GetPosition()));
}

// The black hole's pull: the acceleration law and the shrinking of the body's picture.
#include "../PlayField.h"

#include "gameplay/elements/AgujeroNegro.h"

// Places a marble's picture at set distances from a plain and a stronger black hole, and checks
// the acceleration returned and the scale left on the picture. No frames are stepped between
// cases.
class AgujeroNegroTest : public PlayField {};

TEST_F(AgujeroNegroTest, PullFallsLinearlyFromTheCentreToTheRimAndShrinksThePicture) {
    useLevels({LevelText()
                   .ring(650, 900, 0.5f, true)
                   .marble("marble", 650, 900, "Roja")
                   .blackHole(300, 500, false)
                   .blackHole(500, 300, true)});
    start();
    BolitaAbstracta* marble = bolita(0);
    // For hole 0 the pull is 400 - 3.5 * distance up to 100 points: at 50 that gives 225, with the
    // scale halfway between 0.5 and 1. From there outwards it stays at 50 and full size.
    struct Case {
        size_t hole;
        float distance;
        float acceleration;
        float scale;
    } cases[] = {{0, 0.0f, 400.0f, 0.5f},  {0, 50.0f, 225.0f, 0.75f}, {0, 100.0f, 50.0f, 1.0f},
                 {0, 120.0f, 50.0f, 1.0f}, {1, 0.0f, 600.0f, 0.5f},   {1, 130.0f, 50.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hole " << c.hole << " at " << c.distance);
        AgujeroNegro* hole = layer()->getAgujerosNegros()[c.hole].get();
        // Only the picture is moved, not the body, since the distance is measured from the
        // picture.
        marble->getSprite()->setPosition(hole->getCentro()->getPosition() + engine::Vec2(c.distance, 0.0f));
        // This call also sets the picture's scale, so it must come before the scale is checked.
        EXPECT_FLOAT_EQ(hole->getAceleracion(marble), c.acceleration);
        EXPECT_FLOAT_EQ(marble->getSprite()->getScaleX(), c.scale);
    }
}

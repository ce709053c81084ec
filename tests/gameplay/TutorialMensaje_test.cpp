// The single tutorial picture: shown on request or after its delay, once per attempt, and hidden again.
#include "PlayField.h"

#include "engine/2d/Sprite.h"
#include "gameplay/TutorialMensaje.h"

using engine::Vec2;

// Follows the opacity of one tutorial picture through requests, launches and resets on a started
// play field. Each test makes its own node with a delay and a duration in seconds and adds it to
// the layer, so stepping the field runs its fades. A delay of zero makes a picture that waits for
// mostrarTutorial, while a positive delay makes one that shows by itself.
class TutorialMensajeTest : public PlayField {
protected:
    void SetUp() override {
        PlayField::SetUp();
        useLevels({LevelText().ring(384, 600, 0.5f, true).marble("marble", 384, 600, "Rojo")});
        start();
    }

    engine::RefPtr<TutorialMensaje> crear(float retardo, float duracion) {
        engine::RefPtr<TutorialMensaje> node = TutorialMensaje::crearTutorialMensaje(
            "TutorialScene_BeCareful.png", Vec2(384.0f, 840.0f), Vec2(0.5f, 0.5f), retardo, duracion);
        // An ASSERT cannot be used here, since it returns without a value and this method returns
        // the node.
        EXPECT_TRUE(node);
        if (node) {
            layer()->addChild(node, 2);
        }
        return node;
    }

    // The fade acts on the sprite inside the node, so the opacity is read there.
    static uint8_t opacity(const engine::RefPtr<TutorialMensaje>& node) {
        return node->getSprite()->getOpacity();
    }
};

TEST_F(TutorialMensajeTest, TheWarningShowsOnRequestStaysAndFadesAtTheLaunch) {
    engine::RefPtr<TutorialMensaje> warning = crear(0.0f, 100.0f);
    EXPECT_EQ(warning->getSprite()->getPosition(), Vec2(384.0f, 840.0f));
    step(120);
    EXPECT_EQ(opacity(warning), 0);
    warning->mostrarTutorial();
    step(50);
    EXPECT_EQ(opacity(warning), 255);
    // Ten seconds is far within the 100 s duration, so only the launch can hide the warning here.
    step(600);
    EXPECT_EQ(opacity(warning), 255);
    warning->detenerTutorial();
    step(50);
    EXPECT_EQ(opacity(warning), 0);
}

TEST_F(TutorialMensajeTest, TheWarningShowsAgainAfterALostAttempt) {
    engine::RefPtr<TutorialMensaje> warning = crear(0.0f, 100.0f);
    warning->mostrarTutorial();
    step(50);
    // A second request in the same attempt changes nothing.
    warning->mostrarTutorial();
    EXPECT_TRUE(warning->getMostrado());
    warning->reiniciar();
    // Checked without a step: the reset hides the picture at once rather than by a fade.
    EXPECT_EQ(opacity(warning), 0);
    EXPECT_FALSE(warning->getMostrado());
    warning->mostrarTutorial();
    step(50);
    EXPECT_EQ(opacity(warning), 255);
}

TEST_F(TutorialMensajeTest, ADelayedPictureShowsByItselfFadesAfterItsDurationAndIgnoresTheLaunch) {
    // With a 1 s delay and a 2 s duration, frame 55 (0.92 s) is still hidden, frame 110 (1.83 s)
    // is showing, frame 130 (2.17 s) is full in spite of the launch, and frame 280 (4.67 s) is
    // hidden again.
    engine::RefPtr<TutorialMensaje> hint = crear(1.0f, 2.0f);
    step(55);
    EXPECT_EQ(opacity(hint), 0);
    step(55);
    EXPECT_GT(opacity(hint), 0);
    hint->detenerTutorial();
    step(20);
    EXPECT_EQ(opacity(hint), 255);
    step(150);
    EXPECT_EQ(opacity(hint), 0);
    // A reset schedules it once more, and only once.
    hint->reiniciar();
    hint->reiniciar();
    step(110);
    EXPECT_GT(opacity(hint), 0);
    EXPECT_EQ(hint->getNumberOfRunningActions(), 0u);
}

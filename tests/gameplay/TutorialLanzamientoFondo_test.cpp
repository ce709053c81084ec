// The demonstration's aiming visuals and its message on a real play field, beside the ghost hand they follow.
#include "PlayField.h"

#include "engine/2d/Sprite.h"
#include "engine/actions/Speed.h"
#include "gameplay/TutorialLanzamiento.h"
#include "gameplay/TutorialLanzamientoFondo.h"

using engine::Vec2;

class TutorialLanzamientoFondoTest : public PlayField {
protected:
    // 5 s into the attempt the layer's own first round (from 0.5 s to 4.4 s) is over and its repeat is
    // 5.5 s away: a round started then runs alone.
    static constexpr int kFramesRondaPropia = 300;

    // The first level with the arrow's sway set to `amplitude`, once the layer's own first round is over.
    void build(float amplitude) {
        useLevels({LevelText()
                       .tirito(384, 200)
                       .ring(384, 600, 1.0f, false)
                       .marble("marble", 350, 600, "Rojo")
                       .marble("marble", 418, 600, "Azul")
                       .marble("marble", 384, 566, "Verde")
                       .marble("marble", 384, 634, "Amarillo")});
        start();
        layer()->setAmplitudLanzamiento(amplitude);
        demo = layer()->getTutorialLanzamiento();
        fondo = layer()->getTutorialLanzamientoFondo();
        ASSERT_TRUE(demo && fondo);
        step(kFramesRondaPropia - kFramesHastaListo);
    }

    void show() {
        const Vec2 at = tirito()->getSprite()->getPosition();
        fondo->mostrarTutorial(at);
        demo->mostrarTutorial(at);
    }

    float spinRate() const {
        auto* spin = dynamic_cast<engine::Speed*>(
            fondo->getAura()->getActionByTag(TutorialLanzamientoFondo::tagGiroAura));
        return spin ? spin->getSpeed() : -1.0f;
    }

    engine::RefPtr<TutorialLanzamiento> demo;
    engine::RefPtr<TutorialLanzamientoFondo> fondo;
};

TEST_F(TutorialLanzamientoFondoTest, ChildrenInDrawingOrderAllTransparentAndTheAuraStill) {
    build(0.0f);
    // The play field's node shows its message at the first ring.
    EXPECT_EQ(fondo->getPuntoTroya(), Vec2(384.0f, 600.0f));
    fondo = TutorialLanzamientoFondo::crearTutorialLanzamientoFondo(Vec2(100.0f, 700.0f));
    ASSERT_TRUE(fondo);
    EXPECT_EQ(fondo->getPuntoTroya(), Vec2(100.0f, 700.0f));
    const auto& children = fondo->getChildren();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0].get(), fondo->getAura());
    EXPECT_EQ(children[1].get(), fondo->getLineaGuia());
    EXPECT_EQ(children[2].get(), fondo->getIndicador());
    EXPECT_EQ(children[3].get(), fondo->getMensajeTroya());
    for (const auto& child : children) {
        EXPECT_EQ(child->getOpacity(), 0);
    }
    EXPECT_EQ(spinRate(), 0.0f);
}

TEST_F(TutorialLanzamientoFondoTest, TheGuideLineShowsOnlyWhereTheRealAimHasOne) {
    // The sway of easy, normal and hard.
    struct Case {
        float amplitude;
        bool line;
    } cases[] = {{0.0f, false}, {15.0f, true}, {30.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amplitude);
        engine::UserDefault::getInstance()->openInMemory();
        build(c.amplitude);
        show();
        step(70);
        EXPECT_GT(fondo->getIndicador()->getOpacity(), 0);
        EXPECT_EQ(fondo->getLineaGuia()->getOpacity() > 0, c.line);
        engine::Director::getInstance()->reset();
    }
}

TEST_F(TutorialLanzamientoFondoTest, TheArrowPointsAgainstTheDragAndTheAuraSpinsUpAsItGrows) {
    build(0.0f);
    show();
    // Mid pull-back (2.2 s into the round): the hand drags straight down, so the arrow points straight up.
    step(132);
    EXPECT_NEAR(fondo->getIndicador()->getRotation(), 0.0f, 0.01f);
    EXPECT_GT(spinRate(), 0.0f);
    EXPECT_LE(spinRate(), TutorialLanzamientoFondo::velocidadGiroMaxima);
    // Grown to full size, full speed.
    step(30);
    EXPECT_NEAR(fondo->getAura()->getScaleX(), TutorialLanzamientoFondo::escalaAuraFinal, 1e-3f);
    EXPECT_NEAR(spinRate(), TutorialLanzamientoFondo::velocidadGiroMaxima, 1e-3f);
}

TEST_F(TutorialLanzamientoFondoTest, OnHardTheArrowSwaysOnceTheDragPassesTheRim) {
    // The hard level's sway.
    build(30.0f);
    show();
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        step();
        float off = fondo->getIndicador()->getRotation() - fondo->getLineaGuia()->getRotation();
        lowest = std::min(lowest, off);
        highest = std::max(highest, off);
    }
    // Frames 1.0 s to 2.0 s: the pull-back is under way.
    step(60);
    for (int i = 0; i < 60; ++i) {
        step();
        float off = fondo->getIndicador()->getRotation() - fondo->getLineaGuia()->getRotation();
        lowest = std::min(lowest, off);
        highest = std::max(highest, off);
    }
    EXPECT_LT(lowest, -1.0f);
    EXPECT_GT(highest, 1.0f);
    EXPECT_GE(lowest, -layer()->getAmplitudLanzamiento() - 1e-3f);
    EXPECT_LE(highest, layer()->getAmplitudLanzamiento() + 1e-3f);
}

TEST_F(TutorialLanzamientoFondoTest, TheMessageShowsAtEachAttemptAndStaysUntilTheLaunch) {
    build(0.0f);
    fondo->reiniciar();
    EXPECT_TRUE(fondo->getMensajeMostrado());
    step(24);
    EXPECT_EQ(fondo->getMensajeTroya()->getOpacity(), 0);
    step(60);
    EXPECT_EQ(fondo->getMensajeTroya()->getOpacity(), 255);
    // Stopping the aiming visuals leaves the message; the launch fades it.
    fondo->detenerTutorial();
    step(20);
    EXPECT_EQ(fondo->getMensajeTroya()->getOpacity(), 255);
    fondo->detenerMensajeTutorial();
    step(30);
    EXPECT_EQ(fondo->getMensajeTroya()->getOpacity(), 0);
    // A shown message is not shown twice in one attempt; the next attempt shows it again.
    fondo->mostrarMensaje(fondo->getPuntoTroya());
    step(90);
    EXPECT_EQ(fondo->getMensajeTroya()->getOpacity(), 0);
    fondo->reiniciar();
    step(90);
    EXPECT_EQ(fondo->getMensajeTroya()->getOpacity(), 255);
}

TEST_F(TutorialLanzamientoFondoTest, StoppedVisualsFadeAndIgnoreRepeatsUntilReset) {
    build(15.0f);
    show();
    step(90);
    ASSERT_GT(fondo->getAura()->getOpacity(), 0);
    fondo->detenerTutorial();
    EXPECT_EQ(spinRate(), 0.0f);
    step(15);
    EXPECT_EQ(fondo->getAura()->getOpacity(), 0);
    EXPECT_EQ(fondo->getIndicador()->getOpacity(), 0);
    fondo->mostrarTutorial(tirito()->getSprite()->getPosition());
    step(90);
    EXPECT_EQ(fondo->getAura()->getOpacity(), 0);
    fondo->reiniciar();
    EXPECT_FALSE(fondo->getDetenido());
    show();
    step(90);
    EXPECT_GT(fondo->getAura()->getOpacity(), 0);
}

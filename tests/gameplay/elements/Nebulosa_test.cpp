// A nebula told to vanish stays vanished, whatever fade was under way, resets do not pile up fades, and it
// hides what lies under it only while it shows in full. The nebula stands beside the play field, on its
// scene, where nothing judges it but the test.
#include "../PlayField.h"
#include "gameplay/elements/Nebulosa.h"

// Each test gets a running one-marble level with a nebula added to the scene by hand, so the tests
// drive its state directly through cambiarEstado and reiniciar. Stepping frames then lets the
// sprite's actions run, and opacity, action count or oculta shows the result.
class NebulosaTest : public PlayField {
protected:
    void SetUp() override {
        PlayField::SetUp();
        useLevels({LevelText().ring(384, 650, 1.0f, false).marble("marble", 384, 650, "Roja")});
        start();
        m_nebula = Nebulosa::create(engine::Vec2(150.0f, 400.0f), 1.0f);
        ASSERT_TRUE(m_nebula);
        m_scene->addChild(m_nebula);
    }
    Nebulosa* nebula() const { return m_nebula.get(); }

    // Holds a reference of its own besides the scene's.
    engine::RefPtr<Nebulosa> m_nebula;
};

TEST_F(NebulosaTest, VanishingDuringTheFadeInAfterCreationOrAResetStaysVanished) {
    struct Case {
        const char* when;
        bool reset;
    };
    // Both cases share one nebula, so the second reset starts from the vanished state the first
    // left.
    for (const Case& c : {Case{"after creation", false}, Case{"after a reset", true}}) {
        SCOPED_TRACE(c.when);
        if (c.reset) {
            nebula()->reiniciar();
        }
        step(30);
        // Proves the nebula had begun to show, so the zero below comes from vanishing.
        ASSERT_GT(nebula()->getSprite()->getOpacity(), 0);
        nebula()->cambiarEstado(2);
        // Longer than the 130 frames a reset gets below to reach 255, so a surviving fade-in would
        // show.
        step(180);
        EXPECT_EQ(nebula()->getSprite()->getOpacity(), 0);
        EXPECT_EQ(nebula()->getEstado(), Nebulosa::estadoDesaparecida);
    }
}

TEST_F(NebulosaTest, AResetSoonAfterVanishingFadesBackInFully) {
    nebula()->cambiarEstado(2);
    step(6);
    nebula()->reiniciar();
    step(130);
    EXPECT_EQ(nebula()->getSprite()->getOpacity(), 255);
}

TEST_F(NebulosaTest, ResetsInARowLeaveTheSameAnimationsAsOne) {
    nebula()->reiniciar();
    // The baseline follows one reset, and no frame runs before the recount, so no action can
    // finish in between.
    size_t once = nebula()->getSprite()->getNumberOfRunningActions();
    for (int i = 0; i < 5; ++i) {
        nebula()->reiniciar();
    }
    EXPECT_EQ(nebula()->getSprite()->getNumberOfRunningActions(), once);
}

TEST_F(NebulosaTest, HidesWhatLiesUnderItOnlyWhileItShowsInFull) {
    const engine::Vec2 centre(150.0f, 400.0f);
    const engine::Vec2 edge = centre + engine::Vec2(nebula()->alcance() - 1.0f, 0.0f);
    const engine::Vec2 outside = centre + engine::Vec2(nebula()->alcance() + 1.0f, 0.0f);
    // No frame is stepped in this test: oculta must answer from the state at once, without waiting
    // for a fade.
    EXPECT_TRUE(nebula()->oculta(centre));
    EXPECT_TRUE(nebula()->oculta(edge));
    EXPECT_FALSE(nebula()->oculta(outside));
    nebula()->cambiarEstado(1);
    EXPECT_FALSE(nebula()->oculta(centre)) << "dimmed, it lets the eye through";
    nebula()->cambiarEstado(0);
    EXPECT_TRUE(nebula()->oculta(centre));
    nebula()->cambiarEstado(2);
    EXPECT_FALSE(nebula()->oculta(centre)) << "gone, it hides nothing";
    nebula()->reiniciar();
    EXPECT_TRUE(nebula()->oculta(centre)) << "a new attempt brings it back";
}

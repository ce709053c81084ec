// The logo transition on a real scene, headless: its fixed timeline, where it leads on a first run and on a
// replayed intro, what it stores, and marbles that never leave the edge box around the visible area.
#include "scenes/PantallaPrueba.h"

#include "data/Level.h"
#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "gameplay/GameplayScene.h"
#include "kestrova/Box2DHelper.h"
#include "scenes/BolitaTransition.h"
#include "scenes/OptionsScene.h"
#include "scenes/TransitionScene.h"
#include "support/PantallaVigilada.h"

#include <box2d/box2d.h>

using engine::Rect;

namespace {

// Opens the transition scene and steps it frame by frame, checking it at chosen points of its
// timeline. Each test first sets the stored values, the gameplay statics or the screen size it
// needs, then calls abrir(), which shows the scene and spends one frame, and reads the scene's
// layer through transition(). What the change led to is read from the entering scene, Level and
// GameplayLayer. Frame counts are seconds times 60, so they hold only while one step is a sixtieth
// of a second.
constexpr int kFramesPorSegundo = 60;
// The scene change is due at 15 s.
constexpr int kFramesCambio = static_cast<int>(TransitionScene::esperaCambio * kFramesPorSegundo);

} // namespace

class TransitionSceneTest : public PantallaPrueba {
protected:
    // Whatever the scene depends on, such as a stored flag or the screen size, must be set before
    // this call. Its one step counts towards the timeline: step(n) after it leaves the scene at
    // frame n + 1.
    void abrir() {
        correr(TransitionScene::scene());
        step();
    }

    // The cast is unchecked and relies on the layer being the first child of m_scene. It does not
    // go through the running scene, which is an engine::TransitionScene once the change has begun.
    TransitionScene* transition() const {
        return static_cast<TransitionScene*>(m_scene->getChildren().front().get());
    }

    // Every marble's circle inside the edge box.
    void comprobarBolitasDentro(const char* momento) const {
        const Rect caja = transition()->getPerimetro();
        // Box2D holds radius and position in metres and the edge box is in points, so both are
        // converted before they are compared.
        const float ratio = Kestrova::Box2DHelper::pixelsToMeterRatio();
        for (const auto& bolita : transition()->getMarbles()) {
            b2Body* body = bolita->getBody();
            // Reads the first fixture only, which gives the marble's radius as long as that
            // fixture is its circle.
            const float r = body->GetFixtureList()->GetShape()->m_radius * ratio;
            const engine::Vec2 p = Kestrova::Box2DHelper::toPixels(body->GetPosition());
            // Box2D keeps a contact's skin of a few hundredths of a point.
            constexpr float kPiel = 1.0f;
            // With a radius of 20 and a left edge at -40, a centre at -20.5 passes (-40.5 is
            // within kPiel) and one at -21.5 fails.
            EXPECT_GE(p.x - r, caja.getMinX() - kPiel) << momento;
            EXPECT_LE(p.x + r, caja.getMaxX() + kPiel) << momento;
            EXPECT_GE(p.y - r, caja.getMinY() - kPiel) << momento;
            EXPECT_LE(p.y + r, caja.getMaxY() + kPiel) << momento;
        }
    }
};

TEST_F(TransitionSceneTest, AFirstRunUnlocksTheFirstLevelAndOpensItAtFifteenSeconds) {
    // None of the three starts at zero, so the zeros expected after the change show that the scene
    // wrote them.
    GameplayLayer::_galaxy = 2;
    GameplayLayer::_level = 7;
    GameplayLayer::_difficulty = 1;
    abrir();
    // 13 s is 780 frames: 777 here and the one in abrir() make 778, two short of the black-out.
    step(static_cast<int>(TransitionScene::esperaNegro * kFramesPorSegundo) - 3);
    EXPECT_EQ(transition()->getBlackLayer()->getOpacity(), 0) << "the black-out starts at 13 s";
    // 900 - 780 = 120 more frames reach frame 898, two short of the change.
    step(kFramesCambio - static_cast<int>(TransitionScene::esperaNegro * kFramesPorSegundo));
    EXPECT_FALSE(enTransicion()) << "nothing leaves before 15 s";
    EXPECT_EQ(Level::sharedLevel()->getNivelesDesbloqueados(0, 0), 0);
    EXPECT_GT(transition()->getBlackLayer()->getOpacity(), 200) << "the black-out is almost complete";

    // Frame 903 is past the change. The assertion after it also guards the static_cast, which
    // needs a transition on stage.
    step(5);
    ASSERT_TRUE(enTransicion());
    EXPECT_FLOAT_EQ(static_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene())
                        ->getDuration(),
                    TransitionScene::duracionTransicion);
    auto* juego = dynamic_cast<GameplayScene*>(escenaEntrante()->getChildren().front().get());
    ASSERT_NE(juego, nullptr) << "the first level opens";
    EXPECT_EQ(GameplayLayer::_galaxy, 0);
    EXPECT_EQ(GameplayLayer::_level, 0);
    EXPECT_EQ(GameplayLayer::_difficulty, 0);
    EXPECT_EQ(Level::sharedLevel()->getNivelesDesbloqueados(0, 0), 1);

    // Once only: the scene goes on until the fade ends, and opens nothing more.
    engine::Scene* entrante = escenaEntrante();
    transition()->cambiarEscena();
    step();
    EXPECT_EQ(escenaEntrante(), entrante);
}

TEST_F(TransitionSceneTest, AFirstRunNeverLowersAStoredUnlockCount) {
    // The test above shows a first run storing 1 here; stored blindly, that would turn 7 into 1.
    Level::sharedLevel()->setNivelesDesbloqueados(0, 0, 7);
    abrir();
    // Calls the change directly, so the 15 s timeline need not be stepped through.
    transition()->cambiarEscena();
    step();
    EXPECT_EQ(Level::sharedLevel()->getNivelesDesbloqueados(0, 0), 7);
    ASSERT_TRUE(enTransicion());
    EXPECT_NE(dynamic_cast<GameplayScene*>(escenaEntrante()->getChildren().front().get()), nullptr);
}

TEST_F(TransitionSceneTest, AReplayedIntroReturnsToTheOptionsAndStoresNothing) {
    // Must exist before the options screen is built: es() compares with the class noted by the
    // watched factory and answers false until it has built one.
    PantallaVigilada opciones(TransitionScene::destinoOpciones);
    store()->setBoolForKey(SettingsKeys::kIsPlayed, true);
    Level::sharedLevel()->setNivelesDesbloqueados(0, 0, 4);
    GameplayLayer::_galaxy = 1;
    GameplayLayer::_level = 3;
    abrir();
    // With the frame in abrir() this is frame 903, the same point the first-run test reaches.
    step(kFramesCambio + 2);
    ASSERT_TRUE(enTransicion());
    EXPECT_TRUE(opciones.es(escenaEntrante()));
    EXPECT_EQ(Level::sharedLevel()->getNivelesDesbloqueados(0, 0), 4);
    EXPECT_EQ(Level::sharedLevel()->getNivelesDesbloqueados(0, 1), 0);
    EXPECT_EQ(GameplayLayer::_galaxy, 1);
    EXPECT_EQ(GameplayLayer::_level, 3);
}

TEST_F(TransitionSceneTest, TheLogoAndRingsFadeInAfterFourSecondsAndTheRingsTurnApart) {
    abrir();
    TransitionScene* t = transition();
    EXPECT_EQ(t->getMarbles().size(), static_cast<size_t>(TransitionScene::cantidadBolitas));
    EXPECT_EQ(t->getLogo()->getPosition(), Kestrova::ScaleHelper::visibleOutterboxCenter());
    // 235 frames and the one in abrir() make 236, about 3.93 s, just before the fades.
    step(4 * kFramesPorSegundo - 5);
    EXPECT_EQ(t->getLogo()->getOpacity(), 0);
    EXPECT_EQ(t->getBigCircle()->getOpacity(), 0);
    // Now at frame 416, about 6.93 s: the logo's fade is complete and the big ring's is not, so
    // the two must not be expected to end together.
    step(3 * kFramesPorSegundo);
    EXPECT_EQ(t->getLogo()->getOpacity(), 255);
    EXPECT_GT(t->getBigCircle()->getOpacity(), 0);
    EXPECT_LT(t->getBigCircle()->getOpacity(), 255);
    EXPECT_GT(t->getBigCircle()->getRotation(), 0.0f);
    EXPECT_LT(t->getSmallCircle()->getRotation(), 0.0f);
    // The marbles have faded to their translucent end.
    for (const auto& bolita : t->getMarbles()) {
        EXPECT_EQ(bolita->getSprite()->getOpacity(), BolitaTransition::opacidadFinal);
    }
}

TEST_F(TransitionSceneTest, MarblesPartlyOutsideTheVisibleBoxStayInsideTheEdgeBox) {
    const struct Case {
        float ancho, alto;
    } pantallas[] = {{768.0f, 1024.0f}, {720.0f, 1280.0f}, {1200.0f, 1280.0f}};
    for (const Case& c : pantallas) {
        SCOPED_TRACE(testing::Message() << c.ancho << "x" << c.alto);
        pantalla(c.ancho, c.alto);
        abrir();
        const Rect visible = Kestrova::ScaleHelper::visibleOutterBox();
        const Rect caja = transition()->getPerimetro();
        // The right-hand margin is the reference; the other three sides must match it, so the edge
        // box surrounds the visible one evenly.
        const float margen = caja.getMaxX() - visible.getMaxX();
        EXPECT_GT(margen, 0.0f);
        EXPECT_FLOAT_EQ(visible.getMinX() - caja.getMinX(), margen);
        EXPECT_FLOAT_EQ(visible.getMinY() - caja.getMinY(), margen);
        EXPECT_FLOAT_EQ(caja.getMaxY() - visible.getMaxY(), margen);
        // Every marble starts on the screen, and some straddle its edges after a while; none gets away.
        for (const auto& bolita : transition()->getMarbles()) {
            const engine::Vec2 p = Kestrova::Box2DHelper::toPixels(bolita->getBody()->GetPosition());
            EXPECT_TRUE(visible.containsPoint(p) || p.x == visible.getMaxX() || p.y == visible.getMaxY());
        }
        // One marble put half across the screen's corner, moving outwards.
        b2Body* fuera = transition()->getMarbles().front()->getBody();
        // The body's centre goes exactly on the corner, so part of the circle starts outside the
        // visible box but within the margin.
        fuera->SetTransform(Kestrova::Box2DHelper::toMeters(visible.origin), 0.0f);
        fuera->SetLinearVelocity(b2Vec2(-10.0f, -10.0f));
        // 600 frames with a check at every 30th, from 0 to 570, make twenty checks.
        for (int i = 0; i < 10 * kFramesPorSegundo; ++i) {
            step();
            if (i % 30 == 0) {
                comprobarBolitasDentro("while drifting");
            }
        }
        engine::Director::getInstance()->reset();
    }
}

TEST_F(TransitionSceneTest, TheLogoAndItsRingsFitTheScreenIn34And916) {
    const struct Case { float ancho, alto; } pantallas[] = {{768.0f, 1024.0f}, {720.0f, 1280.0f}};
    for (const Case& c : pantallas) {
        SCOPED_TRACE(testing::Message() << c.ancho << "x" << c.alto);
        pantalla(c.ancho, c.alto);
        abrir();
        // The layer is scaled so that the visible outer box is what the screen shows.
        const Rect visible = Kestrova::ScaleHelper::visibleOutterBox();
        // Only the width is compared. The boxes are read after a single frame, while both sprites
        // are still transparent, which does not affect their size.
        for (engine::Sprite* s : {transition()->getLogo(), transition()->getBigCircle()}) {
            const Rect caja = s->boundingBox();
            EXPECT_GE(caja.getMinX(), visible.getMinX());
            EXPECT_LE(caja.getMaxX(), visible.getMaxX());
        }
        engine::Director::getInstance()->reset();
    }
}

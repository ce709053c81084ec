// The headphones notice on a real scene, headless: 8 s or the first tap, one leave only, black to the menu
// for a returning player and white to the intro on a first run.
#include "scenes/PantallaPrueba.h"

#include "data/SettingsKeys.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/transitions/TransitionFade.h"
#include "scenes/AudifonoScene.h"
#include "scenes/MenuScene.h"

using namespace tienda_prueba;

namespace {

// Frames for the whole leave: cover fade, wait and scene transition, in seconds, at 60 frames
// each. The cast drops any fraction of a frame, and the 5 extra frames make up for that and for
// actions that start a frame late.
constexpr int kFramesSalidaAudifono =
    static_cast<int>(
        (AudifonoScene::fundidoSalida + AudifonoScene::esperaTransicion + AudifonoScene::duracionTransicion) *
        60) +
    5;

} // namespace

// Tests open the notice with abrir, inspect it through aviso and touch it through the real
// dispatcher, then step frames until the leave is over.
class AudifonoSceneTest : public PantallaPrueba {
protected:
    // The played flag is stored before the scene is built and decides the way out: true leads to
    // black and the menu, false to white and the intro.
    void abrir(bool jugado) {
        store()->setBoolForKey(SettingsKeys::kIsPlayed, jugado);
        correr(AudifonoScene::scene());
    }

    // Reads the first child of m_scene, the scene the test opened, and not of whatever is running
    // now. The cast is unchecked, so the notice must stay the first child.
    AudifonoScene* aviso() const { return static_cast<AudifonoScene*>(m_scene->getChildren().front().get()); }

    // The tap goes to whichever screen is listening, so it can also be used after the notice has
    // gone. The helpers flip y, so 900 becomes 124 in the view.
    static void tocarPantalla() {
        presionar({100.0f, 900.0f});
        soltar({100.0f, 900.0f});
    }
};

TEST_F(AudifonoSceneTest, ATapHalfASecondInLeadsOnOnceAndNeitherASecondTapNorTheTimerChangeAnything) {
    abrir(true);
    step(30);
    EXPECT_FALSE(aviso()->getLeavingNotice());
    tocarPantalla();
    EXPECT_TRUE(aviso()->getLeavingNotice());
    step(3);
    EXPECT_GT(aviso()->getBlackLayer()->getOpacity(), 0);
    EXPECT_EQ(aviso()->getWhiteLayer()->getOpacity(), 0);
    tocarPantalla();
    // These frames come on top of the 3 already stepped, which lands inside the transition, while
    // the fade itself is the running scene.
    step(static_cast<int>((AudifonoScene::fundidoSalida + AudifonoScene::esperaTransicion) * 60));
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor(), engine::Color3B::black());
    EXPECT_FLOAT_EQ(fade->getDuration(), AudifonoScene::duracionTransicion);
    // Kept to show later that the scene reached is the very one this fade brought in, and that no
    // second leave replaced it.
    engine::Scene* llegada = fade->getInScene();
    step(kFramesSalidaAudifono);
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), llegada);
    EXPECT_NE(pantallaActual<MenuScene>(), nullptr);
    // Past the notice's 8 s nothing else happens.
    tocarPantalla();
    step(9 * 60);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), llegada);
}

TEST_F(AudifonoSceneTest, UntouchedTheNoticeLeadsOnAfterEightSeconds) {
    abrir(true);
    // With a wait of 8 s this is 478 frames, just short of the limit; the 3 that follow make 481,
    // just past it.
    step(static_cast<int>(AudifonoScene::espera * 60) - 2);
    EXPECT_FALSE(aviso()->getLeavingNotice());
    step(3);
    EXPECT_TRUE(aviso()->getLeavingNotice());
    // A tap after the timer has fired must not disturb the leave under way.
    tocarPantalla();
    step(kFramesSalidaAudifono);
    EXPECT_NE(pantallaActual<MenuScene>(), nullptr);
}

TEST_F(AudifonoSceneTest, AFirstRunFadesToWhiteAndOnToTheIntro) {
    PantallaVigilada intro(AudifonoScene::intro);
    abrir(false);
    step(30);
    tocarPantalla();
    step(3);
    EXPECT_GT(aviso()->getWhiteLayer()->getOpacity(), 0);
    EXPECT_EQ(aviso()->getBlackLayer()->getOpacity(), 0);
    step(static_cast<int>((AudifonoScene::fundidoSalida + AudifonoScene::esperaTransicion) * 60));
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor(), engine::Color3B::white());
    step(kFramesSalidaAudifono);
    // The intro is recognised by the watcher's count of requests; the menu must not appear on this
    // path.
    EXPECT_EQ(pantallaActual<MenuScene>(), nullptr);
    EXPECT_EQ(intro.pedidas(), 1);
}

// When the menu cannot be built the notice does not stay covered: it uncovers itself and waits again, and
// the next tap, once the menu can be built, leads on.
TEST_F(AudifonoSceneTest, WhenTheMenuRefusesTheNoticeUncoversAndATapLaterLeadsOn) {
    PantallaVigilada menu(AudifonoScene::menu);
    menu.rechazar(true);
    abrir(true);
    step(30);
    tocarPantalla();
    // Long enough for a complete leave, so the notice still running below means the menu was
    // refused, not that the wait was unfinished.
    step(kFramesSalidaAudifono);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_scene.get());
    EXPECT_EQ(aviso()->getBlackLayer()->getOpacity(), 0);
    EXPECT_FALSE(aviso()->getLeavingNotice());
    menu.rechazar(false);
    tocarPantalla();
    step(kFramesSalidaAudifono);
    EXPECT_NE(pantallaActual<MenuScene>(), nullptr);
}

TEST_F(AudifonoSceneTest, TheHeadphonesAndTheirTextAreCentredTogetherInTheDevicesLanguage) {
    for (const char* lengua : {engine::Device::kEnglish, engine::Device::kSpanish}) {
        engine::Device::setLanguage(lengua);
        // Each language starts from a reset director and a newly set screen, and the language is
        // chosen before the notice is built because its text picture depends on it.
        engine::Director::getInstance()->reset();
        pantalla(768.0f, 1024.0f);
        abrir(true);
        const bool espanol = std::string(lengua) == engine::Device::kSpanish;
        engine::Sprite* texto = aviso()->getTexto();
        EXPECT_EQ(texto->getName(), espanol ? "AudifonosTextoEspanol.png" : "AudifonosTexto.png");
        const engine::Rect arriba = aviso()->getAudifonos()->boundingBox();
        const engine::Rect abajo = texto->boundingBox();
        EXPECT_FLOAT_EQ(arriba.getMinY(), abajo.getMaxY()) << lengua;
        // The two pictures touch, and the middle of the pair, not of either one, falls on 512,
        // half the screen's height of 1024.
        EXPECT_FLOAT_EQ(0.5f * (arriba.getMaxY() + abajo.getMinY()), 512.0f) << lengua;
    }
}

TEST_F(AudifonoSceneTest, LeavingReleasesTheSplashSheet) {
    abrir(true);
    // Shows that the frame was loaded at first; without this, its absence after the leave would
    // prove nothing.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("Audifonos.png"));
    tocarPantalla();
    step(kFramesSalidaAudifono + 5);
    ASSERT_NE(pantallaActual<MenuScene>(), nullptr);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("Audifonos.png"));
    // Releasing the splash sheet must not empty the whole cache, since this other frame has to
    // remain.
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("Universo1.png"));
}

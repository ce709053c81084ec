// The intro on a real scene, headless: its timeline, the lesson that takes the ball only from 22 s and
// whose demonstrations stop for good at the first touch, the effects volume ramp and what restores it,
// the ending 6.5 s after the release, and the skip of a returning player, which is exclusive with the
// ending.
#include "scenes/PantallaPrueba.h"

#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "kestrova/Box2DHelper.h"
#include "kestrova/VisibleRect.h"
#include "overlays/Salidas.h"
#include "scenes/CitaOrvanta.h"
#include "scenes/OrvantaScene.h"
#include "scenes/TiritoOrvanta.h"
#include "scenes/TransitionScene.h"
#include "scenes/TutorialFondoOrvanta.h"
#include "scenes/TutorialOrvanta.h"
#include "support/AudioLog.h"
#include "support/PantallaVigilada.h"

#include <box2d/box2d.h>
#include <cmath>
#include <functional>
#include <limits>

using engine::AudioEngine;
using engine::AudioEvent;
using engine::Vec2;

namespace {

constexpr float kVolumen = 0.8f;

// Whether a node named `name` is anywhere under `node`.
bool tieneNombre(const engine::Node* node, const std::string& name) {
    if (node->getName() == name) {
        return true;
    }
    for (const auto& child : node->getChildren()) {
        if (tieneNombre(child.get(), name)) {
            return true;
        }
    }
    return false;
}

} // namespace

class OrvantaSceneTest : public PantallaPrueba {
protected:
    void SetUp() override {
        PantallaPrueba::SetUp();
        menu = std::make_unique<PantallaVigilada>(Salidas::kMenu);
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        menu.reset();
        PantallaPrueba::TearDown();
    }

    // A fresh intro for a first run or for a returning player, the effects playing at the stored volume.
    void abrir(bool jugado) {
        store()->setBoolForKey(SettingsKeys::kIsPlayed, jugado);
        store()->setFloatForKey(SettingsKeys::kSoundVolume, kVolumen);
        audio()->setEffectsVolume(kVolumen);
        correr(OrvantaScene::scene());
        m_intro = static_cast<OrvantaScene*>(m_scene->getChildren().front().get());
        frames = 0;
    }

    // Steps until `t` seconds have passed since the intro was built.
    void hasta(float t) {
        const int objetivo = static_cast<int>(std::lround(t * 60.0f));
        while (frames < objetivo) {
            step();
            ++frames;
        }
    }
    void pasar(float segundos) { hasta(static_cast<float>(frames) / 60.0f + segundos); }

    OrvantaScene* intro() const { return m_intro; }
    TiritoOrvanta* bola() const { return intro()->getIntroBall(); }

    // The ball's picture where the screen shows it, in design points.
    Vec2 enPantalla(const Vec2& enContenido) const {
        return enContenido + intro()->getContentNode()->getPosition();
    }
    Vec2 bolaEnPantalla() const { return enPantalla(bola()->getSprite()->getPosition()); }

    // Presses on the ball and drags by `drag` in a few moves, holding it there.
    void apuntar(const Vec2& drag) {
        press(bolaEnPantalla());
        // The drag is measured from where the ball rests, not from its tremble.
        const Vec2 desde = enPantalla(bola()->getStartPosition());
        for (int i = 1; i <= 4; ++i) {
            move(desde + drag * (static_cast<float>(i) / 4.0f));
            step();
            ++frames;
        }
    }
    void soltar() { release(bolaEnPantalla()); }

    void tocarSkip() {
        const Vec2 p = intro()->getSkipItem()->getPosition();
        press(p);
        release(p);
    }

    bool enTransicionA(const std::function<bool(engine::Scene*)>& es) const {
        return enTransicion() && es(escenaEntrante());
    }
    static bool esTransicionLogo(engine::Scene* scene) {
        return scene && !scene->getChildren().empty() &&
               dynamic_cast<TransitionScene*>(scene->getChildren().front().get()) != nullptr;
    }

    std::unique_ptr<PantallaVigilada> menu;
    OrvantaScene* m_intro = nullptr;
    int frames = 0;
};

TEST_F(OrvantaSceneTest, TheQuoteIsAbsorbedAtFifteenSecondsAndThePictureRisesByTwentyTwo) {
    abrir(false);
    CitaOrvanta* cita = intro()->getQuote();
    hasta(2.9f);
    EXPECT_EQ(cita->getSprite()->getOpacity(), 0);
    hasta(4.9f);
    EXPECT_EQ(cita->getAutorCita()->getOpacity(), 0);
    hasta(5.5f);
    EXPECT_EQ(cita->getSprite()->getOpacity(), 255);
    hasta(8.0f);
    EXPECT_EQ(cita->getAutorCita()->getOpacity(), 255);
    hasta(15.9f);
    EXPECT_EQ(cita->getMateriaOscura()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(cita->getMateriaOscura()->getScale(), 0.0f);
    hasta(16.5f);
    EXPECT_EQ(cita->getSprite()->getOpacity(), 0);
    EXPECT_GT(cita->getMateriaOscura()->getScale(), 0.0f);
    hasta(17.1f);
    EXPECT_FLOAT_EQ(cita->getMateriaOscura()->getScale(), 1.0f) << "fully grown at 17 s";
    EXPECT_EQ(intro()->getContentNode()->getPosition(), Vec2(0.0f, 0.0f));
    hasta(21.9f);
    EXPECT_FALSE(intro()->getAimingAllowed());
    hasta(22.1f);
    EXPECT_TRUE(intro()->getAimingAllowed());
    EXPECT_EQ(intro()->getContentNode()->getPosition(), Vec2(0.0f, 256.0f));
    // The ball, half under the bottom edge at first, now shows in the middle of the screen's width.
    EXPECT_FLOAT_EQ(bola()->getStartPosition().x, 384.0f);
    EXPECT_GT(bolaEnPantalla().y, 0.0f);
    EXPECT_EQ(vecesEnElLog(AudioEvent::Kind::MusicPlay, OrvantaScene::musicaIntro), 1);
}

TEST_F(OrvantaSceneTest, ATouchOnTheBallBefore22SecondsIsRefused) {
    abrir(false);
    hasta(21.5f);
    const Vec2 p = bolaEnPantalla();
    press(p);
    move(p + Vec2(0.0f, -100.0f));
    release(p + Vec2(0.0f, -100.0f));
    step();
    EXPECT_EQ(bola()->getEstado(), TiritoOrvanta::estadoEsperando);
    EXPECT_FALSE(bola()->getPullOn());

    hasta(22.5f);
    // A release with no aim does nothing either.
    release(bolaEnPantalla());
    EXPECT_EQ(bola()->getEstado(), TiritoOrvanta::estadoEsperando);
    // A touch beside the ball is not taken.
    press(bolaEnPantalla() + Vec2(200.0f, 0.0f));
    EXPECT_EQ(bola()->getEstado(), TiritoOrvanta::estadoEsperando);
    release(bolaEnPantalla() + Vec2(200.0f, 0.0f));
    press(bolaEnPantalla());
    EXPECT_EQ(bola()->getEstado(), TiritoOrvanta::estadoApuntando);
}

TEST_F(OrvantaSceneTest, TheDemonstrationsComeBackEvery12SecondsUntilTheFirstTouchThenNeverAgain) {
    abrir(false);
    TutorialOrvanta* mano = intro()->getTutorial();
    TutorialFondoOrvanta* fondo = intro()->getTutorialFondo();
    hasta(23.0f);
    EXPECT_GT(mano->getMano()->getOpacity(), 0) << "the hand shows from 22 s";
    EXPECT_GT(fondo->getAura()->getOpacity(), 0);
    hasta(33.0f);
    EXPECT_EQ(mano->getMano()->getOpacity(), 0) << "between two demonstrations";
    // The ghost ball launched in the first demonstration (at 26.75 s) was drawn toward the dark matter.
    const float aMateria =
        (mano->getGhostBody()->GetPosition() -
         Kestrova::Box2DHelper::toMeters(intro()->getQuote()->getMateriaOscura()->getPosition()))
            .Length();
    EXPECT_LT(aMateria, (mano->getGhostBody()->GetPosition() - bola()->getBody()->GetPosition()).Length());

    hasta(35.0f);
    EXPECT_GT(mano->getMano()->getOpacity(), 0) << "again at 34 s";
    hasta(40.0f);
    apuntar(Vec2(0.0f, -60.0f));
    EXPECT_TRUE(mano->getStopped());
    EXPECT_TRUE(fondo->getStopped());
    pasar(0.3f);
    for (engine::Sprite* ghost :
         {mano->getMano(), mano->getTirito(), fondo->getAura(), fondo->getIndicador()}) {
        EXPECT_EQ(ghost->getOpacity(), 0);
    }
    // Held past the next two demonstrations: none shows again.
    for (int i = 0; i < 25 * 60; ++i) {
        step();
        ++frames;
        for (engine::Sprite* ghost :
             {mano->getMano(), mano->getTirito(), fondo->getAura(), fondo->getIndicador()}) {
            ASSERT_EQ(ghost->getOpacity(), 0) << "at frame " << frames;
        }
    }
    EXPECT_EQ(bola()->getEstado(), TiritoOrvanta::estadoApuntando);
}

TEST_F(OrvantaSceneTest, NoRampWhileThePlayerAimsAt29Seconds) {
    abrir(false);
    hasta(28.0f);
    apuntar(Vec2(30.0f, -80.0f));
    hasta(32.0f);
    EXPECT_FALSE(intro()->getRampaActiva());
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), kVolumen);
    soltar();
    step();
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), kVolumen);
}

TEST_F(OrvantaSceneTest, TheRampFrom29SecondsStopsAtTheStoredVolumeAndAReleaseRestoresItAtOnce) {
    abrir(false);
    hasta(28.9f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), kVolumen);
    hasta(29.1f);
    EXPECT_TRUE(intro()->getRampaActiva());
    EXPECT_LT(audio()->getEffectsVolume(), 0.05f);
    hasta(32.0f);
    EXPECT_NEAR(audio()->getEffectsVolume(), 0.3f, 0.02f);

    apuntar(Vec2(0.0f, -100.0f));
    EXPECT_TRUE(intro()->getRampaActiva()) << "aiming alone does not stop a ramp under way";
    soltar();
    EXPECT_FALSE(intro()->getRampaActiva());
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), kVolumen);
    EXPECT_EQ(vecesOido(OrvantaScene::sonidoAbsorcion), 1);
    // The release's sound is heard at the stored volume.
    for (const AudioEvent& e : audio()->getLog()) {
        if (e.kind == AudioEvent::Kind::EffectPlay && e.name == OrvantaScene::sonidoAbsorcion) {
            EXPECT_FLOAT_EQ(e.volume, kVolumen);
        }
    }
    pasar(2.0f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), kVolumen);
}

TEST_F(OrvantaSceneTest, ARampLeftToRunEndsAtTheStoredVolume) {
    abrir(false);
    hasta(29.1f);
    ASSERT_TRUE(intro()->getRampaActiva());
    hasta(29.0f + kVolumen / OrvantaScene::rampaVolumen + 0.5f);
    EXPECT_FALSE(intro()->getRampaActiva());
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), kVolumen);
}

// The intro opened before any first run wrote the volumes (the options' replay on such a store, or the
// screen opened directly), or over a damaged store: the ramp climbs to full volume and stops there, and
// the release leaves the effects at full volume rather than in silence.
TEST_F(OrvantaSceneTest, WithoutAUsableStoredVolumeTheRampEndsAtFullVolume) {
    const struct Case {
        const char* what;
        bool stored;
        float sound;
    } cases[] = {{"none stored", false, 0.0f},
                 {"above one", true, 3.0f},
                 {"not a number", true, std::numeric_limits<float>::quiet_NaN()}};
    for (const Case& c : cases) {
        pantalla(768.0f, 1024.0f);
        store()->openInMemory();
        store()->setBoolForKey(SettingsKeys::kIsPlayed, false);
        if (c.stored) {
            store()->setFloatForKey(SettingsKeys::kSoundVolume, c.sound);
        }
        audio()->setEffectsVolume(1.0f);
        correr(OrvantaScene::scene());
        m_intro = static_cast<OrvantaScene*>(m_scene->getChildren().front().get());
        frames = 0;

        hasta(29.1f);
        EXPECT_TRUE(intro()->getRampaActiva()) << c.what;
        hasta(29.0f + 1.0f / OrvantaScene::rampaVolumen + 0.5f);
        EXPECT_FALSE(intro()->getRampaActiva()) << c.what;
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f) << c.what;
        apuntar(Vec2(0.0f, -100.0f));
        soltar();
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f) << c.what;
        EXPECT_EQ(store()->hasKey(SettingsKeys::kSoundVolume), c.stored) << c.what;
    }
}

TEST_F(OrvantaSceneTest,
       TheReleaseFliesAgainstTheDragIntoTheDarkMatterAndTheSceneChanges6Point5SecondsLater) {
    PantallaVigilada transicion(OrvantaScene::destinoTransicion);
    abrir(false);
    hasta(24.0f);
    apuntar(Vec2(0.0f, -120.0f));
    EXPECT_GT(bola()->getAura()->getScale(), 0.0f);
    EXPECT_NEAR(bola()->getIndicador()->getRotation(), 0.0f, 0.01f)
        << "the arrow points up, against the drag";
    soltar();
    const int suelta = frames;
    EXPECT_EQ(bola()->getEstado(), TiritoOrvanta::estadoLanzado);
    step();
    ++frames;
    EXPECT_GT(bola()->getBody()->GetLinearVelocity().y, 50.0f);
    EXPECT_NEAR(bola()->getBody()->GetLinearVelocity().x, 0.0f, 0.5f);
    EXPECT_TRUE(bola()->getPullOn());

    // The content springs back to where it started while the ball is drawn in.
    pasar(3.1f);
    EXPECT_EQ(intro()->getContentNode()->getPosition(), Vec2(0.0f, 0.0f));
    const b2Vec2 materia =
        Kestrova::Box2DHelper::toMeters(intro()->getQuote()->getMateriaOscura()->getPosition());
    EXPECT_LT((bola()->getBody()->GetPosition() - materia).Length(), 2.0f);
    EXPECT_EQ(intro()->getCurtainSprite()->getOpacity(), 255);

    hasta(static_cast<float>(suelta) / 60.0f + 4.9f);
    EXPECT_EQ(vecesOido(OrvantaScene::sonidoExplosion), 0);
    hasta(static_cast<float>(suelta) / 60.0f + 5.2f);
    EXPECT_EQ(vecesOido(OrvantaScene::sonidoExplosion), 1) << "the explosion 5 s after the release";
    EXPECT_FLOAT_EQ(intro()->getBlackLayer()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(intro()->getCurtainSprite()->getScale(), 1.0f);

    hasta(static_cast<float>(suelta) / 60.0f + 6.4f);
    EXPECT_FALSE(enTransicion());
    hasta(static_cast<float>(suelta) / 60.0f + 6.6f);
    ASSERT_TRUE(enTransicion());
    EXPECT_TRUE(transicion.es(escenaEntrante()));
    EXPECT_FLOAT_EQ(static_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene())
                        ->getDuration(),
                    OrvantaScene::duracionTransicion);
    EXPECT_EQ(vecesEnElLog(AudioEvent::Kind::MusicPlay, OrvantaScene::musicaFinal), 1);
    // One scene change only: the ending cannot be asked for twice.
    engine::Scene* entrante = escenaEntrante();
    intro()->orvanta();
    step();
    EXPECT_EQ(escenaEntrante(), entrante);
    EXPECT_EQ(vecesEnElLog(AudioEvent::Kind::MusicPlay, OrvantaScene::musicaFinal), 1);
}

TEST_F(OrvantaSceneTest, AFirstRunHasNoSkipButton) {
    abrir(false);
    EXPECT_EQ(intro()->getSkipMenu(), nullptr);
    hasta(5.0f);
    EXPECT_FALSE(tieneNombre(m_scene.get(), OrvantaScene::nombreSkip));
    EXPECT_TRUE(tieneNombre(m_scene.get(), OrvantaScene::nombreTirito));
}

TEST_F(OrvantaSceneTest, TheSkipIsTakenOnlyWhenMostlyVisibleAndOnlyOnce) {
    abrir(true);
    ASSERT_NE(intro()->getSkipMenu(), nullptr);
    EXPECT_EQ(intro()->getSkipItem()->getName(), OrvantaScene::nombreSkip);
    hasta(1.0f);
    tocarSkip();
    EXPECT_FALSE(intro()->getSkipping()) << "hidden at first";
    hasta(3.35f);
    ASSERT_LE(intro()->getSkipMenu()->getOpacity(), 100);
    tocarSkip();
    EXPECT_FALSE(intro()->getSkipping()) << "still mostly faded";
    hasta(5.0f);
    tocarSkip();
    EXPECT_TRUE(intro()->getSkipping());
    EXPECT_EQ(vecesOido(OrvantaScene::sonidoSkip), 1);
    intro()->menuSkipCallback();
    EXPECT_EQ(vecesOido(OrvantaScene::sonidoSkip), 1) << "a second press does nothing";
    pasar(0.3f);
    ASSERT_TRUE(enTransicion());
    EXPECT_TRUE(menu->es(escenaEntrante()));
}

TEST_F(OrvantaSceneTest, ASkipDuringTheRampRestoresTheStoredVolumeAndTheEndingNeverFollows) {
    PantallaVigilada transicion(OrvantaScene::destinoTransicion);
    abrir(true);
    hasta(31.0f);
    ASSERT_TRUE(intro()->getRampaActiva());
    ASSERT_LT(audio()->getEffectsVolume(), kVolumen);
    ASSERT_GE(intro()->getSkipMenu()->getOpacity(), OrvantaScene::opacidadMinimaSkip);
    tocarSkip();
    ASSERT_TRUE(intro()->getSkipping());
    EXPECT_FALSE(intro()->getRampaActiva());
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), kVolumen);
    // While the screen blacks out the ball cannot be aimed, and the ending is refused.
    press(bolaEnPantalla());
    EXPECT_EQ(bola()->getEstado(), TiritoOrvanta::estadoEsperando);
    intro()->orvanta();
    pasar(0.3f);
    ASSERT_TRUE(enTransicion());
    EXPECT_TRUE(menu->es(escenaEntrante()));
    EXPECT_EQ(vecesEnElLog(AudioEvent::Kind::MusicPlay, OrvantaScene::musicaFinal), 0);
    pasar(1.0f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), kVolumen) << "the session goes on at the stored volume";
}

TEST_F(OrvantaSceneTest, ASkipDuringTheEndingStopsItAndOnlyTheMenuOpens) {
    PantallaVigilada transicion(OrvantaScene::destinoTransicion);
    abrir(true);
    // Released at 34 s, the ball condenses from 37 s and explodes at 39 s; the button shows from about
    // 37.4 s (it blinks every 8.5 s).
    hasta(34.0f);
    apuntar(Vec2(0.0f, -100.0f));
    soltar();
    const int suelta = frames;
    hasta(static_cast<float>(suelta) / 60.0f + 3.6f);
    ASSERT_EQ(intro()->getCurtainSprite()->getOpacity(), 255) << "the condensation is under way";
    ASSERT_GE(intro()->getSkipMenu()->getOpacity(), OrvantaScene::opacidadMinimaSkip);
    tocarSkip();
    ASSERT_TRUE(intro()->getSkipping());
    EXPECT_EQ(vecesOido(OrvantaScene::sonidoSkip), 1);
    pasar(0.3f);
    ASSERT_TRUE(enTransicion());
    EXPECT_TRUE(menu->es(escenaEntrante()));
    pasar(7.0f);
    EXPECT_TRUE(menu->es(engine::Director::getInstance()->getRunningScene()));
    EXPECT_EQ(vecesEnElLog(AudioEvent::Kind::MusicPlay, OrvantaScene::musicaFinal), 0)
        << "the ending never ran";
    EXPECT_EQ(vecesOido(OrvantaScene::sonidoExplosion), 0);
}

TEST_F(OrvantaSceneTest, OnceTheEndingHasChangedTheSceneTheSkipIsRefused) {
    PantallaVigilada transicion(OrvantaScene::destinoTransicion);
    abrir(true);
    hasta(22.5f);
    apuntar(Vec2(0.0f, -100.0f));
    soltar();
    pasar(6.6f);
    ASSERT_TRUE(enTransicion());
    ASSERT_TRUE(transicion.es(escenaEntrante()));
    // Through the 4 s fade the intro still runs, and its button still blinks: a press (a script's, as no
    // touch reaches a screen during a transition) changes nothing.
    bool pulsado = false;
    for (int i = 0; i < 4 * 60 && enTransicion() && !pulsado; ++i) {
        if (intro()->getSkipMenu()->getOpacity() >= OrvantaScene::opacidadMinimaSkip) {
            intro()->menuSkipCallback();
            pulsado = true;
        }
        step();
        ++frames;
    }
    ASSERT_TRUE(pulsado);
    EXPECT_FALSE(intro()->getSkipping());
    EXPECT_EQ(vecesOido(OrvantaScene::sonidoSkip), 0);
    pasar(4.5f);
    EXPECT_TRUE(transicion.es(engine::Director::getInstance()->getRunningScene()));
}

TEST_F(OrvantaSceneTest, TheQuoteAndItsAuthorFitTheScreenIn34And916InBothLanguages) {
    const struct Case { float ancho, alto; } pantallas[] = {{768.0f, 1024.0f}, {720.0f, 1280.0f}};
    for (const Case& c : pantallas) {
        for (const char* idioma : {"en", "es"}) {
            SCOPED_TRACE(testing::Message() << c.ancho << "x" << c.alto << " " << idioma);
            pantalla(c.ancho, c.alto);
            engine::Device::setLanguage(idioma);
            abrir(true);
            // The intro's layer is not scaled: the screen shows the visible rectangle of design space.
            const engine::Rect visible = Kestrova::VisibleRect::getRect();
            CitaOrvanta* cita = intro()->getQuote();
            const Vec2 centro = cita->getPosicionCita();
            const float ancho = cita->getSprite()->getContentSize().width;
            EXPECT_GE(centro.x - ancho / 2.0f, visible.getMinX());
            EXPECT_LE(centro.x + ancho / 2.0f, visible.getMaxX());
            const engine::Rect autor = cita->getAutorCita()->boundingBox();
            EXPECT_GE(autor.getMinX(), visible.getMinX());
            EXPECT_LE(autor.getMaxX(), visible.getMaxX());
            const engine::Rect skip = intro()->getSkipItem()->boundingBox();
            EXPECT_GE(skip.getMinX(), visible.getMinX());
            EXPECT_LE(skip.getMaxY(), visible.getMaxY());
            engine::Director::getInstance()->reset();
        }
    }
}

TEST_F(OrvantaSceneTest, AnIntroBuiltAndDroppedUnseenPlaysNothing) {
    {
        engine::RefPtr<engine::Scene> sinMostrar = OrvantaScene::scene();
        ASSERT_TRUE(sinMostrar);
    }
    step(5);
    EXPECT_EQ(vecesEnElLog(AudioEvent::Kind::MusicPlay, OrvantaScene::musicaIntro), 0);
    EXPECT_EQ(audio()->getHolderCount(OrvantaScene::sonidoAbsorcion), 0u);
}

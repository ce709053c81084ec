// The play field's side of the in-game tutorials: making them when the level is built, starting them at
// each attempt, repeating the first level's demonstration and stopping it at the launch. (The rest of
// GameplayLayer is in GameplayLayer.cpp and GameplayLayerJuego.cpp.)
#include "gameplay/GameplayLayer.h"

#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Device.h"
#include "gameplay/TutorialLanzamiento.h"
#include "gameplay/TutorialLanzamientoFondo.h"
#include "gameplay/TutorialMensaje.h"
#include "gameplay/elements/Tirito.h"
#include "gameplay/elements/Troya.h"
#include "kestrova/DesignRect.h"

using namespace engine;
using Kestrova::DesignRect;

namespace {

// The warning sits this far above the design centre, as a fraction of the design height.
constexpr float kAlturaAdvertencia = 0.32f;
// The warning shows only when asked, and stays for as long as anyone plays an attempt.
constexpr float kRetardoAdvertencia = 0.0f;
constexpr float kDuracionAdvertencia = 100.0f;

const std::string kClaveMostrarTutorial = "mostrarTutorial";
const std::string kClaveReiniciarTutorial = "reiniciarTutorial";
const std::string kClaveRevisarDetener = "revisarDetener";

} // namespace

bool GameplayLayer::esNivelLanzamiento(int g, int l, int d) {
    return g == 0 && l == 0 && d == 0;
}

bool GameplayLayer::esNivelAdvertencia(int g, int l) {
    return g == 2 && l == 8;
}

void GameplayLayer::crearTutoriales(int g, int l, int d) {
    if (esNivelLanzamiento(g, l, d)) {
        tutorialLanzamiento = TutorialLanzamiento::crearTutorialLanzamiento(tirito->getBody(), bolitas);
        if (tutorialLanzamiento) {
            addChild(tutorialLanzamiento, zTutorialLanzamiento);
        }
        // The first level always has a ring; a level written without one shows the message mid-screen
        // rather than reading a ring that is not there.
        const Vec2 puntoTroya =
            troyas.empty() ? DesignRect::center() : troyas.front()->getSprite()->getPosition();
        tutorialLanzamientoFondo = TutorialLanzamientoFondo::crearTutorialLanzamientoFondo(puntoTroya);
        if (tutorialLanzamientoFondo) {
            addChild(tutorialLanzamientoFondo, zTutorialLanzamientoFondo);
        }
    } else if (esNivelAdvertencia(g, l)) {
        const bool spanish = Device::getLanguage() == Device::kSpanish;
        tutorialMensaje = TutorialMensaje::crearTutorialMensaje(
            spanish ? "TutorialScene_Cuidado.png" : "TutorialScene_BeCareful.png",
            DesignRect::center() + Vec2(0.0f, kAlturaAdvertencia * DesignRect::getHeight()), Vec2(0.5f, 0.5f),
            kRetardoAdvertencia, kDuracionAdvertencia);
        if (tutorialMensaje) {
            addChild(tutorialMensaje, zTutorialMensaje);
        }
    }
}

void GameplayLayer::reiniciarTutoriales() {
    if (tutorialLanzamiento && tutorialLanzamientoFondo) {
        stopActionByTag(tagTutorial);
        tutorialLanzamiento->reiniciar();
        tutorialLanzamientoFondo->reiniciar();
        unschedule(kClaveRevisarDetener);
        unschedule(kClaveReiniciarTutorial);
        unschedule(kClaveMostrarTutorial);
        RefPtr<Action> pending = Sequence::create(
            {DelayTime::create(retardoTutorial), CallFunc::create([this] { mostrarTutorial(); })});
        pending->setTag(tagTutorial);
        runAction(pending);
    }
    if (tutorialMensaje) {
        tutorialMensaje->reiniciar();
        tutorialMensaje->mostrarTutorial();
    }
}

void GameplayLayer::detenerTutorialesAlLanzar() {
    if (tutorialLanzamientoFondo) {
        tutorialLanzamientoFondo->detenerMensajeTutorial();
    } else if (tutorialMensaje) {
        tutorialMensaje->detenerTutorial();
    }
}

void GameplayLayer::mostrarTutorial() {
    if (!tutorialLanzamiento || !tutorialLanzamientoFondo) {
        return;
    }
    const Vec2 at = tirito->getSprite()->getPosition();
    tutorialLanzamientoFondo->mostrarTutorial(at);
    tutorialLanzamiento->mostrarTutorial(at);
    schedule([this](float) { reiniciarTutorial(); }, kClaveReiniciarTutorial, intervaloTutorial);
    schedule([this](float) { revisarDetener(); }, kClaveRevisarDetener);
}

void GameplayLayer::reiniciarTutorial() {
    if (!tutorialLanzamiento || !tutorialLanzamientoFondo) {
        return;
    }
    const Vec2 at = tirito->getSprite()->getPosition();
    tutorialLanzamientoFondo->mostrarTutorial(at);
    tutorialLanzamiento->mostrarTutorial(at);
}

void GameplayLayer::revisarDetener() {
    if (!tutorialLanzamiento || !tutorialLanzamientoFondo) {
        return;
    }
    if (tirito->getEstado() == Tirito::estadoVolando && !tutorialLanzamiento->getDetener()) {
        tutorialLanzamiento->detenerTutorial();
        tutorialLanzamientoFondo->detenerTutorial();
        unschedule(kClaveRevisarDetener);
    }
}

/*
 * Shows the aiming pictures for a drag that another node performs. mostrarTutorial() only times
 * their fades and the aura's growth; update() finds the ghost hand through the parent
 * GameplayLayer on each frame and derives the arrow's angle, its sway and the aura's spin from it.
 * The message has its own path and its own once-per-attempt flag, while detenido blocks the aiming
 * visuals until reiniciar().
 */
#include "gameplay/TutorialLanzamientoFondo.h"

#include "engine/2d/Sprite.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Device.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/TutorialLanzamiento.h"
#include "gameplay/elements/Tirito.h"
#include "kestrova/Box2DHelper.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using Kestrova::Box2DHelper;

namespace {

constexpr int kOpacidadAura = 60;
constexpr int kOpacidadFlecha = 80;
constexpr float kAlturaMano = 0.7f;
// The real ball's rim, as a fraction of its picture, and the drag at which the sway is full.
constexpr float kBorde = 0.78f;
constexpr float kArrastreCompleto = 1.5f;
constexpr float kFrecuenciaVaiven = 10.0f;
constexpr float kAlturaMensaje = 0.33f;

} // namespace

RefPtr<TutorialLanzamientoFondo> TutorialLanzamientoFondo::crearTutorialLanzamientoFondo(const Vec2& point) {
    RefPtr<TutorialLanzamientoFondo> node(new TutorialLanzamientoFondo());
    if (!node->init()) {
        return nullptr;
    }
    // Creation only stores the point; the message stays hidden until mostrarMensaje() or
    // reiniciar() is called.
    node->puntoTroya = point;
    return node;
}

bool TutorialLanzamientoFondo::init() {
    if (!Node::init()) {
        return false;
    }
    detenido = false;
    indicador = Sprite::createWithSpriteFrameName("TutorialScene_FlechaFantasma.png");
    lineaGuia = Sprite::createWithSpriteFrameName("TutorialScene_FlechaGuiaFantasma.png");
    aura = Sprite::createWithSpriteFrameName("TutorialScene_AuraFantasma.png");
    const bool spanish = Device::getLanguage() == Device::kSpanish;
    mensajeTroya = Sprite::createWithSpriteFrameName(spanish ? "TutorialScene_HitMarblesEspanol.png"
                                                             : "TutorialScene_HitMarbles.png");
    if (!indicador || !lineaGuia || !aura || !mensajeTroya) {
        return false;
    }
    indicador->setAnchorPoint(Vec2(0.5f, 0.0f));
    indicador->setOpacity(0);
    // A negative anchor puts the pivot 0.15 of the height below the picture, so the line starts a
    // little away from the ball and still turns about its centre.
    lineaGuia->setAnchorPoint(Vec2(0.5f, -0.15f));
    lineaGuia->setOpacity(0);
    aura->setOpacity(0);
    aura->setScale(escalaAuraInicial);
    girarAura();
    mensajeTroya->setAnchorPoint(Vec2(0.5f, 0.5f));
    mensajeTroya->setOpacity(0);
    addChild(aura);
    addChild(lineaGuia);
    addChild(indicador);
    addChild(mensajeTroya);
    scheduleUpdate();
    return true;
}

// The endless rotation is wrapped in a Speed that starts at rate 0, so the aura stands still until
// update() raises the rate. The tag is how update() finds it again.
void TutorialLanzamientoFondo::girarAura() {
    RefPtr<Action> spin = Speed::create(RepeatForever::create(RotateBy::create(1.0f, 360.0f)), 0.0f);
    spin->setTag(tagGiroAura);
    aura->runAction(spin);
}

// Replaces only the held reference; the node's children are not changed.
void TutorialLanzamientoFondo::setMensajeTroya(Sprite* value) {
    mensajeTroya = value;
}

// Null while the node has no parent or sits under another type, so callers check the result.
GameplayLayer* TutorialLanzamientoFondo::getGameplay() const {
    return dynamic_cast<GameplayLayer*>(getParent());
}

void TutorialLanzamientoFondo::mostrarTutorial(const Vec2& point) {
    if (detenido) {
        return;
    }
    posicionTirito = point;
    aura->setOpacity(0);
    aura->setScale(escalaAuraInicial);
    for (Sprite* arrow : {indicador.get(), lineaGuia.get()}) {
        arrow->setOpacity(0);
        arrow->setRotation(0.0f);
    }
    for (Sprite* picture : {aura.get(), indicador.get(), lineaGuia.get()}) {
        picture->setPosition(point);
    }
    // The aura appears at 1.0 s, grows from 1.1 s to 2.6 s, holds until 3.2 s and is gone at 3.4
    // s. That spans the hand's pull and ends just after the ghost ball's launch at 3.2 s.
    aura->runAction(Sequence::create({DelayTime::create(1.0f), FadeTo::create(0.1f, kOpacidadAura),
                                      EaseSineInOut::create(ScaleTo::create(1.5f, escalaAuraFinal)),
                                      DelayTime::create(0.6f), FadeTo::create(0.2f, 0)}));
    auto arrowRound = [] {
        return Sequence::create({DelayTime::create(1.0f), FadeTo::create(0.1f, kOpacidadFlecha),
                                 DelayTime::create(2.1f), FadeTo::create(0.2f, 0)});
    };
    indicador->runAction(arrowRound());
    // The first level's easy aim draws no guide line, as the real one does not.
    GameplayLayer* layer = getGameplay();
    if (layer && layer->getAmplitudLanzamiento() > 0.0f) {
        lineaGuia->runAction(arrowRound());
    }
}

void TutorialLanzamientoFondo::update(float dt) {
    // Time runs on even when there is no hand to follow, so the sway's phase does not depend on
    // when a demonstration starts.
    tiempo += dt;
    GameplayLayer* layer = getGameplay();
    TutorialLanzamiento* demo = layer ? layer->getTutorialLanzamiento() : nullptr;
    if (!demo || !demo->getMano()) {
        return;
    }
    Sprite* hand = demo->getMano();
    // Takes off the hand's starting offset, so the drag is zero before the pull. kAlturaMano must
    // equal the constant of the same name in TutorialLanzamiento.cpp. With a hand 100 high, the
    // pull of 85 ends with the dragged point 85 below the ball.
    const Vec2 dragged = hand->getPosition() - Vec2(0.0f, kAlturaMano * hand->getContentSize().height);
    const Vec2 v = dragged - posicionTirito;
    const float d = posicionTirito.distance(dragged);

    if (auto* spin = dynamic_cast<Speed*>(aura->getActionByTag(tagGiroAura))) {
        // The rate grows in line with the aura's scale: 0.05 gives 0, 0.35 gives 0.25 and 0.65
        // gives the full 0.5, which is 180 degrees per second. The clamp below holds it in that
        // range.
        const float rate = (aura->getScaleX() - escalaAuraInicial) * velocidadGiroMaxima /
                           (escalaAuraFinal - escalaAuraInicial);
        spin->setSpeed(std::min(std::max(rate, 0.0f), velocidadGiroMaxima));
    }

    const float amplitude = layer->getAmplitudLanzamiento();
    const float w = layer->getTirito() ? layer->getTirito()->getSprite()->getContentSize().width : 0.0f;
    const float rim = kBorde * w / 2.0f;
    const float full = kArrastreCompleto * w - rim;
    // There is no sway inside the rim and full sway at 1.5 ball widths. For a width of 100 the rim
    // is 39 and full is 111, so a drag of 94.5 sways by half the amplitude. Without a ball the
    // width is 0, and the test on full avoids dividing by zero.
    const float sway = full > 0.0f ? std::min(amplitude, std::max(0.0f, amplitude * (d - rim) / full)) : 0.0f;
    // A drag of almost no length has no usable direction, so the pictures keep the rotation they
    // had.
    if (d > 0.1f) {
        // Points the pictures against the drag. A drag straight down has an angle of -90, which
        // gives 90 - 90 = 0, the upright picture; a drag to the left gives -270, the same as a
        // quarter turn clockwise, to the right.
        const float rho = -std::atan2(v.y, v.x) * Box2DHelper::kDegreesPerRadian - 90.0f;
        lineaGuia->setRotation(rho);
        // Only the arrow swings; the guide line keeps to the middle of the swing.
        indicador->setRotation(rho + sway * std::sin(kFrecuenciaVaiven * tiempo));
    }
}

void TutorialLanzamientoFondo::mostrarMensaje(const Vec2& point) {
    if (mensajeMostrado) {
        return;
    }
    mensajeMostrado = true;
    mensajeTroya->stopAllActions();
    mensajeTroya->setPosition(point + Vec2(0.0f, kAlturaMensaje * aura->getContentSize().height));
    mensajeTroya->runAction(Sequence::create({DelayTime::create(0.4f), FadeIn::create(0.8f)}));
}

// mensajeMostrado stays set, so mostrarMensaje() cannot bring the message back before the next
// attempt.
void TutorialLanzamientoFondo::detenerMensajeTutorial() {
    mensajeTroya->stopAllActions();
    mensajeTroya->runAction(FadeOut::create(0.4f));
}

void TutorialLanzamientoFondo::reiniciarVisuales(float fundido) {
    // This removes the aura's spin along with its fades, so girarAura() has to follow or update()
    // would find no spin to control.
    aura->stopAllActions();
    girarAura();
    indicador->stopAllActions();
    lineaGuia->stopAllActions();
    for (Sprite* picture : {aura.get(), indicador.get(), lineaGuia.get()}) {
        if (picture->getOpacity() != 0) {
            picture->runAction(FadeTo::create(fundido, 0));
        }
    }
}

void TutorialLanzamientoFondo::detenerTutorial() {
    detenido = true;
    reiniciarVisuales(0.2f);
}

void TutorialLanzamientoFondo::reiniciar() {
    detenido = false;
    // Must be cleared before the call to mostrarMensaje() below, which otherwise returns without
    // showing anything.
    mensajeMostrado = false;
    mensajeTroya->stopAllActions();
    mensajeTroya->setOpacity(0);
    mostrarMensaje(puntoTroya);
    reiniciarVisuales(0.0f);
}

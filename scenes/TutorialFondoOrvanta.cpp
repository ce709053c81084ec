/*
 * Plays the aura and arrow part of a launch demonstration with engine actions. init() builds both
 * sprites invisible and gives the aura an endless spin at speed zero; mostrarTutorial() then
 * places them at the given point and starts their timed sequences. Growth and spin are linked only
 * through update(), which reads the aura's current scale and sets the spin's speed from it.
 * detenerTutorial() sets a flag that turns later demonstrations into no-ops.
 */
#include "scenes/TutorialFondoOrvanta.h"

#include "engine/2d/Sprite.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Speed.h"

#include <algorithm>
#include <string>

using namespace engine;

RefPtr<TutorialFondoOrvanta> TutorialFondoOrvanta::crearTutorialFondoOrvanta() {
    RefPtr<TutorialFondoOrvanta> tutorial(new TutorialFondoOrvanta());
    if (!tutorial->init()) {
        return nullptr;
    }
    return tutorial;
}

bool TutorialFondoOrvanta::init() {
    if (!Node::init()) {
        return false;
    }
    aura = Sprite::createNamed("Intro_AuraFantasma.png");
    aura->setOpacity(0);
    aura->setScale(escalaInicial);
    // The inner action makes one full turn per second, so the Speed factor reads directly as turns
    // per second. The tag is how update() finds the action again.
    RefPtr<Speed> giro = Speed::create(RepeatForever::create(RotateBy::create(1.0f, 360.0f)), 0.0f);
    giro->setTag(tagGiro);
    aura->runAction(giro);
    addChild(aura);
    indicador = Sprite::createNamed("Intro_FlechaFantasma.png");
    indicador->setAnchorPoint(Vec2(0.5f, 0.0f));
    indicador->setOpacity(0);
    addChild(indicador);
    return true;
}

// Gives 0 once detenerTutorial() has removed the spin.
float TutorialFondoOrvanta::getVelocidadAura() const {
    auto* giro = static_cast<Speed*>(aura->getActionByTag(tagGiro));
    return giro ? giro->getSpeed() : 0.0f;
}

void TutorialFondoOrvanta::mostrarTutorial(const Vec2& point) {
    if (stopped) {
        return;
    }
    posicionTirito = point;
    aura->setOpacity(0);
    aura->setScale(escalaInicial);
    aura->setPosition(point);
    // Lasts 0.1 + 2.0 + 2.4 + 0.2 = 4.7 s, while the arrow's sequence below lasts 4.95 s.
    aura->runAction(Sequence::create({FadeTo::create(fundidoAura, opacidad),
                                      EaseSineInOut::create(ScaleTo::create(crecimientoAura, escalaFinal)),
                                      DelayTime::create(permanenciaAura), FadeTo::create(salida, 0)}));
    indicador->stopAllActions();
    indicador->setOpacity(0);
    indicador->setRotation(0.0f);
    indicador->setPosition(point);
    indicador->runAction(Sequence::create(
        {DelayTime::create(esperaFlecha), FadeTo::create(fundidoFlecha, opacidad),
         DelayTime::create(pausaFlecha), DelayTime::create(esperaGiro),
         EaseSineInOut::create(RotateBy::create(duracionIda, giroIda)),
         EaseSineInOut::create(RotateBy::create(duracionVuelta, giroVuelta)), FadeTo::create(salida, 0)}));
}

void TutorialFondoOrvanta::detenerTutorial() {
    stopped = true;
    for (Sprite* picture : {aura.get(), indicador.get()}) {
        // For the aura this removes the tagged spin too, which is why each lookup by tag checks
        // for null.
        picture->stopAllActions();
        if (picture->getOpacity() > 0) {
            picture->runAction(FadeOut::create(salida));
        }
    }
}

void TutorialFondoOrvanta::update(float) {
    if (auto* giro = static_cast<Speed*>(aura->getActionByTag(tagGiro))) {
        // At the final scale of 0.55 this gives (0.55 - 0.05) * 0.5 / 0.6, about 0.417 turns per
        // second, so the sequence stays under the upper clamp.
        giro->setSpeed(std::clamp((aura->getScale() - escalaInicial) * velocidadMaxima / rangoEscala, 0.0f,
                                  velocidadMaxima));
    }
}

void TutorialFondoOrvanta::onEnter() {
    Node::onEnter();
    // From the stage on, so that the scheduler keeps nothing alive that was never shown.
    scheduleUpdate();
}

/*
 * Shows a cloud that fades in, breathes and turns slowly, and changes its opacity with its state.
 * init and reiniciar start the same three motions; cambiarEstado swaps one fade for another by tag
 * and records the state that oculta reads. The node itself is not moved: the position lies on the
 * sprite.
 */
#include "gameplay/elements/Nebulosa.h"

#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "kestrova/Random.h"

#include <cstdlib>

using namespace engine;

RefPtr<Nebulosa> Nebulosa::create(const Vec2& point, float scale) {
    RefPtr<Nebulosa> nebula(new Nebulosa());
    if (!nebula->init(point, scale)) {
        return nullptr;
    }
    return nebula;
}

bool Nebulosa::init(const Vec2& point, float scale) {
    if (!Node::init()) {
        return false;
    }
    estado = estadoVisible;
    sprite = crearSprite("Nebulosas.png");
    opacidadInicial = 255;
    sprite->setOpacity(0);
    sprite->setPosition(point);
    addChild(sprite);
    RefPtr<Action> fadeIn = FadeTo::create(duracionAparicion, 255);
    fadeIn->setTag(tagAparicion);
    sprite->runAction(fadeIn);

    escala = scale;
    sprite->setScale(scale);
    animarRespiracion();
    animarDeriva();
    return true;
}

void Nebulosa::animarRespiracion() {
    // One breath takes 1.2 seconds, 0.6 each way. The amplitude is subtracted, not multiplied: a
    // cloud of scale 1.0 swings between 1.0 and 0.98.
    RefPtr<Action> breathe = RepeatForever::create(Sequence::create(
        {EaseSineInOut::create(ScaleTo::create(duracionRespiracion, escala - amplitudRespiracion)),
         EaseSineInOut::create(ScaleTo::create(duracionRespiracion, escala))}));
    breathe->setTag(tagRespiracion);
    sprite->runAction(breathe);
}

void Nebulosa::animarDeriva() {
    sprite->setRotation(Kestrova::Random::toUnit(lrand48()) * 360.0f);
    // Maps the unit value to a rate between -derivaMaxima and derivaMaxima: 0.75 gives (1.5 - 1) *
    // 4 = 2 degrees a second.
    float rate = (Kestrova::Random::toUnit(lrand48()) * 2.0f - 1.0f) * derivaMaxima;
    RefPtr<Action> drift = RepeatForever::create(RotateBy::create(1.0f, rate));
    drift->setTag(tagDeriva);
    sprite->runAction(drift);
}

float Nebulosa::alcance() const {
    // A picture 200 wide covers 90 around its centre, a little less than its half width.
    return 0.45f * sprite->getContentSize().width;
}

bool Nebulosa::oculta(const Vec2& punto) const {
    return estado == estadoVisible && punto.distance(sprite->getPosition()) < alcance();
}

void Nebulosa::cambiarEstado(int n) {
    // The first fade-in may still be running after a quick change of state; left alone, it would
    // go on writing the opacity against the new fade.
    sprite->stopActionByTag(tagAparicion);
    if (n == 0) {
        sprite->stopActionByTag(tagAtenuacion);
        RefPtr<Action> back =
            EaseSineInOut::create(FadeTo::create(duracionVuelta, static_cast<uint8_t>(opacidadInicial)));
        back->setTag(tagVuelta);
        sprite->runAction(back);
    } else if (n == 1) {
        sprite->stopActionByTag(tagVuelta);
        RefPtr<Action> dim = EaseSineInOut::create(FadeTo::create(duracionAtenuacion, opacidadAtenuada));
        dim->setTag(tagAtenuacion);
        sprite->runAction(dim);
    } else if (n == 2) {
        sprite->stopActionByTag(tagVuelta);
        sprite->stopActionByTag(tagAtenuacion);
        RefPtr<Action> vanish = EaseSineInOut::create(FadeTo::create(duracionDesaparicion, 0));
        vanish->setTag(tagDesaparicion);
        sprite->runAction(vanish);
    }
    // Small whole numbers are exact in a float, so oculta can compare the state with ==.
    estado = static_cast<float>(n);
}

void Nebulosa::reiniciar() {
    estado = estadoVisible;
    // A fade still under way from the last attempt would fight the new fade-in, and resets in a row would
    // pile fade-ins up.
    for (int tag : {tagAparicion, tagVuelta, tagAtenuacion, tagDesaparicion}) {
        sprite->stopActionByTag(tag);
    }
    sprite->setOpacity(0);
    RefPtr<Action> fadeIn = FadeTo::create(duracionAparicion, static_cast<uint8_t>(opacidadInicial));
    fadeIn->setTag(tagAparicion);
    sprite->runAction(fadeIn);
    // Both loops run forever, so they are stopped before being started again; otherwise each reset
    // would add another pair. The drift also gets a new angle and rate.
    sprite->stopActionByTag(tagRespiracion);
    sprite->stopActionByTag(tagDeriva);
    animarRespiracion();
    animarDeriva();
}

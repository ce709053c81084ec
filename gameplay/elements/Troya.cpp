/*
 * Drives a ring's picture through opening, closing and reopening. Creation fades it in and starts
 * two endless loops, one on opacity and one on scale; absorber() replaces them with a shrink to
 * nothing, and reiniciar() restores the size and restarts them. The state changes at once while
 * the picture is still moving, so estado, not the visible size, tells whether the ring is open.
 */
#include "gameplay/elements/Troya.h"

#include "engine/actions/EaseElasticInOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

using namespace engine;

RefPtr<Troya> Troya::create(bool persistent, float scale) {
    RefPtr<Troya> ring(new Troya());
    if (!ring->init(persistent, scale)) {
        return nullptr;
    }
    return ring;
}

bool Troya::init(bool persistent, float scale) {
    if (!Node::init()) {
        return false;
    }
    estado = estadoAbierta;
    sprite = crearSprite(persistent ? "GameScene_TroyaRoja.png" : "GameScene_TroyaNormal.png");
    opacidadInicial = opacidadTroya;
    sprite->setOpacity(0);
    addChild(sprite);
    sprite->runAction(FadeTo::create(duracionAparicion, static_cast<uint8_t>(opacidadTroya)));

    escala = scale;
    sprite->setScale(scale);
    // Taken at full scale and left alone by the breathing. A picture 200 points wide at scale 0.5
    // gives 50.
    radio = scale * sprite->getContentSize().width * 0.5f;
    animarPulsoYRespiracion();
    esPersistente = persistent;
    return true;
}

void Troya::animarPulsoYRespiracion() {
    RefPtr<Action> pulse = RepeatForever::create(
        Sequence::create({EaseSineInOut::create(FadeTo::create(duracionPulso, opacidadPulso)),
                          EaseSineInOut::create(FadeTo::create(duracionPulso, opacidadTroya))}));
    pulse->setTag(tagPulso);
    sprite->runAction(pulse);

    // The amplitude is subtracted, not multiplied: at scale 0.5 the picture swings between 0.48
    // and 0.5.
    RefPtr<Action> breathe = RepeatForever::create(
        Sequence::create({EaseSineInOut::create(ScaleTo::create(duracionPulso, escala - amplitudRespiracion)),
                          EaseSineInOut::create(ScaleTo::create(duracionPulso, escala))}));
    breathe->setTag(tagRespiracion);
    sprite->runAction(breathe);
}

void Troya::absorber() {
    if (estado == estadoCerrada) {
        return;
    }
    estado = estadoCerrada;
    // Left running, the breathing would keep setting the scale against the shrink.
    sprite->stopAllActions();
    RefPtr<Action> close = EaseElasticInOut::create(ScaleTo::create(duracionCierre, 0.0f));
    close->setTag(tagCierre);
    sprite->runAction(close);
}

void Troya::reiniciar() {
    estado = estadoAbierta;
    sprite->stopActionByTag(tagCierre);
    aparecer();
    sprite->setScale(escala);
    // An open ring still has both loops running; without these stops a reset would stack a second
    // pair.
    sprite->stopActionByTag(tagPulso);
    sprite->stopActionByTag(tagRespiracion);
    animarPulsoYRespiracion();
}

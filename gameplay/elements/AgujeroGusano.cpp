/*
 * Draws a pair of linked mouths and carries physics bodies between them. The pictures loop their
 * animations from init onwards, while the passage itself is the static atravesar, which tests a
 * body's position against both capture boxes of each wormhole in a list. The object remembers
 * nothing about the bodies: the latch that stops a body from bouncing back belongs to the caller,
 * who must pass the same variable every frame.
 */
#include "gameplay/elements/AgujeroGusano.h"

#include "engine/2d/Animation.h"
#include "engine/actions/Animate.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "gameplay/elements/CampoElementos.h"
#include "kestrova/Box2DHelper.h"

#include <box2d/box2d.h>

using namespace engine;

const std::string AgujeroGusano::sonidoPortal = "Sounds/Portal.mp3";

RefPtr<AgujeroGusano> AgujeroGusano::create(const Vec2& enterPoint, const Vec2& exitPoint) {
    RefPtr<AgujeroGusano> hole(new AgujeroGusano());
    if (!hole->init(enterPoint, exitPoint)) {
        return nullptr;
    }
    return hole;
}

bool AgujeroGusano::init(const Vec2& enterPoint, const Vec2& exitPoint) {
    if (!Node::init()) {
        return false;
    }
    enter = crearSprite("GusanoCentro_0.png");
    enterMarco = crearSprite("GusanoMarco.png");
    exit = crearSprite("GusanoCentro_0.png");
    exitMarco = crearSprite("GusanoMarco.png");
    // The mouths are placed by their own positions while the node stays put, and atravesar uses
    // those positions as destinations.
    enter->setPosition(enterPoint);
    enterMarco->setPosition(enterPoint);
    exit->setPosition(exitPoint);
    exitMarco->setPosition(exitPoint);
    enterMarco->setColor(colorMarcoEntrada);
    exitMarco->setColor(colorMarcoSalida);
    addChild(enter);
    addChild(enterMarco);
    addChild(exit);
    addChild(exitMarco);

    std::vector<std::string> frames;
    // Builds the names GusanoCentro_0.png to GusanoCentro_7.png; both mouths use the same list.
    for (int i = 0; i < framesBoca; ++i) {
        frames.push_back("GusanoCentro_" + std::to_string(i) + ".png");
    }
    // Each mouth runs an animation object of its own; nothing is cached.
    enter->runAction(RepeatForever::create(Animate::create(crearAnimacion(frames, 1.0f / 24.0f))));
    exit->runAction(RepeatForever::create(Animate::create(crearAnimacion(frames, 1.0f / 24.0f))));
    enterMarco->runAction(RepeatForever::create(RotateBy::create(vueltaMarco, 360.0f)));
    exitMarco->runAction(RepeatForever::create(RotateBy::create(vueltaMarco, 360.0f)));
    return true;
}

// Only the size shrinks, not the origin: a box of 40 by 40 at (80, 80) becomes 30 by 30, still at
// (80, 80).
Rect AgujeroGusano::cajaCaptura(const Sprite* mouth) {
    Rect box = mouth->boundingBox();
    box.size = box.size * factorCaptura;
    return box;
}

Rect AgujeroGusano::getEnterBoundingBox() const {
    return cajaCaptura(enter.get());
}

Rect AgujeroGusano::getExitBoundingBox() const {
    return cajaCaptura(exit.get());
}

void AgujeroGusano::animacionTransportacion() {
    AudioEngine::getInstance()->playEffect(sonidoPortal);
    const struct {
        Sprite* mouth;
        int tag;
    } mouths[] = {{enter.get(), tagTransporteEntrada}, {exit.get(), tagTransporteSalida}};
    for (const auto& m : mouths) {
        // A pulse still running from an earlier passage is stopped first, so two scale actions
        // never compete; the new one ends at full size.
        m.mouth->stopActionByTag(m.tag);
        RefPtr<Action> pulse = Sequence::create(
            {ScaleTo::create(0.1f, 0.7f), EaseBounceOut::create(ScaleTo::create(0.2f, 1.0f))});
        pulse->setTag(m.tag);
        m.mouth->runAction(pulse);
    }
}

void AgujeroGusano::aparecer() {
    for (Sprite* picture : {enter.get(), enterMarco.get(), exit.get(), exitMarco.get()}) {
        picture->setOpacity(255);
    }
}

void AgujeroGusano::desaparecer() {
    for (Sprite* picture : {enter.get(), enterMarco.get(), exit.get(), exitMarco.get()}) {
        picture->runAction(FadeTo::create(CampoElementos::delay, 0));
    }
}

// Walks the whole list even while the latch is set, because it must learn whether the body is
// still in some box. If boxes overlap, the first match in the list wins, and within one wormhole
// the entry is tested before the exit.
void AgujeroGusano::atravesar(const std::vector<RefPtr<AgujeroGusano>>& agujeros, b2Body* body,
                              const Vec2& posicion, bool& justTeleported) {
    bool enAlgunaCaja = false;
    for (const RefPtr<AgujeroGusano>& agujero : agujeros) {
        Sprite* destino = nullptr;
        if (agujero->getEnterBoundingBox().containsPoint(posicion)) {
            enAlgunaCaja = true;
            destino = agujero->getExit();
        } else if (agujero->getExitBoundingBox().containsPoint(posicion)) {
            enAlgunaCaja = true;
            destino = agujero->getEnter();
        }
        // This test comes after enAlgunaCaja is set; leaving earlier would clear the latch while
        // the body still stands in the mouth it arrived at.
        if (!destino || justTeleported) {
            continue;
        }
        // Moves the body and resets its angle to 0, but leaves its velocity alone, so it comes out
        // travelling in the direction it had.
        body->SetTransform(Kestrova::Box2DHelper::toMeters(destino->getPosition()), 0.0f);
        agujero->animacionTransportacion();
        justTeleported = true;
    }
    if (!enAlgunaCaja) {
        justTeleported = false;
    }
}

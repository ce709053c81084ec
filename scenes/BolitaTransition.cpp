/*
 * Creates a marble whose picture is chosen by two draws and whose appearance is a timed action on
 * the sprite. The factory runs init first because setPhysics measures the sprite that init makes.
 * Per-frame updates begin only in onEnter, while the body already exists in the world.
 */
#include "scenes/BolitaTransition.h"

#include "engine/2d/Sprite.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "kestrova/Random.h"

#include <box2d/box2d.h>
#include <cstdio>

using namespace engine;
using Kestrova::Random;

const char* const BolitaTransition::formatosImagen[BolitaTransition::formatos] = {
    "Bolita_Amarillo_%02i.png", "Bolita_Azul_%02i.png", "Bolita_Blanco_%02i.png", "Bolita_Naranjo_%02i.png",
    "Bolita_Purpura_%02i.png",  "Bolita_Rojo_%02i.png", "Bolita_Verde_%02i.png",  "Bolita_Negra_%02i.png"};

RefPtr<BolitaTransition> BolitaTransition::crearBolitaTransition(b2World* world) {
    RefPtr<BolitaTransition> bolita(new BolitaTransition());
    if (!bolita->init()) {
        return nullptr;
    }
    bolita->setPhysics(world);
    return bolita;
}

bool BolitaTransition::init() {
    if (!Node::init()) {
        return false;
    }
    const int formato = Kestrova::Random::drawBelow(formatos);
    imagen = Kestrova::Random::drawBelow(tonos) + 1;
    char name[40];
    // Format 1 with shade 3 gives "Bolita_Azul_03.png"; the longest name, with Amarillo, takes 22
    // characters and fits the buffer.
    std::snprintf(name, sizeof name, formatosImagen[formato], imagen);
    sprite = Sprite::createWithSpriteFrameName(name);
    if (!sprite) {
        return false;
    }
    sprite->setOpacity(0);
    // Counted while the sprite's actions run: nothing for 2 s, then the fade, complete at 5 s.
    sprite->runAction(Sequence::create(
        {DelayTime::create(esperaAparicion), FadeTo::create(duracionAparicion, opacidadFinal)}));
    addChild(sprite);
    return true;
}

void BolitaTransition::onEnter() {
    Node::onEnter();
    // From the stage on, so that the scheduler keeps nothing alive that was never shown.
    scheduleUpdate();
}

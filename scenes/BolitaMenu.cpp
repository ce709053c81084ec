/*
 * Builds a marble in two steps: init draws the colour and makes the sprite, then the factory calls
 * setPhysics, which needs that sprite's width. When init fails, null is returned before a body
 * exists in the world.
 */
#include "scenes/BolitaMenu.h"

#include "engine/2d/Sprite.h"
#include "kestrova/Random.h"

#include <box2d/box2d.h>

using namespace engine;
using Kestrova::Random;

const char* const BolitaMenu::imagenes[BolitaMenu::colores] = {
    "Bolita_Amarillo.png", "Bolita_Azul.png", "Bolita_Blanco.png", "Bolita_Naranjo.png",
    "Bolita_Purpura.png",  "Bolita_Rojo.png", "Bolita_Verde.png"};

RefPtr<BolitaMenu> BolitaMenu::crearBolitaMenu(b2World* world) {
    RefPtr<BolitaMenu> bolita(new BolitaMenu());
    if (!bolita->init()) {
        return nullptr;
    }
    bolita->setPhysics(world);
    return bolita;
}

bool BolitaMenu::init() {
    if (!Node::init()) {
        return false;
    }
    // Used as an index into imagenes, so it must stay within 0 to 6.
    imagen = Random::random(0, colores);
    sprite = Sprite::createWithSpriteFrameName(imagenes[imagen]);
    if (!sprite) {
        return false;
    }
    sprite->setOpacity(0);
    addChild(sprite);
    scheduleUpdate();
    return true;
}

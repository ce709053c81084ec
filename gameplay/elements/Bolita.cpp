/*
 * Builds the plain marble on the shared base: create lays out the pictures, then initColor calls
 * back into asignarImagen to settle the colour. setPhysics comes after that, since the body takes
 * its size from the picture.
 */
#include "gameplay/elements/Bolita.h"

#include "engine/2d/SpriteFrameCache.h"

#include <algorithm>
#include <array>

using namespace engine;

RefPtr<Bolita> Bolita::create(const Vec2& point, const std::string& text) {
    RefPtr<Bolita> marble(new Bolita());
    if (!marble->initBase(point, "Bolita_Blanco_00.png", "PlayNode_BolitaOut_00.png", false) ||
        !marble->initColor(text)) {
        return nullptr;
    }
    return marble;
}

void Bolita::setPhysics(b2World* w) {
    crearCuerpo(w, densidad, restitucion, tipoBolita);
}

void Bolita::asignarImagen(const std::string& text) {
    bool accepted =
        std::find(kColoresAceptados.begin(), kColoresAceptados.end(), text) != kColoresAceptados.end();
    // Text outside the list is drawn again on a reset, because reiniciar calls this with the
    // level's text.
    colorBolita = accepted ? text : colorAleatorio();
    // A colour without frames keeps the picture it has.
    if (!SpriteFrameCache::getInstance()->hasSpriteFrame("Bolita_" + colorBolita + "_00.png")) {
        return;
    }
    iniciarIdle("Bolita_" + colorBolita, "Bolita_" + colorBolita + "_");
}

/*
 * Shows a spinning hole and computes how strongly it pulls on a body at a given distance. It
 * applies no force itself: the getAceleracion overloads return a magnitude, and the calling body
 * supplies the direction and handles being swallowed. Asking for the pull also rescales the body's
 * picture, so the call is not a plain query.
 */
#include "gameplay/elements/AgujeroNegro.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "gameplay/elements/Asteroide.h"
#include "gameplay/elements/BolitaAbstracta.h"
#include "gameplay/elements/CampoElementos.h"
#include "gameplay/elements/Tirito.h"

#include <algorithm>

using namespace engine;

const std::string AgujeroNegro::sonidoSuccion = "Sounds/AgujeroNegroSuccion.mp3";
const std::string AgujeroNegro::sonidoDesaparece = "Sounds/AgujeroNegroDesaparece.mp3";

RefPtr<AgujeroNegro> AgujeroNegro::create(const Vec2& point, bool masive) {
    RefPtr<AgujeroNegro> hole(new AgujeroNegro());
    if (!hole->init(point, masive)) {
        return nullptr;
    }
    return hole;
}

bool AgujeroNegro::init(const Vec2& point, bool masive) {
    if (!Node::init()) {
        return false;
    }
    isMasive = masive;
    espiral = crearSprite(masive ? "HoyoNegroRojoEspiral.png" : "HoyoNegroMoradoEspiral.png");
    centro = crearSprite(masive ? "HoyoNegroRojo.png" : "HoyoNegroMorado.png");
    // Both sprites sit at the field point while the node itself is not moved, so bodies can read
    // the hole's place straight from their positions.
    espiral->setPosition(point);
    centro->setPosition(point);
    addChild(espiral);
    addChild(centro);
    // A massive hole differs in the pull at its centre; the rim value is the same for both kinds.
    aceleracionBorde = aceleracionBordeNormal;
    aceleracionCentro = masive ? aceleracionCentroMasivo : aceleracionCentroNormal;

    espiral->runAction(
        RepeatForever::create(RotateBy::create(masive ? vueltaEspiralMasivo : vueltaEspiralNormal, 360.0f)));
    centro->runAction(
        RepeatForever::create(RotateBy::create(masive ? vueltaCentroMasivo : vueltaCentroNormal, 360.0f)));
    return true;
}

// Halfway to the rim of a normal hole, the pull is 400 + (50 - 400) * 0.5 = 225 and the picture is
// drawn at 0.25 + 0.5 = 0.75 of its size. Beyond the rim the line would fall below 50 and even
// turn negative, so the clamp holds it at the rim value.
float AgujeroNegro::aceleracionSobre(Sprite* picture) {
    float d = picture->getPosition().distance(centro->getPosition());
    float radio = espiral->getContentSize().width * 0.5f;
    float lineal = aceleracionCentro + (aceleracionBorde - aceleracionCentro) * d / radio;
    float aceleracion = std::clamp(lineal, aceleracionBorde, aceleracionCentro);
    picture->setScale(std::clamp(d / (2.0f * radio) + 0.5f, 0.5f, 1.0f));
    return aceleracion;
}

float AgujeroNegro::getAceleracion(Tirito* body) {
    return aceleracionSobre(body->getSprite());
}

float AgujeroNegro::getAceleracion(BolitaAbstracta* body) {
    return aceleracionSobre(body->getSprite());
}

float AgujeroNegro::getAceleracion(Asteroide* body) {
    return aceleracionSobre(body->getSprite());
}

void AgujeroNegro::aparecer() {
    centro->setOpacity(255);
    espiral->setOpacity(255);
}

// Only the opacity fades; the sprites stay attached, so aparecer can show them again.
void AgujeroNegro::desaparecer() {
    centro->runAction(FadeTo::create(CampoElementos::delay, 0));
    espiral->runAction(FadeTo::create(CampoElementos::delay, 0));
}

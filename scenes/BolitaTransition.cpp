#include "scenes/BolitaTransition.h"

#include "engine/2d/Sprite.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "kestrova/Box2DHelper.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"

#include <box2d/box2d.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace engine;
using Kestrova::Box2DHelper;
using Kestrova::Random;

const char* const BolitaTransition::formatosImagen[BolitaTransition::formatos] = {
    "Bolita_Amarillo_%02i.png", "Bolita_Azul_%02i.png", "Bolita_Blanco_%02i.png", "Bolita_Naranjo_%02i.png",
    "Bolita_Purpura_%02i.png",  "Bolita_Rojo_%02i.png", "Bolita_Verde_%02i.png",  "Bolita_Negra_%02i.png"};

namespace {

constexpr float kDosPi = 6.28318530718f;
constexpr float kGradosPorRadian = 57.29578f;

} // namespace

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
    const int formato = static_cast<int>(lrand48() % formatos);
    imagen = static_cast<int>(lrand48() % tonos) + 1;
    char name[40];
    std::snprintf(name, sizeof name, formatosImagen[formato], imagen);
    sprite = Sprite::createWithSpriteFrameName(name);
    if (!sprite) {
        return false;
    }
    sprite->setOpacity(0);
    sprite->runAction(Sequence::create(
        {DelayTime::create(esperaAparicion), FadeTo::create(duracionAparicion, opacidadFinal)}));
    addChild(sprite);
    return true;
}

void BolitaTransition::setPhysics(b2World* world) {
    // The marbles start in the part of the layer that is on the screen.
    const engine::Rect visible = Kestrova::ScaleHelper::visibleOutterBox();
    const float ratio = Box2DHelper::pixelsToMeterRatio();
    const float u1 = Random::random();
    const float u2 = Random::random();
    const float u3 = Random::random();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set((visible.origin.x + u1 * visible.size.width) / ratio,
                     (visible.origin.y + u2 * visible.size.height) / ratio);
    def.angle = u3 * kDosPi;
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.enabled = true;
    def.gravityScale = 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(sprite.get());
    body = world->CreateBody(&def);

    b2CircleShape circle;
    circle.m_radius = 0.5f * sprite->getContentSize().width / ratio;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 0.0f;
    fixture.restitution = 1.0f;
    fixture.density = 1.0f;
    fixture.isSensor = false;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    body->CreateFixture(&fixture);
    update(0.0f);
}

void BolitaTransition::lanzar() {
    const float m = body->GetMass();
    const float phi = Random::random() * kDosPi;
    body->ApplyLinearImpulse(
        b2Vec2(velocidadLanzamiento * m * std::cos(phi), velocidadLanzamiento * m * std::sin(phi)),
        body->GetWorldCenter(), true);
    body->ApplyAngularImpulse((2.0f * Random::random() - 1.0f) * giroLanzamiento * m, true);
    body->SetAwake(true);
}

void BolitaTransition::update(float) {
    if (!body) {
        return;
    }
    sprite->setPosition(Box2DHelper::toPixels(body->GetPosition()));
    sprite->setRotation(-body->GetAngle() * kGradosPorRadian);
}

void BolitaTransition::onEnter() {
    Node::onEnter();
    // From the stage on, so that the scheduler keeps nothing alive that was never shown.
    scheduleUpdate();
}

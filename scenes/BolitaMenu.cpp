#include "scenes/BolitaMenu.h"

#include "engine/2d/Sprite.h"
#include "kestrova/Box2DHelper.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"

#include <box2d/box2d.h>

using namespace engine;
using Kestrova::Box2DHelper;
using Kestrova::Random;

const char* const BolitaMenu::imagenes[BolitaMenu::colores] = {
    "Bolita_Amarillo.png", "Bolita_Azul.png", "Bolita_Blanco.png", "Bolita_Naranjo.png",
    "Bolita_Purpura.png",  "Bolita_Rojo.png", "Bolita_Verde.png"};

namespace {

constexpr float kDosPi = 6.28318530718f;
constexpr float kGradosPorRadian = 57.29578f;

} // namespace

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

void BolitaMenu::setPhysics(b2World* world) {
    // The marbles fly in the part of the layer that is on the screen.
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

void BolitaMenu::lanzar() {
    const float m = body->GetMass();
    const float phi = Random::random() * kDosPi;
    body->ApplyLinearImpulse(
        b2Vec2(velocidadLanzamiento * m * std::cos(phi), velocidadLanzamiento * m * std::sin(phi)),
        body->GetWorldCenter(), true);
    body->ApplyAngularImpulse((2.0f * Random::random() - 1.0f) * giroLanzamiento * m, true);
    body->SetAwake(true);
}

void BolitaMenu::update(float) {
    if (!body) {
        return;
    }
    sprite->setPosition(Box2DHelper::toPixels(body->GetPosition()));
    sprite->setRotation(-body->GetAngle() * kGradosPorRadian);
}

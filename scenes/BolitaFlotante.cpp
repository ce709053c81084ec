/*
 * Ties a sprite to a Box2D circle: setPhysics sizes the body from the sprite, lanzar sets it
 * moving, and update copies the body's pose back to the picture. Bodies live in metres and sprites
 * in points, so sizes and places pass through Box2DHelper's ratio. setPhysics has to run before
 * lanzar, which uses the body unchecked.
 */
#include "scenes/BolitaFlotante.h"

#include "engine/2d/Sprite.h"
#include "kestrova/Box2DHelper.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <numbers>

using Kestrova::Box2DHelper;
using Kestrova::Random;

namespace {

constexpr float kDosPi = 2.0f * std::numbers::pi_v<float>;

} // namespace

void BolitaFlotante::setPhysics(b2World* world) {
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
    // CreditsScene::BeginContact casts this pointer straight back to a Sprite, so it has to be the
    // sprite and not the marble node.
    def.userData.pointer = reinterpret_cast<uintptr_t>(sprite.get());
    body = world->CreateBody(&def);

    b2CircleShape circle;
    circle.m_radius = 0.5f * sprite->getContentSize().width / ratio;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 0.0f;
    fixture.restitution = 1.0f;
    fixture.density = 1.0f;
    body->CreateFixture(&fixture);
    update(0.0f);
}

void BolitaFlotante::lanzar() {
    const float m = body->GetMass();
    const float phi = Random::random() * kDosPi;
    body->ApplyLinearImpulse(
        b2Vec2(velocidadLanzamiento * m * std::cos(phi), velocidadLanzamiento * m * std::sin(phi)),
        body->GetWorldCenter(), true);
    body->ApplyAngularImpulse((2.0f * Random::random() - 1.0f) * giroLanzamiento * m, true);
    body->SetAwake(true);
}

void BolitaFlotante::update(float) {
    if (body) {
        sprite->setPosition(Box2DHelper::toPixels(body->GetPosition()));
        // Box2D angles grow counter-clockwise, hence the minus: a body at +pi/2 turns the sprite
        // to -90.
        sprite->setRotation(-body->GetAngle() * Box2DHelper::kDegreesPerRadian);
    }
}

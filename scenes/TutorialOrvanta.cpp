/*
 * Animates a ghost hand with actions and a ghost ball with a private, gravity-free Box2D world, so
 * the demonstration cannot touch the real ball's physics. mostrarTutorial() resets the ghost body
 * and starts both sequences; the ball's sequence calls lanzarTirito(), which applies the impulses
 * and turns the pull on if afectarGravedad() has given a target. From then on update() steps the
 * world, applies the pull and copies the body's position and angle to the sprite.
 */
#include "scenes/TutorialOrvanta.h"

#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "kestrova/Box2DHelper.h"

#include <box2d/box2d.h>

using namespace engine;
using Kestrova::Box2DHelper;

RefPtr<TutorialOrvanta> TutorialOrvanta::crearTutorialOrvanta(b2Body* body) {
    RefPtr<TutorialOrvanta> tutorial(new TutorialOrvanta());
    if (!tutorial->init()) {
        return nullptr;
    }
    // Must follow init(), since it uses the sprite and the world created there.
    tutorial->setPhysics(body);
    return tutorial;
}

// Defined here, where b2World is a complete type, because the unique_ptr has to delete it.
TutorialOrvanta::~TutorialOrvanta() = default;

bool TutorialOrvanta::init() {
    if (!Node::init()) {
        return false;
    }
    tirito = Sprite::createNamed("Intro_TiritoFantasma.png");
    tirito->setOpacity(0);
    addChild(tirito);
    mano = Sprite::createNamed("Intro_ManoFantasma.png");
    mano->setOpacity(0);
    addChild(mano);
    ghostWorld = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    ghostWorld->SetAllowSleeping(true);
    ghostWorld->SetContinuousPhysics(true);
    return true;
}

void TutorialOrvanta::setPhysics(b2Body* body) {
    ghostStart = body->GetPosition();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ghostStart;
    def.linearDamping = amortiguamientoLineal;
    def.angularDamping = amortiguamientoAngular;
    def.userData.pointer = reinterpret_cast<uintptr_t>(tirito.get());
    ghostBody = ghostWorld->CreateBody(&def);

    b2CircleShape circle;
    // The real body must have at least one fixture. Only its position and this radius are copied,
    // and the pointer is not kept.
    circle.m_radius = body->GetFixtureList()->GetShape()->m_radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = friccion;
    fixture.density = densidad;
    fixture.restitution = restitucion;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    ghostBody->CreateFixture(&fixture);
    // A zero time step places the sprite on the body without advancing the world.
    update(0.0f);
}

void TutorialOrvanta::mostrarTutorial(const Vec2& point) {
    if (stopped) {
        return;
    }
    posicionTirito = point;
    pullOn = false;
    // update() applies the pull after stepping, so a force from the previous demonstration may
    // still be pending and would push the ball in the next step.
    ghostWorld->ClearForces();
    ghostBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    ghostBody->SetAngularVelocity(0.0f);
    ghostBody->SetTransform(ghostStart, 0.0f);

    const float alto = mano->getContentSize().height;
    mano->stopAllActions();
    mano->setRotation(0.0f);
    mano->setAnchorPoint(Vec2(0.0f, anclaManoY));
    mano->setPosition(point + Vec2(0.0f, subidaMano * alto));
    // The hand's steps add up to 4.85 s, the moment the ball's sequence (4.75 + 0.1) launches it,
    // so the hand is gone as the ball flies.
    mano->runAction(Sequence::create(
        {DelayTime::create(esperaMano), FadeTo::create(fundidoMano, opacidadMano),
         EaseSineInOut::create(MoveBy::create(bajadaMano, Vec2(0.0f, -subidaMano * alto))),
         DelayTime::create(esperaGiro), EaseSineInOut::create(RotateBy::create(duracionIda, giroIda)),
         EaseSineInOut::create(RotateBy::create(duracionVuelta, giroVuelta)), FadeOut::create(salidaMano)}));

    tirito->stopAllActions();
    tirito->setPosition(point);
    tirito->runAction(Sequence::create(
        {DelayTime::create(esperaFantasma), FadeTo::create(fundidoFantasma, opacidadFantasma),
         CallFunc::create([this] { lanzarTirito(); }), FadeOut::create(salidaFantasma)}));
}

void TutorialOrvanta::lanzarTirito() {
    const float m = ghostBody->GetMass();
    // Scaling by the mass makes the velocity change (-120, 120) m/s whatever the ball's size.
    ghostBody->ApplyLinearImpulse(impulsoLanzamiento * m * b2Vec2(-1.0f, 1.0f), ghostBody->GetWorldCenter(),
                                  true);
    ghostBody->ApplyAngularImpulse(giroLanzamiento * m, true);
    // A target given after this point starts no pull until the next launch; with the pull already
    // on, a new target takes effect at the next update.
    pullOn = targetSet;
}

void TutorialOrvanta::afectarGravedad(const b2Vec2& target) {
    pullTarget = target;
    targetSet = true;
}

void TutorialOrvanta::detenerTutorial() {
    stopped = true;
    for (Sprite* picture : {mano.get(), tirito.get()}) {
        // Also cancels a launch that has not happened yet. A ball already in flight keeps moving
        // while it fades, as update() does not look at the flag.
        picture->stopAllActions();
        if (picture->getOpacity() > 0) {
            picture->runAction(FadeOut::create(fundidoDetener));
        }
    }
}

void TutorialOrvanta::update(float dt) {
    if (!ghostBody) {
        return;
    }
    if (dt > 0.0f) {
        ghostWorld->Step(dt, iteracionesVelocidad, iteracionesPosicion);
    }
    if (pullOn) {
        b2Vec2 u = pullTarget - ghostBody->GetPosition();
        if (u.Length() >= b2_epsilon) {
            u.Normalize();
        }
        // The unit vector times 400 times the mass gives a constant 400 m/s² at any distance. The
        // force acts in the next step.
        ghostBody->ApplyForce(fuerzaAtraccion * ghostBody->GetMass() * u, ghostBody->GetPosition(), true);
    }
    tirito->setPosition(Box2DHelper::toPixels(ghostBody->GetPosition()));
    // Box2D angles are radians growing counterclockwise, hence the conversion and the sign flip.
    tirito->setRotation(-ghostBody->GetAngle() * Box2DHelper::kDegreesPerRadian);
}

void TutorialOrvanta::onEnter() {
    Node::onEnter();
    // From the stage on, so that the scheduler keeps nothing alive that was never shown.
    scheduleUpdate();
}

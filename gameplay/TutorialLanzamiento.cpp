/*
 * Runs a small zero-gravity Box2D world whose circular bodies drive the ghost pictures. The
 * factory makes the sprites first and then the bodies, with sprite, body and start position of a
 * marble sharing one index. mostrarTutorial() puts the bodies back and starts timed actions on the
 * hand and the ball, and the ball's sequence calls lanzarTirito(); update() steps the world and
 * copies the bodies onto the pictures. The detener flag blocks new rounds between
 * detenerTutorial() and reiniciar().
 */
#include "gameplay/TutorialLanzamiento.h"

#include "engine/2d/Sprite.h"
#include "engine/actions/Actions.h"
#include "gameplay/elements/BolitaAbstracta.h"
#include "kestrova/Box2DHelper.h"

#include <box2d/box2d.h>

using namespace engine;
using Kestrova::Box2DHelper;

namespace {

constexpr float kAmortiguacionTirito = 2.0f;
constexpr float kAmortiguacionGiroTirito = 0.5f;
constexpr float kDensidadTirito = 0.8f;
constexpr float kAmortiguacionBolita = 1.5f;
constexpr float kAmortiguacionGiroBolita = 1.0f;
constexpr float kDensidadBolita = 1.0f;
constexpr float kFriccion = 0.2f;
constexpr float kRestitucion = 0.8f;

// The ghost ball's launch, per kilogram: straight up the screen, with a spin.
constexpr float kImpulso = 90.0f;
constexpr float kImpulsoGiro = 20.0f;

constexpr float kAlturaMano = 0.7f;
constexpr float kTiraMano = 0.85f;

// Takes the radius from the fixture at the head of the body's list; a null body or one without
// fixtures gives 0.
float radioPrimerFixture(b2Body* body) {
    const b2Fixture* fixture = body ? body->GetFixtureList() : nullptr;
    return fixture ? fixture->GetShape()->m_radius : 0.0f;
}

// The definitions and the shape can live on the stack because Box2D copies them. The world owns
// the returned body, so callers keep a plain pointer and must not delete it.
b2Body* crearCuerpo(b2World& world, const b2Vec2& at, float linearDamping, float angularDamping, float radius,
                    float density) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = kFriccion;
    fixture.restitution = kRestitucion;
    fixture.density = density;
    body->CreateFixture(&fixture);
    return body;
}

// Velocities are cleared as well as the position, otherwise the motion of the previous round would
// carry on from the start point.
void detenerCuerpo(b2Body* body, const b2Vec2& start) {
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->SetAngularVelocity(0.0f);
    body->SetTransform(start, 0.0f);
}

void colocar(Sprite* sprite, const b2Body* body) {
    sprite->setPosition(Box2DHelper::toPixels(body->GetPosition()));
    // Box2D angles are in radians and grow anticlockwise; the sprite takes degrees in the opposite
    // sense, hence the minus sign.
    sprite->setRotation(-body->GetAngle() * Box2DHelper::kDegreesPerRadian);
}

} // namespace

TutorialLanzamiento::TutorialLanzamiento() {
    // Its own world: the ghosts never touch the real bodies and nobody listens to their contacts.
    mundoFantasma = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    mundoFantasma->SetAllowSleeping(true);
    mundoFantasma->SetContinuousPhysics(true);
    detener = false;
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the full b2World
// type, which the header only forward-declares. The ghost bodies go with their world.
TutorialLanzamiento::~TutorialLanzamiento() = default;

RefPtr<TutorialLanzamiento>
TutorialLanzamiento::crearTutorialLanzamiento(b2Body* tiritoBody,
                                              const std::vector<RefPtr<BolitaAbstracta>>& bolitas) {
    RefPtr<TutorialLanzamiento> node(new TutorialLanzamiento());
    // A null ball body is refused here because construirCuerpos() reads its position without a
    // check.
    if (!node->init() || !tiritoBody) {
        return nullptr;
    }
    // One ghost per real marble, so a first level with another count than four still works.
    for (size_t i = 0; i < bolitas.size(); ++i) {
        RefPtr<Sprite> ghost = Sprite::createWithSpriteFrameName("TutorialScene_BolitaFantasma.png");
        if (!ghost) {
            return nullptr;
        }
        ghost->setOpacity(0);
        node->addChild(ghost);
        node->bolitasFantasma.push_back(ghost);
    }
    // Must follow the loop above: update() uses the body index to pick the sprite, so there has to
    // be a picture for each body.
    node->construirCuerpos(tiritoBody, bolitas);
    return node;
}

bool TutorialLanzamiento::init() {
    if (!Node::init()) {
        return false;
    }
    tirito = Sprite::createWithSpriteFrameName("TutorialScene_TiritoFantasma.png");
    mano = Sprite::createWithSpriteFrameName("TutorialScene_ManoFantasma.png");
    if (!tirito || !mano) {
        return false;
    }
    tirito->setOpacity(0);
    addChild(tirito);
    mano->setOpacity(0);
    // The anchor lies half a height above the picture, so the hand is drawn below its position.
    // With a height of 100, mostrarTutorial() puts the position 70 above the ball and the picture
    // reaches from 20 above the ball to 80 below it.
    mano->setAnchorPoint(Vec2(0.0f, 1.5f));
    addChild(mano, 0, tagMano);
    scheduleUpdate();
    return true;
}

void TutorialLanzamiento::construirCuerpos(b2Body* tiritoBody,
                                           const std::vector<RefPtr<BolitaAbstracta>>& bolitas) {
    inicioTirito = tiritoBody->GetPosition();
    tiritoFantasma = crearCuerpo(*mundoFantasma, inicioTirito, kAmortiguacionTirito, kAmortiguacionGiroTirito,
                                 radioPrimerFixture(tiritoBody), kDensidadTirito);
    for (const RefPtr<BolitaAbstracta>& marble : bolitas) {
        b2Body* real = marble->getBody();
        // A marble without a body still gets a ghost, at the origin and with radius 0, so that the
        // indexes stay in line with the sprites.
        const b2Vec2 start = real ? real->GetPosition() : b2Vec2(0.0f, 0.0f);
        iniciosBolitas.push_back(start);
        cuerposBolitas.push_back(crearCuerpo(*mundoFantasma, start, kAmortiguacionBolita,
                                             kAmortiguacionGiroBolita, radioPrimerFixture(real),
                                             kDensidadBolita));
    }
}

void TutorialLanzamiento::update(float dt) {
    // The step comes before the placing, so the pictures show this frame's positions and not the
    // last one's.
    mundoFantasma->Step(dt, velocityIterations, positionIterations);
    if (tiritoFantasma) {
        colocar(tirito.get(), tiritoFantasma);
    }
    for (size_t i = 0; i < cuerposBolitas.size(); ++i) {
        colocar(bolitasFantasma[i].get(), cuerposBolitas[i]);
    }
}

void TutorialLanzamiento::mostrarTutorial(const Vec2& point) {
    if (detener) {
        return;
    }
    posicionTirito = point;
    // The bodies are reset before the new actions start, so each launch begins from the same
    // layout as the first.
    mundoFantasma->ClearForces();
    if (tiritoFantasma) {
        detenerCuerpo(tiritoFantasma, inicioTirito);
    }
    for (size_t i = 0; i < cuerposBolitas.size(); ++i) {
        detenerCuerpo(cuerposBolitas[i], iniciosBolitas[i]);
    }

    tirito->stopAllActions();
    tirito->setOpacity(0);
    tirito->setPosition(point);
    // The ball starts to appear at 3.1 s and is launched at 3.2 s, the moment the hand's sequence
    // below has faded out.
    tirito->runAction(
        Sequence::create({DelayTime::create(3.1f), FadeTo::create(0.1f, opacidadFantasma),
                          CallFunc::create([this] { lanzarTirito(); }), FadeTo::create(1.5f, 0)}));

    auto* hand = static_cast<Sprite*>(getChildByTag(tagMano));
    const float height = hand->getContentSize().height;
    hand->stopAllActions();
    hand->setOpacity(0);
    hand->setPosition(point + Vec2(0.0f, kAlturaMano * height));
    // The hand shows from 0.2 s, pulls from 1.0 s to 2.5 s, holds until 3.1 s and is gone at 3.2
    // s. TutorialLanzamientoFondo times its aura and arrow to the same moments, so a change here
    // needs one there too.
    hand->runAction(Sequence::create(
        {DelayTime::create(0.2f), FadeTo::create(0.2f, opacidadFantasma), DelayTime::create(0.6f),
         EaseSineInOut::create(MoveBy::create(1.5f, Vec2(0.0f, -kTiraMano * height))),
         DelayTime::create(0.6f), FadeTo::create(0.1f, 0)}));
}

void TutorialLanzamiento::lanzarTirito() {
    if (tiritoFantasma) {
        const float mass = tiritoFantasma->GetMass();
        // Multiplying by the mass makes the change of speed the same for any ball size: the
        // impulse is divided by the mass again, which leaves 90 m/s.
        tiritoFantasma->ApplyLinearImpulse(b2Vec2(0.0f, kImpulso * mass), tiritoFantasma->GetWorldCenter(),
                                           true);
        // Here the radius still counts. A disc's inertia is m * r² / 2, so the impulse adds 40 /
        // r² radians per second, for example 40 at a radius of 1 m.
        tiritoFantasma->ApplyAngularImpulse(kImpulsoGiro * mass, true);
    }
    // The ghost marbles flash while the ghost ball scatters them.
    for (const RefPtr<Sprite>& ghost : bolitasFantasma) {
        ghost->setOpacity(0);
        ghost->runAction(Sequence::create({FadeTo::create(0.1f, opacidadFantasma), FadeTo::create(0.5f, 0)}));
    }
}

void TutorialLanzamiento::ocultar(bool detenido, float fundido) {
    // Stopping the ball's actions also drops a launch still waiting in its sequence, so nothing is
    // fired after the demonstration is hidden. The world itself keeps stepping in update().
    tirito->stopAllActions();
    mano->stopAllActions();
    detener = detenido;
    std::vector<Sprite*> pictures = {tirito.get(), mano.get()};
    for (const RefPtr<Sprite>& ghost : bolitasFantasma) {
        ghost->stopAllActions();
        pictures.push_back(ghost.get());
    }
    for (Sprite* picture : pictures) {
        if (picture->getOpacity() != 0) {
            picture->runAction(FadeTo::create(fundido, 0));
        }
    }
}

void TutorialLanzamiento::detenerTutorial() {
    ocultar(true, 0.2f);
}

void TutorialLanzamiento::reiniciar() {
    // This only clears the stop flag and hides the pictures; a new round, with the bodies back at
    // their starts, needs a call to mostrarTutorial().
    ocultar(false, 0.0f);
}

/*
 * Runs a ball through waiting, aiming and flight, with a Box2D body that decides where it is and
 * sprites that follow it. crearTirito makes the sprites before the body, since the body takes its
 * start and radius from them. While aiming, calcularPotenciaDireccion puts the direction into the
 * arrow's rotation and the strength into the aura's scale, and lanzarTirito reads both back to
 * work out the impulse, so those two values are state and not just looks. afectarGravedad stores a
 * target, and update applies the pull, the tremble and the sprite positions on each step.
 */
#include "scenes/TiritoOrvanta.h"

#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Speed.h"
#include "engine/audio/AudioEngine.h"
#include "kestrova/Box2DHelper.h"
#include "kestrova/VisibleRect.h"
#include "scenes/OrvantaScene.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

using namespace engine;
using Kestrova::Box2DHelper;

const std::string TiritoOrvanta::sonidoLanzando = "Sounds/LanzandoTirito.mp3";

RefPtr<TiritoOrvanta> TiritoOrvanta::crearTirito(b2World* world) {
    RefPtr<TiritoOrvanta> tirito(new TiritoOrvanta());
    if (!tirito->init()) {
        return nullptr;
    }
    tirito->setPhysics(world);
    return tirito;
}

bool TiritoOrvanta::init() {
    if (!Node::init()) {
        return false;
    }
    sprite = Sprite::createNamed("bolauniverso.png");
    // Half below the bottom edge, in the middle of what the screen shows (the intro's layer is not scaled).
    // Just below what the window shows, whatever its shape.
    startPosition = Vec2(Kestrova::VisibleRect::center().x, std::min(0.0f, OrvantaScene::fondoVisible()) -
                                                                0.5f * sprite->getContentSize().height);
    sprite->setPosition(startPosition);
    addChild(sprite, 0, tagImagen);

    aura = Sprite::createNamed("Intro_AuraNegra.png");
    aura->setOpacity(0);
    aura->setScale(0.0f);
    aura->setPosition(startPosition);
    // The inner action makes one full turn a second, so the Speed factor reads directly as turns a
    // second. It starts at 0 and update raises it while aiming.
    RefPtr<Speed> giro = Speed::create(RepeatForever::create(RotateBy::create(1.0f, 360.0f)), 0.0f);
    giro->setTag(tagAura);
    aura->runAction(giro);
    addChild(aura, zAura);

    indicador = Sprite::createNamed("Intro_FlechaNegra.png");
    // An anchor below the picture's lower edge makes the arrow turn around the ball's centre while
    // standing a tenth of its own length away from it.
    indicador->setAnchorPoint(Vec2(0.5f, anclaIndicador));
    indicador->setOpacity(0);
    indicador->setPosition(startPosition);
    addChild(indicador, zIndicador);

    elapsed = 0.0f;
    estado = estadoEsperando;
    return true;
}

void TiritoOrvanta::setPhysics(b2World* world) {
    const float ratio = Box2DHelper::pixelsToMeterRatio();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = Box2DHelper::toMeters(startPosition);
    def.linearDamping = amortiguamientoLineal;
    def.angularDamping = amortiguamientoAngular;
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.enabled = true;
    def.gravityScale = 1.0f;
    // A plain pointer that holds no reference: the sprite must live as long as anything reads it
    // from the body, and setSprite does not renew it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(sprite.get());
    body = world->CreateBody(&def);

    b2CircleShape circle;
    // Half the picture's width in metres: 64 pixels at 32 pixels a metre give a radius of 1.
    circle.m_radius = 0.5f * sprite->getContentSize().width / ratio;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = friccion;
    fixture.density = densidad;
    fixture.restitution = restitucion;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    // Box2D copies the shape and the definition, so both may be locals.
    body->CreateFixture(&fixture);
}

// Gives 0 when the aura has no width. The callers then get a range of 0 and skip their divisions.
float TiritoOrvanta::escalaBase() const {
    const float ancho = aura->getContentSize().width;
    return ancho > 0.0f ? sprite->getContentSize().width / ancho : 0.0f;
}

float TiritoOrvanta::getVelocidadAura() const {
    // The cast relies on tagAura being given to the Speed action alone. After the launch that
    // action is gone and the rate reads 0.
    auto* giro = static_cast<Speed*>(aura->getActionByTag(tagAura));
    return giro ? giro->getSpeed() : 0.0f;
}

void TiritoOrvanta::lanzandoTirito(const Vec2& p) {
    // The first touch starts the sound and the fades and changes the state; later ones just aim
    // again.
    if (estado == estadoEsperando) {
        AudioEngine* audio = AudioEngine::getInstance();
        audio->stopEffect(launchSoundId);
        launchSoundId = audio->playEffect(sonidoLanzando);
        // The charge sound of play has no place in the lesson: the wait is kept, the call does nothing.
        RefPtr<Action> carga = Sequence::create({DelayTime::create(esperaCarga), CallFunc::create([] {})});
        carga->setTag(tagCarga);
        runAction(carga);
        aura->runAction(FadeIn::create(fundidoApuntar));
        indicador->runAction(FadeIn::create(fundidoApuntar));
        aura->setPosition(sprite->getPosition());
        indicador->setPosition(sprite->getPosition());
        calcularPotenciaDireccion(p);
        estado = estadoApuntando;
        return;
    }
    calcularPotenciaDireccion(p);
}

void TiritoOrvanta::calcularPotenciaDireccion(const Vec2& p) {
    const Vec2 d = p - startPosition;
    const float e = std::atan2(d.y, d.x);
    // The angle is turned into clockwise degrees from straight up, pointing away from the drag.
    // Dragging straight down gives 90 - 90 = 0, an arrow pointing up; dragging right gives -90, an
    // arrow pointing left.
    indicador->setRotation(-Box2DHelper::kDegreesPerRadian * e - 90.0f);
    const float ancho = sprite->getContentSize().width;
    const float b = auraMinima * ancho;
    const float g = auraMaxima * ancho;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    // Between the limits this comes to twice the distance, so the aura's edge follows the finger.
    // For a picture 100 wide the limits are 101 and 300: a drag of 100 gives 200, anything under
    // 50.5 stays at 101 and anything over 150 at 300.
    const float size = std::min(g, std::max(b, b + (g - b) * (dist - b / 2.0f) / (g / 2.0f - b / 2.0f)));
    const float anchoAura = aura->getContentSize().width;
    if (anchoAura > 0.0f) {
        aura->setScale(size / anchoAura);
    }
}

// Needs an aim first: the aura's scale starts at 0, which would make fraccion -0.5 instead of a
// share between 0 and 1.
void TiritoOrvanta::lanzarTirito() {
    stopActionByTag(tagCarga);
    AudioEngine::getInstance()->stopAllEffects();
    const float theta = indicador->getRotation() / Box2DHelper::kDegreesPerRadian;
    // The rotation is measured clockwise from up, so the sine gives x and the cosine y.
    const b2Vec2 u(std::sin(theta), std::cos(theta));
    const float s = aura->getScale();
    const float s0 = escalaBase();
    const float e = auraMaxima * s0 - s0;
    // An aura two pictures wide gives (2 - 1) / (3 - 1) = 0.5, and so a push of 60 + 60 * 0.5 = 90
    // times the mass.
    const float fraccion = e > 0.0f ? (s - s0) / e : 0.0f;
    const float m = body->GetMass();
    body->ApplyLinearImpulse((impulsoMinimo + impulsoExtra * fraccion) * m * u, body->GetWorldCenter(), true);
    body->ApplyAngularImpulse((giroMinimo + giroExtra * fraccion) * m, true);
    // Stopped before the opacities are cleared: on a release within the 0.3 s fade-in, the fades
    // would otherwise bring both pictures back. It also ends the aura's turning.
    aura->stopAllActions();
    indicador->stopAllActions();
    aura->setOpacity(0);
    indicador->setOpacity(0);
    estado = estadoLanzado;
}

// A later call replaces the target; nothing in this class switches the pull off again.
void TiritoOrvanta::afectarGravedad(const b2Vec2& target) {
    pullTarget = target;
    pullOn = true;
}

void TiritoOrvanta::update(float dt) {
    if (!body) {
        return;
    }
    if (pullOn) {
        b2Vec2 u = pullTarget - body->GetPosition();
        // The pull has the same strength at any distance. Right at the target the vector stays
        // near zero, so the force all but vanishes there.
        if (u.Length() >= b2_epsilon) {
            u.Normalize();
        }
        body->ApplyForce(fuerzaAtraccion * body->GetMass() * u, body->GetPosition(), true);
    }
    elapsed += dt;
    if (estado == estadoApuntando) {
        const float s0 = escalaBase();
        const float e = auraMaxima * s0 - s0;
        if (auto* giro = static_cast<Speed*>(aura->getActionByTag(tagAura)); giro && e > 0.0f) {
            // An aura two pictures wide turns at half the maximum, 0.25 turns a second.
            giro->setSpeed(
                std::clamp((aura->getScale() - s0) * velocidadAuraMaxima / e, 0.0f, velocidadAuraMaxima));
        }
    }
    const float a = estado == estadoLanzado ? 0.0f : amplitudTemblor * sprite->getContentSize().width;
    const float w = estado == estadoApuntando ? frecuenciaTemblorApuntando : frecuenciaTemblor;
    const Vec2 p = Box2DHelper::toPixels(body->GetPosition());
    // Sine and cosine of the same angle carry the picture around a small circle, 5 pixels in
    // radius for a picture 100 wide. The body, arrow and aura stay at its centre.
    sprite->setPosition(p + Vec2(std::sin(w * elapsed), std::cos(w * elapsed)) * a);
    // Box2D angles are anticlockwise radians and the sprite's are clockwise degrees, hence the
    // minus sign.
    sprite->setRotation(-body->GetAngle() * Box2DHelper::kDegreesPerRadian);
    indicador->setPosition(p);
    aura->setPosition(p);
}

void TiritoOrvanta::onEnter() {
    Node::onEnter();
    // From the stage on, so that the scheduler keeps nothing alive that was never shown.
    scheduleUpdate();
}

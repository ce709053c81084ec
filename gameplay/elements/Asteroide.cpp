/*
 * Moves an asteroid in one of two ways: as a dynamic body that physics, wormholes and black holes
 * act on, or as a kinematic body carried round an ellipse. Free rocks copy the body's place to the
 * sprite, whereas path rocks compute the sprite's place and make the body follow. Both are created
 * transparent, and reiniciar makes them visible and ready for an attempt. For a free rock, estado
 * ends the per-frame work once a hole has swallowed it, until the next reiniciar.
 */
#include "gameplay/elements/Asteroide.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Hide.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "gameplay/elements/AgujeroGusano.h"
#include "gameplay/elements/AgujeroNegro.h"
#include "gameplay/elements/CampoElementos.h"
#include "kestrova/Box2DHelper.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"

#include <box2d/box2d.h>
#include <cmath>
#include <cstdlib>

using namespace engine;
using Kestrova::Box2DHelper;

namespace {
constexpr double kDosPi = 2.0 * 3.141592653589793;
}

RefPtr<Asteroide> Asteroide::create(CampoElementos* layer, const Vec2& point, const std::string& size) {
    RefPtr<Asteroide> rock(new Asteroide());
    if (!rock->initLibre(layer, point, size)) {
        return nullptr;
    }
    return rock;
}

RefPtr<Asteroide> Asteroide::create(CampoElementos* layer, const Vec2& point, const std::string& size,
                                    float radioX, float radioY, float rotation, float velocidadangular,
                                    float periodo) {
    RefPtr<Asteroide> rock(new Asteroide());
    if (!rock->initTrayectoria(layer, point, size, radioX, radioY, rotation, velocidadangular, periodo)) {
        return nullptr;
    }
    return rock;
}

// Must run before setPhysics, which reads both the size name and the picture's width. An unknown
// name gets the small picture.
void Asteroide::elegirImagen(const std::string& size) {
    tamano = size;
    const char* frame = "AsteroidePequeno.png";
    if (size == "medium") {
        frame = "AsteroideMediano.png";
    } else if (size == "big") {
        frame = "AsteroideGrande.png";
    }
    sprite = ElementoJuego::crearSprite(frame);
    sprite->setOpacity(0);
}

bool Asteroide::initLibre(CampoElementos* layer, const Vec2& point, const std::string& size) {
    if (!Node::init() || !layer) {
        return false;
    }
    movimiento = Movimiento::Libre;
    parentLayer = layer;
    elegirImagen(size);
    sprite->setPosition(point);
    addChild(sprite);
    // A free rock has no ellipse; the field holds its starting point, to which reiniciar returns
    // the body.
    centroElipse = point;
    elapsed = 0.0f;
    setPhysics(layer->getWorld(), b2_dynamicBody);
    estado = estadoNormal;
    scheduleUpdate();
    return true;
}

bool Asteroide::initTrayectoria(CampoElementos* layer, const Vec2& point, const std::string& size, float rx,
                                float ry, float rotation, float velocidadangular, float periodo) {
    if (!Node::init() || !layer) {
        return false;
    }
    movimiento = Movimiento::Trayectoria;
    parentLayer = layer;
    centroElipse = point;
    radioX = rx;
    radioY = ry;
    rotacionElipse = rotation;
    velocidadAngular = velocidadangular;
    // Despite its name, periodo is used as the starting angle in radians: with radii 100 and 50
    // and a value of 0, the sprite starts at (100, 0) from the centre.
    fase = periodo;
    elegirImagen(size);
    elapsed = 0.0f;
    addChild(sprite);
    // The node carries the centre and rotation of the ellipse, so the sprite only needs the
    // unrotated curve. Both must be set before setPhysics, which converts the sprite's place
    // through the node.
    setPosition(centroElipse);
    setRotation(rotacionElipse);
    sprite->setPosition(radioX * std::cos(fase), radioY * std::sin(fase));
    setPhysics(layer->getWorld(), b2_kinematicBody);
    estado = estadoNormal;
    scheduleUpdate();
    return true;
}

// Goes through world space so that the result is right for both modes, whether or not the node has
// been moved or turned.
Vec2 Asteroide::posicionEnCapa() const {
    return Kestrova::ScaleHelper::touchLocationToInner(convertToWorldSpace(sprite->getPosition()));
}

void Asteroide::setPhysics(b2World* world, b2BodyType type) {
    b2BodyDef def;
    def.type = type;
    def.position = Box2DHelper::toMeters(posicionEnCapa());
    def.linearDamping = amortiguamientoLineal;
    def.angularDamping = amortiguamientoAngular;
    body = world->CreateBody(&def);
    enlazarCuerpo(body);
    tipoElemento = tamano == "small" ? tipoAsteroideChico : tipoAsteroideGrande;

    float k = radioPequeno;
    if (tamano == "big") {
        k = radioGrande;
    } else if (tamano == "medium") {
        k = radioMediano;
    }
    b2CircleShape circle;
    // The radius is a share of the picture's width, converted from pixels to metres. CreateFixture
    // clones the shape, so the local circle may go out of scope afterwards.
    circle.m_radius = sprite->getContentSize().width * k / Box2DHelper::pixelsToMeterRatio();
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = friccion;
    fixture.density = densidad;
    fixture.restitution = restitucion;
    body->CreateFixture(&fixture);
}

void Asteroide::update(float dt) {
    if (movimiento == Movimiento::Trayectoria) {
        pasoTrayectoria(dt);
    } else {
        pasoLibre();
    }
}

// Stops the sound only if this rock started one, so it can be called every frame.
void Asteroide::detenerSuccion() {
    if (suctionPlaying) {
        AudioEngine::getInstance()->stopEffect(suctionSoundId);
    }
    suctionPlaying = false;
}

// p is read once, before the wormhole passage, so a rock that has just been carried across is
// still drawn at its old place and shows up at the new one on the next update.
void Asteroide::pasoLibre() {
    if (estado == estadoAbsorbido) {
        // From here on the vanish action controls the sprite; going on would let a hole's pull
        // reset its scale.
        return;
    }
    CampoElementos* layer = getCampo();
    Vec2 p = Box2DHelper::toPixels(body->GetPosition());
    if (layer) {
        AgujeroGusano::atravesar(layer->getAgujerosGusano(), body, p, justTeleported);

        bool pulled = false;
        for (const RefPtr<AgujeroNegro>& hole : layer->getAgujerosNegros()) {
            float d = p.distance(hole->getCentro()->getPosition());
            if (d < umbralAgujeroNegro) {
                absorberAgujeroNegro();
                detenerSuccion();
                AudioEngine::getInstance()->playEffect(AgujeroNegro::sonidoDesaparece);
                estado = estadoAbsorbido;
                // Swallowed: a hole further on must neither capture it again nor start a suction sound
                // that nothing would stop before the next attempt.
                break;
            }
            // The pull starts when part of the rock overlaps the spiral, not only when its centre
            // does, hence the share of its half width.
            float reach = hole->getEspiral()->getContentSize().width * 0.5f +
                          alcanceAgujeroNegro * sprite->getContentSize().width * 0.5f;
            if (d < reach) {
                pulled = true;
                // The flag keeps one sound going while the rock stays in reach, even when several
                // holes pull at once.
                if (!suctionPlaying) {
                    suctionSoundId = AudioEngine::getInstance()->playEffect(AgujeroNegro::sonidoSuccion);
                    suctionPlaying = true;
                }
                // Also rescales the sprite, using the position it was given at the end of an
                // earlier update; with several holes in reach, the last one in the list decides
                // the size.
                float a = hole->getAceleracion(this);
                b2Vec2 toward =
                    Box2DHelper::toMeters(hole->getEspiral()->getPosition()) - body->GetPosition();
                if (toward.Length() >= b2_epsilon) {
                    toward.Normalize();
                }
                // Multiplying by the mass makes the acceleration equal a for rocks of every size.
                // Forces from several holes add up within the step.
                body->ApplyForce(a * body->GetMass() * toward, body->GetPosition(), true);
            }
        }
        if (!pulled) {
            detenerSuccion();
        }
    }

    Rect box = Kestrova::ScaleHelper::windowBox();
    float m = margenSalida * sprite->getContentSize().width;
    // The margin lets the picture pass the edge before the body is switched off. The body is
    // disabled, not destroyed, so reiniciar can bring it back.
    if (p.x > box.size.width + m || p.x < -m || p.y > box.size.height + m || p.y < -m) {
        body->SetEnabled(false);
    }
    sprite->setPosition(p);
    sprite->setRotation(body->GetAngle() * gradosPorRadian);
}

// Converts through the node's present position and rotation, so pasoTrayectoria sets both before
// calling it.
Vec2 Asteroide::puntoTrayectoria(float t) const {
    float theta = fase + t * velocidadAngular;
    Vec2 local(radioX * std::cos(theta), radioY * std::sin(theta));
    return Kestrova::ScaleHelper::touchLocationToInner(convertToWorldSpace(local));
}

void Asteroide::pasoTrayectoria(float dt) {
    float before = elapsed;
    elapsed += dt;
    setPosition(centroElipse);
    setRotation(rotacionElipse);
    float theta = fase + elapsed * velocidadAngular;
    sprite->setPosition(radioX * std::cos(theta), radioY * std::sin(theta));
    // The body starts the world step at the path's previous point and is carried to this one by its
    // velocity: a kinematic body that moves pushes and wakes what it meets, where one set down in a new
    // place would slide through a marble at rest.
    b2Vec2 from = Box2DHelper::toMeters(puntoTrayectoria(before));
    b2Vec2 to = Box2DHelper::toMeters(posicionEnCapa());
    body->SetTransform(from, 0.0f);
    // With a step of 1/60 s and points 0.1 m apart, the velocity is 6 m/s, which lands the body on
    // the new point if the world advances by the same dt. A zero dt gives zero velocity and avoids
    // the division.
    body->SetLinearVelocity(dt > 0.0f ? (1.0f / dt) * (to - from) : b2Vec2(0.0f, 0.0f));
}

void Asteroide::reiniciar() {
    // A vanish still running would switch off the new attempt's rock.
    sprite->stopActionByTag(tagAbsorcion);
    body->SetEnabled(true);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->SetAngularVelocity(0.0f);
    // Takes one draw from the generator that lrand48 shares across the process, on path rocks too,
    // although their next step sets the angle back to 0. Removing the draw would shift the values
    // later callers get.
    float angle = static_cast<float>(static_cast<double>(lrand48()) / Kestrova::Random::kDrawRange * kDosPi);
    body->SetTransform(Box2DHelper::toMeters(centroElipse), angle);
    // For a path rock this restarts the ellipse at its starting angle; its next step also moves
    // the body off the centre, where the line above put it.
    elapsed = 0.0f;
    estado = estadoNormal;
    // Undoes what a swallow leaves behind: Hide, and the scale reduced by the pull and the vanish.
    sprite->setVisible(true);
    sprite->setOpacity(255);
    sprite->setScale(1.0f);
}

void Asteroide::desactivar() {
    body->SetEnabled(false);
}

// The body stops at once but stays enabled until the shrink of a tenth of a second ends and the
// callback runs. The tag is what lets reiniciar cancel the sequence.
void Asteroide::absorberAgujeroNegro() {
    Action* vanish = sprite->runAction(Sequence::create(
        {ScaleTo::create(0.1f, 0.0f), Hide::create(), CallFunc::create([this] { desactivar(); })}));
    vanish->setTag(tagAbsorcion);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

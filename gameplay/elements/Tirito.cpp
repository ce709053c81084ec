/*
 * Runs the player's ball as a state machine driven by estado. init builds the pictures and
 * actions, and setPhysics the body; reiniciar or aparecer bring the ball to its start, and a
 * delayed estadoInicial makes it ready. lanzandoTirito begins the aim, pasoApuntando turns the
 * touch into the aura's size and the arrow's angle, and lanzarTirito reads both back from the
 * sprites to compute the impulse. From then on pasoVolando watches for holes, the edge and rest,
 * and reports to the play field. In every state, update copies the body's position to the
 * pictures.
 */
#include "gameplay/elements/Tirito.h"

#include "data/SettingsKeys.h"
#include "engine/2d/Animation.h"
#include "engine/2d/AnimationCache.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/LabelBMFont.h"
#include "gameplay/elements/AgujeroGusano.h"
#include "gameplay/elements/AgujeroNegro.h"
#include "gameplay/elements/CampoElementos.h"
#include "gameplay/elements/Troya.h"
#include "kestrova/Box2DHelper.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/GameplayFinishLayer.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

using namespace engine;
using Kestrova::Box2DHelper;
using Kestrova::ScaleHelper;

// The selection number is the index here, so the order of the rows must match the stored
// selections. The two strings are the prefixes that init completes with frame numbers; row 0 is
// the standard ball and the fallback for an invalid selection.
const std::array<Tirito::TipoTirito, Tirito::tiposTirito> Tirito::tipos = {{
    {"tirito1_idle_", "tirito1_shoot_", 1.5f, 1.0f, 1.0f, 0.8f, 1.0f, 1.0f},
    {"TiritoAcuracy_Idle_", "TiritoAcuracy_Shoot_", 1.5f, 1.0f, 1.0f, 0.8f, 1.0f, 0.7f},
    {"TiritoBounce_Idle_", "TiritoBounce_Shoot_", 1.05f, 0.7f, 0.15f, 1.1f, 1.0f, 1.0f},
    {"TiritoSpeed_Idle_", "TiritoSpeed_Shoot_", 1.5f, 1.0f, 1.0f, 0.8f, 2.0f, 1.0f},
    {"TiritoHeavy_Idle_", "TiritoHeavy_Shoot_", 1.5f, 1.0f, 2.4f, 0.8f, 1.5f, 1.0f},
    {"TiritoAlien_idle_", "TiritoAlien_Shoot_", 1.5f, 1.0f, 2.4f, 0.8f, 1.5f, 0.7f},
}};

const std::string Tirito::sonidoAparece = "Sounds/ApareceTirito.mp3";
const std::string Tirito::sonidoLanzando = "Sounds/LanzandoTirito.mp3";
const std::string Tirito::sonidoCarga = "Sounds/CargaEnergia.mp3";
const std::string Tirito::sonidoPerfecto = "Sounds/DisparoPerfecto.mp3";
const std::string Tirito::sonidoNormal = "Sounds/DisparoNormal.mp3";
const std::string Tirito::sonidoVictoria = "Sounds/Victoria.mp3";

namespace {

// init fills the cache under these names and prepararAcciones looks them up again, so both must
// build them here: (2, "Idle") gives "Tirito2Idle".
std::string nombreAnimacion(int type, const char* kind) {
    return "Tirito" + std::to_string(type) + kind;
}

// Held as a plain action, the way ElementoJuego::correr runs it.
RefPtr<Action> accion(RefPtr<Action> action) {
    return action;
}

// Null stays null: an animation whose frames are missing (counted where they were looked up) gives no
// action, and the ball plays on without it.
RefPtr<Action> conTag(RefPtr<Action> action, int tag) {
    if (action) {
        action->setTag(tag);
    }
    return action;
}

} // namespace

RefPtr<Tirito> Tirito::create(const Vec2& point, int type) {
    RefPtr<Tirito> ball(new Tirito());
    if (!ball->init(point, type)) {
        return nullptr;
    }
    return ball;
}

bool Tirito::init(const Vec2& point, int type) {
    if (!Node::init()) {
        return false;
    }
    tipoElemento = tipoTirito;
    posicionInicial = point;
    // A stored selection outside the six types (a damaged store) plays the standard ball.
    seleccionTirito = type >= 0 && type < tiposTirito ? type : 0;
    suctionPlaying = false;

    sprite = crearSprite("tirito1_idle_00.png");
    addChild(sprite, 0);
    // Animations for all the types are loaded, not just for the selected one, because the
    // selection can change while this ball lives.
    for (int i = 0; i < tiposTirito; ++i) {
        animacionCacheada(nombreAnimacion(i, "Idle"), nombresFrames(tipos[i].prefijoIdle, 0, framesIdle - 1),
                          1.0f / 24.0f);
        animacionCacheada(nombreAnimacion(i, "Shoot"),
                          nombresFrames(tipos[i].prefijoShoot, 0, framesShoot - 1), 1.0f / 24.0f);
    }

    respawnSprite = crearSprite("tirito1_respawn_00.png");
    respawnSprite->setOpacity(0);
    addChild(respawnSprite, 3);
    disappearSprite = crearSprite("tirito1_respawn_19.png");
    disappearSprite->setOpacity(0);
    addChild(disappearSprite, 2);

    aura = crearSprite("HUD_Game_AuraTirito.png");
    aura->setOpacity(0);
    aura->setScale(0.0f);
    addChild(aura, -2);

    animacionLineas = crearSprite("HUD_LineaTirito0.png");
    animacionLineas->setAnchorPoint(Vec2(0.5f, 0.0f));
    animacionLineas->setOpacity(0);
    addChild(animacionLineas, -2);
    indicador = crearSprite("HUD_Game_FlechaDirrecion.png");
    // An anchor below the picture puts the pivot a fifth of its height under its lower edge.
    // Placed at the ball's centre, the arrow then swings round the ball at a distance; the guide
    // line does the same with 0.48.
    indicador->setAnchorPoint(Vec2(0.5f, -0.2f));
    indicador->setOpacity(0);
    addChild(indicador, -1);
    lineaGuia = crearSprite("HUD_Game_LineaGuia.png");
    lineaGuia->setAnchorPoint(Vec2(0.5f, -0.48f));
    lineaGuia->setOpacity(0);
    addChild(lineaGuia, -2);

    animacionCacheada("TiritoRestart", nombresFrames("tirito1_respawn_", 0, framesRespawn - 1), 0.05f);
    // The same frames as the respawn, played backwards: nombresFrames counts down when first is
    // larger than last.
    animacionCacheada("TiritoDisappear", nombresFrames("tirito1_respawn_", framesRespawn - 1, 0), 0.05f);
    // Must come after the animations are cached, since it fetches them by name, and before
    // correrIdle and reiniciarAura, which run the actions made here.
    prepararAcciones();
    std::vector<std::string> lineas;
    for (int i = 0; i < framesLineas; ++i) {
        lineas.push_back("HUD_LineaTirito" + std::to_string(i) + ".png");
    }
    animacionLineas->runAction(RepeatForever::create(Animate::create(crearAnimacion(lineas, 1.0f / 7.0f))));
    correrIdle();
    reiniciarAura();

    elapsed = 0.0f;
    justTeleported = false;
    // Nothing here leads out of this state: the ball becomes ready only after reiniciar or
    // aparecer has run its delayed call to estadoInicial.
    estado = estadoApareciendo;

    lossLabel = LabelBMFont::create("", "HUD/ScoreRedFont.fnt");
    if (lossLabel) {
        lossLabel->reserveGlyphs(letrasPerdida);
        addChild(lossLabel, 10);
    }
    // update uses the body in every state, so setPhysics has to be called before the first frame.
    scheduleUpdate();
    return true;
}

// Makes the reusable actions once; correr restarts the same objects later. Those that another
// event may have to cancel carry a tag, so that they can be stopped without touching whatever else
// runs on the node.
void Tirito::prepararAcciones() {
    AnimationCache* cache = AnimationCache::getInstance();
    for (int i = 0; i < tiposTirito; ++i) {
        size_t t = static_cast<size_t>(i);
        acciones.idle[t] = conTag(
            RepeatForever::create(Animate::create(cache->getAnimation(nombreAnimacion(i, "Idle")))), tagIdle);
        acciones.shoot[t] =
            conTag(RepeatForever::create(Animate::create(cache->getAnimation(nombreAnimacion(i, "Shoot")))),
                   tagShoot);
    }
    // Speed scales a turn of 360 degrees a second, so its factor reads as turns a second. It
    // starts at 0, and pasoApuntando raises it with the power.
    acciones.giroAura =
        conTag(Speed::create(RepeatForever::create(RotateBy::create(1.0f, 360.0f)), 0.0f), tagAura);
    acciones.respawn = accion(Sequence::create({Animate::create(cache->getAnimation("TiritoRestart")),
                                                DelayTime::create(0.95f), FadeTo::create(0.05f, 0)}));
    // Show is needed besides the fade: the collapse, the black hole and the sun end in Hide, and
    // opacity alone would not bring the ball back.
    acciones.aparicion = conTag(
        Sequence::create({DelayTime::create(0.7f), Show::create(), FadeTo::create(0.1f, 255)}), tagAparicion);
    acciones.estadoInicial = conTag(Sequence::create({DelayTime::create(retardoEstadoInicial),
                                                      CallFunc::create([this] { estadoInicial(); })}),
                                    tagEstadoInicial);
    // Differs from aparicion in moving the body to the start, at the moment before the picture
    // shows again.
    acciones.aparecerPicture = accion(
        Sequence::create({DelayTime::create(0.7f), CallFunc::create([this] { volverPosicionIniciar(); }),
                          Show::create(), FadeTo::create(0.1f, 255)}));
    acciones.aparecerNodo = accion(Sequence::create(
        {DelayTime::create(retardoEstadoInicial), CallFunc::create([this] { estadoInicial(); })}));
    acciones.lineasVisibles = conTag(FadeIn::create(0.2f), tagLineas);
    // The charge loop waits 1.2 seconds, so a quick shot is released before it starts; the tag
    // lets the launch cancel the wait.
    acciones.carga =
        conTag(Sequence::create({DelayTime::create(1.2f), CallFunc::create([this] { tocarSonidoCarga(); })}),
               tagCarga);
    acciones.auraVisible = accion(FadeIn::create(0.3f));
    acciones.indicadorVisible = accion(FadeTo::create(0.3f, 150));
    acciones.lineaGuiaVisible = accion(FadeTo::create(0.3f, 100));
    acciones.desaparicion = accion(Sequence::create({Animate::create(cache->getAnimation("TiritoDisappear")),
                                                     DelayTime::create(0.95f), FadeTo::create(0.05f, 0)}));
    acciones.ocultarTrasDesaparicion =
        conTag(Sequence::create({DelayTime::create(0.3f), FadeTo::create(0.0f, 0)}), tagDesaparicion);
    acciones.aparecerTrasDesaparicion =
        conTag(Sequence::create({DelayTime::create(0.3f), CallFunc::create([this] { aparecer(); })}),
               tagDesaparicion);
    acciones.colapso = accion(Sequence::create({ScaleTo::create(1.0f, 0.0f), Hide::create()}));
    acciones.absorcion = accion(Sequence::create({ScaleTo::create(0.1f, 0.0f), Hide::create()}));
    // The shrinking in absorcion takes 0.1 seconds, so the reset at 0.15 comes after the ball is
    // gone from sight.
    acciones.volverTrasAgujero =
        accion(Sequence::create({DelayTime::create(0.15f), CallFunc::create([this] { reiniciar(); })}));
    // Lasts 0.2 + 1.0 + 0.2 = 1.4 seconds and lifts the label by 20 + 5 + 40 = 65 in all.
    acciones.perdida = accion(
        Sequence::create({Spawn::create({FadeIn::create(0.2f), MoveBy::create(0.2f, Vec2(0.0f, 20.0f))}),
                          MoveBy::create(1.0f, Vec2(0.0f, 5.0f)),
                          Spawn::create({FadeOut::create(0.2f), MoveBy::create(0.2f, Vec2(0.0f, 40.0f))})}));
    acciones.ocultarEnSol = accion(Sequence::create({DelayTime::create(1.1f), Hide::create()}));
    acciones.victoria = accion(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { tocarSonidoVictoria(); })}));
}

void Tirito::correrIdle() {
    correr(sprite.get(), acciones.idle[static_cast<size_t>(seleccionTirito)]);
}

// Stops the aura's fades and puts the spin back on it at speed 0. The scale is left alone, which
// lanzarTirito depends on: it reads the launch power from the scale after calling this.
void Tirito::reiniciarAura() {
    aura->stopAllActions();
    if (auto* spin = dynamic_cast<Speed*>(acciones.giroAura.get())) {
        spin->setSpeed(0.0f);
    }
    correr(aura.get(), acciones.giroAura);
}

// Creates the body, static so that nothing moves the ball before the launch. The world owns it;
// this class only keeps the pointer. The sprite must exist already, because the radius comes from
// its width.
void Tirito::setPhysics(b2World* world) {
    const TipoTirito& t = tipo();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = Box2DHelper::toMeters(posicionInicial);
    def.linearDamping = t.amortiguamientoLineal;
    def.angularDamping = t.amortiguamientoAngular;
    body = world->CreateBody(&def);
    enlazarCuerpo(body);

    b2CircleShape circle;
    circle.m_radius = factorRadio * sprite->getContentSize().width * 0.5f / Box2DHelper::pixelsToMeterRatio();
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = friccion;
    fixture.density = t.densidad;
    fixture.restitution = t.restitucion;
    body->CreateFixture(&fixture);
}

// Box2D does not recompute the mass when a fixture's density is set. Here the new density takes
// effect at launch, when the change from static to dynamic makes the body work out its mass again.
void Tirito::modificarTirito() {
    const TipoTirito& t = tipo();
    body->SetLinearDamping(t.amortiguamientoLineal);
    body->SetAngularDamping(t.amortiguamientoAngular);
    if (b2Fixture* fixture = body->GetFixtureList()) {
        fixture->SetDensity(t.densidad);
        fixture->SetRestitution(t.restitucion);
    }
}

void Tirito::setSeleccionTirito(int type) {
    seleccionTirito = type >= 0 && type < tiposTirito ? type : 0;
    // Outside the ready state only the choice is recorded, so a ball in flight keeps its look and
    // its body's values. The next appearance picks up the idle animation, and estadoInicial the
    // physics.
    if (estado != estadoListo) {
        return;
    }
    sprite->stopActionByTag(tagIdle);
    correrIdle();
    modificarTirito();
}

// Puts the ball back at its start at once and plays its appearance. It can interrupt any stage of
// the ball's life, so it first clears whatever an earlier stage left running.
void Tirito::reiniciar() {
    estado = estadoApareciendo;
    CampoElementos* layer = getCampo();
    if (layer && layer->getLanzamientoHecho()) {
        AudioEngine::getInstance()->playEffect(sonidoAparece);
    }
    body->SetTransform(Box2DHelper::toMeters(posicionInicial), 0.0f);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->SetAngularVelocity(0.0f);

    sprite->setOpacity(0);
    sprite->setScale(1.0f);
    // Delayed steps count too: a pending ocultarTrasDesaparicion would turn the returning ball
    // transparent.
    for (int tag : {tagIdle, tagShoot, tagDesaparicion, tagAparicion}) {
        sprite->stopActionByTag(tag);
    }
    animacionLineas->stopActionByTag(tagLineas);
    animacionLineas->setOpacity(0);
    // Cancels a call to aparecer still waiting from desaparecer, which would start the appearance
    // a second time.
    stopActionByTag(tagDesaparicion);

    reiniciarAura();
    indicador->stopAllActions();
    lineaGuia->stopAllActions();
    for (Sprite* picture : {aura.get(), indicador.get(), lineaGuia.get(), disappearSprite.get()}) {
        picture->setOpacity(0);
    }

    respawnSprite->stopAllActions();
    respawnSprite->setPosition(posicionInicial);
    respawnSprite->setOpacity(255);
    correr(respawnSprite.get(), acciones.respawn);

    correrIdle();
    correr(sprite.get(), acciones.aparicion);

    stopActionByTag(tagEstadoInicial);
    correr(this, acciones.estadoInicial);
}

// The second half of desaparecer. Unlike reiniciar it leaves the body where it is for 0.7 seconds:
// update keeps disappearSprite on the ball's picture, so moving the body now would drag the
// vanishing animation to the start.
void Tirito::aparecer() {
    estado = estadoApareciendo;
    CampoElementos* layer = getCampo();
    if (layer && layer->getLanzamientoHecho()) {
        AudioEngine::getInstance()->playEffect(sonidoAparece);
    }
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->SetAngularVelocity(0.0f);

    sprite->setOpacity(0);
    sprite->setScale(1.0f);
    sprite->stopActionByTag(tagIdle);
    sprite->stopActionByTag(tagShoot);

    reiniciarAura();
    indicador->stopAllActions();
    lineaGuia->stopAllActions();
    for (Sprite* picture : {aura.get(), indicador.get(), lineaGuia.get()}) {
        picture->setOpacity(0);
    }

    respawnSprite->stopAllActions();
    respawnSprite->setPosition(posicionInicial);
    respawnSprite->setOpacity(255);
    correr(respawnSprite.get(), acciones.respawn);

    correrIdle();
    correr(sprite.get(), acciones.aparecerPicture);
    correr(this, acciones.aparecerNodo);
}

void Tirito::volverPosicionIniciar() {
    body->SetTransform(Box2DHelper::toMeters(posicionInicial), 0.0f);
}

// Ends every appearance. It enables the body again after a black hole or desaparecer disabled it,
// and makes it static before modificarTirito so that the next launch recomputes the mass. The
// state is set last, once the ball can be aimed.
void Tirito::estadoInicial() {
    body->SetEnabled(true);
    body->SetType(b2_staticBody);
    correr(animacionLineas.get(), acciones.lineasVisibles);
    modificarTirito();
    estado = estadoListo;
}

void Tirito::detenerSonidosLanzamiento() {
    AudioEngine::getInstance()->stopEffect(launchSoundId);
    AudioEngine::getInstance()->stopEffect(chargeSoundId);
}

void Tirito::tocarSonidoCarga() {
    chargeSoundId = AudioEngine::getInstance()->playEffect(sonidoCarga, true);
}

void Tirito::tocarSonidoVictoria() {
    AudioEngine::getInstance()->playEffect(sonidoVictoria);
}

// Starts the aim at a touch. The touch point is only stored here; pasoApuntando reads it on each
// frame to set the aura and the arrow.
void Tirito::lanzandoTirito(const Vec2& point) {
    detenerSonidosLanzamiento();
    launchSoundId = AudioEngine::getInstance()->playEffect(sonidoLanzando);
    // Aiming can start again before an earlier start's loop has begun; two pending loops would leave
    // one the launch cannot stop.
    stopActionByTag(tagCarga);
    correr(this, acciones.carga);

    estado = estadoApuntando;
    locationTouch = point;

    sprite->stopActionByTag(tagIdle);
    sprite->stopActionByTag(tagShoot);
    correr(sprite.get(), acciones.shoot[static_cast<size_t>(seleccionTirito)]);

    correr(aura.get(), acciones.auraVisible);
    correr(indicador.get(), acciones.indicadorVisible);
    CampoElementos* layer = getCampo();
    // With no sway the arrow lies exactly along the guide line, so the line would show nothing
    // new.
    if (layer && layer->getAmplitudLanzamiento() > 0.0f) {
        correr(lineaGuia.get(), acciones.lineaGuiaVisible);
    }
    indicador->setPosition(sprite->getPosition());
    aura->setPosition(sprite->getPosition());
    lineaGuia->setPosition(sprite->getPosition());
}

// The force is multiplied by the mass, so the second argument acts as an acceleration and light
// and heavy balls are drawn alike. Bodies that aren't dynamic are skipped, as forces do not move
// them. Right on the target, Normalize leaves a nearly zero vector and the push fades to nothing.
void Tirito::empujarHacia(const Vec2& target, float forcePerKilogram) {
    if (body->GetType() != b2_dynamicBody) {
        return;
    }
    b2Vec2 toward = Box2DHelper::toMeters(target) - body->GetPosition();
    toward.Normalize();
    body->ApplyForce(forcePerKilogram * body->GetMass() * toward, body->GetPosition(), true);
}

void Tirito::update(float dt) {
    elapsed += dt;
    switch (estado) {
    case estadoListo:
        // Holds the waiting ball on its start on every frame.
        body->SetTransform(Box2DHelper::toMeters(posicionInicial), 0.0f);
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
        break;
    case estadoApuntando:
        pasoApuntando();
        break;
    case estadoVolando:
        pasoVolando();
        break;
    case estadoColapsando:
        empujarHacia(centroTroya, fuerzaColapso);
        break;
    case estadoHaciaSol: {
        CampoElementos* layer = getCampo();
        GameplayFinishLayer* finish = layer ? layer->getFinish() : nullptr;
        if (Node* sol = finish ? finish->getSol() : nullptr) {
            empujarHacia(sol->getPosition(), fuerzaSol);
        }
        if (body->GetType() == b2_dynamicBody) {
            body->ApplyTorque(torqueSol * body->GetMass(), true);
        }
        break;
    }
    default:
        break;
    }

    // The launch lines belong to the ready state alone; whichever way the ball leaves it, they are
    // hidden here.
    if (estado != estadoListo && animacionLineas->getOpacity() != 0) {
        animacionLineas->stopActionByTag(tagLineas);
        animacionLineas->setOpacity(0);
    }
    float ws = sprite->getContentSize().width;
    if (b2Fixture* fixture = body->GetFixtureList()) {
        // The collision circle follows the picture's scale: while colapso shrinks the ball to
        // half, the radius halves too. The mass stays as it was.
        fixture->GetShape()->m_radius =
            factorRadio * ws * sprite->getScaleX() * 0.5f / Box2DHelper::pixelsToMeterRatio();
    }
    Vec2 q = Box2DHelper::toPixels(body->GetPosition());
    indicador->setPosition(q);
    aura->setPosition(q);
    bool temblando = estado == estadoListo || estado == estadoApuntando;
    // Only the picture trembles, circling the body at a twentieth of its width: 4 for a ball 80
    // wide. The rate is 10 radians a second when ready, about 1.6 turns, and twice that while
    // aiming. In other states the radius is 0 and the picture sits on the body.
    float w = temblando ? 0.05f * ws : 0.0f;
    float omega = estado == estadoApuntando ? 20.0f : 10.0f;
    sprite->setPosition(q + Vec2(std::cos(omega * elapsed), std::sin(omega * elapsed)) * w);
    sprite->setRotation(body->GetAngle() * gradosPorRadian);
    disappearSprite->setPosition(sprite->getPosition());
    disappearSprite->setRotation(sprite->getRotation());
    if (estado == estadoListo) {
        animacionLineas->setPosition(sprite->getPosition() +
                                     Vec2(0.0f, -sprite->getContentSize().height / 1.4f));
    }
}

// Turns the drag from the start point into power, aura size and arrow angle. Power is 0 when the
// drag equals half the smallest aura width f, and 1 at half the largest, g. It is not clamped
// itself, so each use below limits its own result.
void Tirito::pasoApuntando() {
    CampoElementos* layer = getCampo();
    Vec2 drag = locationTouch - posicionInicial;
    float e = drag.angle();
    float dist = drag.length();
    float f = auraMinima * sprite->getContentSize().width;
    float wa = aura->getContentSize().width;
    float g = auraMaxima * wa;
    float h = dist - f / 2.0f;
    float v = (g - f) / 2.0f;
    float power = h / v;

    // Works out to twice the drag, kept between f and g, so the aura's edge follows the touch.
    // With f 60, g 200 and a drag of 65, power is 35 / 70 = 0.5 and the size 130.
    float size = std::min(g, std::max(f, f + (g - f) * power));
    aura->setScale(size / wa);
    if (auto* speed = dynamic_cast<Speed*>(aura->getActionByTag(tagAura))) {
        speed->setSpeed(std::clamp(velocidadAuraFactor * power, velocidadAuraMinima, velocidadAuraMaxima));
    }

    float rho = -gradosPorRadian * e - 90.0f;
    lineaGuia->setRotation(rho);
    float amplitude = layer ? layer->getAmplitudLanzamiento() : 0.0f;
    float frequency = layer ? layer->getFrecuenciaLanzamiento() : 0.0f;
    float k = tipo().factorOscilacion;
    // The sway widens with the power, from none up to the full amplitude, so a harder shot is
    // harder to aim. The type's factor k narrows and slows it together: 0.7 gives seven tenths of
    // both.
    float sway = std::min(amplitude, std::max(0.0f, amplitude * power));
    indicador->setRotation(rho + sway * k * std::sin(frequency * k * elapsed));
}

void Tirito::detenerSuccion() {
    // Stops the sound only if this ball started it; the flag keeps an old sound id from being used
    // again.
    if (suctionPlaying) {
        AudioEngine::getInstance()->stopEffect(suctionSoundId);
    }
    suctionPlaying = false;
}

// One frame of flight: wormholes first, then the pull or capture of the black holes, and last the
// test for leaving the field or coming to rest. Each ending is reported through tiritoFinish, and
// the play field decides what follows.
void Tirito::pasoVolando() {
    CampoElementos* layer = getCampo();
    if (!layer) {
        return;
    }
    Vec2 p = Box2DHelper::toPixels(body->GetPosition());
    float ws = sprite->getContentSize().width;
    AgujeroGusano::atravesar(layer->getAgujerosGusano(), body, p, justTeleported);

    bool pulled = false;
    for (const RefPtr<AgujeroNegro>& hole : layer->getAgujerosNegros()) {
        float d = p.distance(hole->getCentro()->getPosition());
        if (d < umbralAgujeroNegro) {
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            sprite->setPosition(p);
            sprite->setRotation(body->GetAngle() * gradosPorRadian);
            layer->tiritoFinish(p);
            detenerSuccion();
            AudioEngine::getInstance()->playEffect(AgujeroNegro::sonidoDesaparece);
            pulled = true;
            // The capture is the ball's one report of this frame.
            break;
        }
        // The pull starts where the ball's circle touches the spiral's: a spiral 200 wide and a
        // ball of radius 20 meet at 120. Holes whose reaches overlap each add their force.
        if (d < hole->getEspiral()->getContentSize().width * 0.5f + factorRadio * ws / 2.0f) {
            // The flag lasts across frames, so the sound starts once on entering the pull and not
            // again on every frame inside it.
            if (!suctionPlaying) {
                suctionSoundId = AudioEngine::getInstance()->playEffect(AgujeroNegro::sonidoSuccion);
                suctionPlaying = true;
            }
            float acceleration = hole->getAceleracion(this);
            empujarHacia(hole->getEspiral()->getPosition(), acceleration);
            pulled = true;
        }
    }
    // Free of every hole, the ball falls silent and its picture returns to full size.
    if (!pulled) {
        detenerSuccion();
        sprite->setScale(1.0f);
    }
    // The report above may already have moved the ball to another state; it must not then be
    // reported a second time as resting or outside.
    if (estado != estadoVolando) {
        return;
    }

    float hw = std::trunc(ws / 2.0f);
    // The ball counts as out once its centre is half a picture width past an edge. hw is cut to a
    // whole number: a width of 81 gives 40.
    bool outside = p.x > ScaleHelper::windowboxRight().x + hw || p.x < ScaleHelper::windowboxLeft().x - hw ||
                   p.y > ScaleHelper::windowboxTop().y + hw || p.y < ScaleHelper::windowboxBottom().y - hw;
    bool resting = body->GetAngularVelocity() < umbralVelocidadAngular &&
                   body->GetLinearVelocity().Length() < umbralVelocidadLineal;
    if (!outside && !resting) {
        return;
    }
    detenerSuccion();
    sprite->setPosition(p);
    sprite->setRotation(body->GetAngle() * gradosPorRadian);
    layer->tiritoFinish(p);
}

// Launches the ball with the direction, accuracy and power that the arrow, guide line and aura
// show at the release. A call during flight is ignored.
void Tirito::lanzarTirito() {
    if (estado == estadoVolando) {
        return;
    }
    // A press and release within one frame leave no aiming step between them: the aura and the arrow
    // would still show the last aim (or none), so they are brought up to the release first.
    pasoApuntando();
    estado = estadoVolando;
    // Has to precede the impulses, which a static body ignores. The change of type also computes
    // the mass that they are scaled by.
    body->SetType(b2_dynamicBody);

    // Stops and hides the aiming pictures but keeps their rotation and scale, from which the shot
    // is computed below.
    reiniciarAura();
    indicador->stopAllActions();
    lineaGuia->stopAllActions();
    for (Sprite* picture : {aura.get(), indicador.get(), lineaGuia.get()}) {
        picture->setOpacity(0);
    }

    constexpr float kRadianesPorGrado = 1.0f / gradosPorRadian;
    float theta = indicador->getRotation();
    // Undoes the angle formula of pasoApuntando: without sway, turned is the angle of the drag
    // again, and u points the opposite way. A drag straight down gives -90 degrees and so u = (0,
    // 1), straight up.
    float turned = -(theta + 90.0f) * kRadianesPorGrado;
    b2Vec2 u(-std::cos(turned), -std::sin(turned));

    float rg = lineaGuia->getRotation() * kRadianesPorGrado;
    float ri = indicador->getRotation() * kRadianesPorGrado;
    // The angle between arrow and guide line, from the dot product of their directions. Working
    // through the cosine keeps it right when the two rotations lie a full turn apart.
    float delta = std::acos(std::cos(rg) * std::cos(ri) + std::sin(rg) * std::sin(ri)) * gradosPorRadian;
    // Rounding can push the dot product slightly above 1 when the two coincide, and acos then
    // returns NaN; that case is a perfect aim.
    if (std::isnan(delta)) {
        delta = 0.0f;
    }

    detenerSonidosLanzamiento();
    stopActionByTag(tagCarga);
    AudioEngine::getInstance()->playEffect(std::fabs(delta) < umbralPerfecto ? sonidoPerfecto : sonidoNormal);

    CampoElementos* layer = getCampo();
    float maxAmplitude = layer ? layer->getAmplitudLanzamientoMaximo() : 0.0f;
    // The correction for a miss depends on its share of the widest sway: 5 degrees off out of 20
    // applies a quarter of perdidaPrecision. Below a widest sway of 1 each shot counts as perfect,
    // which also keeps the division away from 0.
    float precision = maxAmplitude >= 1.0f ? velocidadPerfecta - perdidaPrecision * delta / maxAmplitude
                                           : velocidadPerfecta;
    float d = auraMinima * sprite->getContentSize().width / aura->getContentSize().width;
    // The aura's scale as a fraction of its range, 0 at the smallest and 1 at the largest. If d
    // were 0.25 and auraMaxima 1, a scale of 0.625 would give 0.5, and the speed would lie halfway
    // between velocidadMinima and m * precision.
    float q = (aura->getScaleX() - d) / (auraMaxima - d);
    float m = tipo().factorLanzamiento;
    float speed = velocidadMinima + (m * precision - velocidadMinima) * q;
    // Multiplying by the mass makes the impulse a plain change of velocity, so a denser type
    // leaves at the same computed speed.
    body->ApplyLinearImpulse(body->GetMass() * speed * u, body->GetWorldCenter(), true);
    if (body->GetType() == b2_dynamicBody) {
        body->ApplyAngularImpulse((giroMinimo + (giroMaximo * m - giroMinimo) * q) * body->GetMass(), true);
    }

    // From here on the shot is paid for. The standard ball and unlocked types cost nothing; other
    // types use up one stored shot, and the last one also resets the stored selection to 0.
    if (seleccionTirito == 0) {
        return;
    }
    UserDefault* store = UserDefault::getInstance();
    if (store->getBoolForKey(SettingsKeys::tiritoDesbloqueado(seleccionTirito))) {
        return;
    }
    std::string key = SettingsKeys::shootsTirito(seleccionTirito);
    int n = store->getIntegerForKey(key);
    if (n <= 0) {
        return;
    }
    store->setIntegerForKey(key, n - 1);
    if (n == 1) {
        // The ball in flight keeps this type's look and physics; it comes back as the standard ball.
        seleccionTirito = 0;
        store->setIntegerForKey(SettingsKeys::kTiritoSeleccionado, 0);
    }
    store->flush();
}

// Loses the ball to the ring. The new state makes update push the body towards centroTroya while
// the picture shrinks for a second, and the play field is told so that the rest can follow.
void Tirito::absorber(Troya* ring) {
    estado = estadoColapsando;
    if (CampoElementos* layer = getCampo()) {
        layer->absorber(ring);
    }
    correr(sprite.get(), acciones.colapso);
}

// Swallows the ball and brings it back by itself: reiniciar follows 0.15 seconds later.
// absorberAgujeroNegroMasivo alone leaves it gone until someone calls reiniciar or aparecer.
void Tirito::absorberAgujeroNegro() {
    absorberAgujeroNegroMasivo();
    correr(this, acciones.volverTrasAgujero);
}

void Tirito::absorberAgujeroNegroMasivo() {
    estado = estadoDesaparecido;
    // A disabled body neither moves nor collides, so nothing hits the ball while it is gone;
    // estadoInicial or generarBigCrunch enables it again.
    body->SetEnabled(false);
    correr(sprite.get(), acciones.absorcion);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

void Tirito::desaparecer() {
    estado = estadoDesaparecido;
    body->SetEnabled(false);
    disappearSprite->stopAllActions();
    disappearSprite->setOpacity(255);
    correr(disappearSprite.get(), acciones.desaparicion);
    correr(sprite.get(), acciones.ocultarTrasDesaparicion);
    correr(this, acciones.aparecerTrasDesaparicion);
}

void Tirito::scoreShow(int points) {
    if (points >= 0 || !lossLabel) {
        return;
    }
    // Set again on each call, because the previous run's moves left the label higher up.
    lossLabel->setPosition(sprite->getPosition() - Vec2(0.0f, 20.0f));
    lossLabel->setString(std::to_string(points));
    lossLabel->setOpacity(0);
    lossLabel->stopAllActions();
    correr(lossLabel.get(), acciones.perdida);
}

// Sends the ball into the sun at the end. It works from any state, so it first enables the body,
// makes it dynamic and clears what is left of an aim, sounds included.
void Tirito::generarBigCrunch() {
    estado = estadoHaciaSol;
    body->SetEnabled(true);
    body->SetType(b2_dynamicBody);
    for (Sprite* picture : {aura.get(), indicador.get(), lineaGuia.get()}) {
        picture->stopAllActions();
    }
    for (Sprite* picture : {aura.get(), indicador.get(), lineaGuia.get(), animacionLineas.get()}) {
        picture->setOpacity(0);
    }
    detenerSonidosLanzamiento();
    stopActionByTag(tagCarga);
    correr(sprite.get(), acciones.ocultarEnSol);
    // The vector has length 1 and points up and right at 45 degrees, so the ball gains the speed
    // impulsoBigCrunch whatever its mass. update then bends its path towards the sun, and the
    // picture is hidden after 1.1 seconds.
    body->ApplyLinearImpulse(impulsoBigCrunch * body->GetMass() * b2Vec2(0.7071068f, 0.7071067f),
                             body->GetWorldCenter(), true);
    correr(this, acciones.victoria);
}

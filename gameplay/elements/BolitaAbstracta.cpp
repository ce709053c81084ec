/*
 * Runs a marble through one attempt and back to its start. update reads the body, advances the
 * state and then makes the picture follow; while the marble moves, pasoEnMovimiento handles
 * wormholes, black holes, rest and leaving the field, and reports the end through bolitaFinish.
 * The outcome methods then set the state and run actions that prepararAcciones made beforehand.
 * The pictures must exist before crearCuerpo measures them, and the body must exist before an
 * outcome that touches it or a reset.
 */
#include "gameplay/elements/BolitaAbstracta.h"

#include "data/SettingsKeys.h"
#include "engine/2d/Animation.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/LabelBMFont.h"
#include "gameplay/elements/AgujeroGusano.h"
#include "gameplay/elements/AgujeroNegro.h"
#include "gameplay/elements/CampoElementos.h"
#include "kestrova/Box2DHelper.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"

#include <algorithm>
#include <array>
#include <box2d/box2d.h>
#include <cstdlib>

using namespace engine;
using Kestrova::Box2DHelper;
using Kestrova::ScaleHelper;

const std::string BolitaAbstracta::fuenteGanancia = "HUD/OrvantaNumbers.fnt";
const std::string BolitaAbstracta::fuentePerdida = "HUD/ScoreRedFont.fnt";

namespace {

constexpr double kDosPi = 2.0 * 3.141592653589793;

const std::array<std::string, 5> kSonidosGanado = {"Sounds/PuntajeGanado1.mp3", "Sounds/PuntajeGanado2.mp3",
                                                   "Sounds/PuntajeGanado3.mp3", "Sounds/PuntajeGanado4.mp3",
                                                   "Sounds/PuntajeGanado5.mp3"};
const std::string kSonidoPerdido = "Sounds/PuntajePerdido.mp3";

// Yellow stands twice and purple not at all: that is the draw players have always had.
const std::array<const char*, 7> kColoresAleatorios = {"Amarillo", "Azul", "Blanco", "Naranjo",
                                                       "Amarillo", "Rojo", "Verde"};

// Scale of the gain pop-up by the marble's place in the chain.
float escalaPorCombo(int combo) {
    switch (combo) {
    case 1:
        return 0.5f;
    case 2:
        return 0.6f;
    case 3:
        return 0.7f;
    case 4:
        return 0.8f;
    case 5:
        return 0.9f;
    default:
        return 1.0f;
    }
}

} // namespace

bool BolitaAbstracta::initBase(const Vec2& point, const std::string& firstFrame,
                               const std::string& burstFrame, bool bolon) {
    if (!Node::init()) {
        return false;
    }
    estado = estadoColocada;
    justTeleported = false;
    entreAgujeroNegro = false;
    startPosition = point;
    sprite = crearSprite(firstFrame);
    sprite->setPosition(point);
    outSprite = crearSprite(burstFrame);
    outSprite->setPosition(point);
    addChild(sprite, 0);
    addChild(outSprite, 1);
    soyBolon = bolon;
    return true;
}

bool BolitaAbstracta::initColor(const std::string& text) {
    // Kept as the level gave it, not as resolved, so that reiniciar can choose the colour again
    // from the same text.
    levelColor = text;
    asignarImagen(text);
    gainLabel = LabelBMFont::create("", fuenteGanancia);
    lossLabel = LabelBMFont::create("", fuentePerdida);
    // A marble without its pop-up fonts still plays; only the pop-ups are missing.
    if (gainLabel) {
        gainLabel->reserveGlyphs(letrasPopup);
        addChild(gainLabel, 10);
    }
    if (lossLabel) {
        lossLabel->reserveGlyphs(letrasPopup);
        addChild(lossLabel, 10);
    }
    // Starting values for update, which takes a placed marble as moving once the body's position
    // or angle differs from these.
    lastPosition = sprite->getPosition();
    lastAngle = sprite->getRotation();
    prepararAcciones();
    scheduleUpdate();
    return true;
}

namespace {
RefPtr<Action> accion(RefPtr<Action> action) {
    return action;
}
} // namespace

// The actions are built once and run again for each outcome. Their callbacks hold a plain pointer
// to this marble and do not keep it alive.
void BolitaAbstracta::prepararAcciones() {
    const std::string& burst = animacionEstallido();
    RefPtr<Animation> animation =
        animacionCompartida(burst, nombresFrames(burst + "_", 0, framesEstallido - 1), duracionFrame);
    estallido = accion(Sequence::create({Animate::create(animation), FadeTo::create(0.0f, 0)}));
    // The marble's own picture stays under the burst for 0.5 s, about 12 of the burst's 15 frames
    // at 24 a second, and the body is switched off just before the picture disappears.
    salida = accion(Sequence::create(
        {DelayTime::create(0.5f), CallFunc::create([this] { desactivarBolita(); }), FadeOut::create(0.0f)}));
    salida->setTag(tagSalida);
    caidaAgujero = accion(Sequence::create(
        {ScaleTo::create(0.1f, 0.0f), Hide::create(), CallFunc::create([this] { desactivarBolita(); })}));
    caidaAgujero->setTag(tagCaida);
    // Unlike the two actions above, this one has no callback: the body stays enabled and the state
    // stays estadoColapsando after the picture is hidden.
    colapso = accion(Sequence::create({ScaleTo::create(1.0f, 0.0f), Hide::create()}));
    colapso->setTag(tagColapso);
    mostrar = accion(Show::create());
    // The gain pop-up waits longer on the field than beyond it.
    for (float wait : {esperaGananciaEnCampo, 0.0f}) {
        RefPtr<Action> popUp = accion(Sequence::create(
            {DelayTime::create(wait),
             Spawn::create({FadeIn::create(0.2f), MoveBy::create(0.2f, Vec2(0.0f, 20.0f))}),
             CallFunc::create([this] { tocarSonidoGanado(); }), MoveBy::create(1.0f, Vec2(0.0f, 5.0f)),
             Spawn::create({FadeOut::create(0.2f), MoveBy::create(0.2f, Vec2(0.0f, 40.0f))})}));
        (wait > 0.0f ? gananciaEnCampo : gananciaFuera) = popUp;
    }
    perdida = accion(Sequence::create(
        {Spawn::create({FadeIn::create(0.2f), MoveBy::create(0.2f, Vec2(0.0f, 20.0f))}),
         CallFunc::create([] { tocarSonidoPerdido(); }), MoveBy::create(1.0f, Vec2(0.0f, 5.0f)),
         Spawn::create({FadeOut::create(0.2f), MoveBy::create(0.2f, Vec2(0.0f, 40.0f))})}));
}

const std::string& BolitaAbstracta::animacionEstallido() const {
    static const std::string bolones = "PlayNode_BolonesOut";
    static const std::string bolitas = "PlayNode_BolitaOut";
    return soyBolon ? bolones : bolitas;
}

std::string BolitaAbstracta::colorAleatorio() {
    return kColoresAleatorios[static_cast<size_t>(Kestrova::Random::drawBelow(7))];
}

// Stops the running loop by tag first, so two loops never drive the picture together. The loop is
// rebuilt only when the animation name changes; the frame prefix is not compared, so one name must
// keep to one set of frames.
void BolitaAbstracta::iniciarIdle(const std::string& animationName, const std::string& framePrefix) {
    sprite->stopActionByTag(tagIdle);
    if (!idleLoop || animationName != idleNombre) {
        RefPtr<Animation> idle =
            animacionCompartida(animationName, nombresFrames(framePrefix, 0, framesIdle - 1), duracionFrame);
        idleLoop = accion(RepeatForever::create(Animate::create(idle)));
        idleLoop->setTag(tagIdle);
        idleNombre = animationName;
    }
    correr(sprite.get(), idleLoop);

    // "Bolita_Roja_" marks itself with "Simbolo_Bolita_Roja.png".
    const std::string frame = "Simbolo_" + framePrefix.substr(0, framePrefix.size() - 1) + ".png";
    // The old symbol goes before the new picture is looked up, so a colour without one ends with a
    // null simbolo and not with the last colour's mark.
    if (simbolo) {
        simbolo->removeFromParent();
        simbolo = nullptr;
    }
    if (SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) {
        simbolo = Sprite::createWithSpriteFrameName(frame);
        const Size size = sprite->getContentSize();
        // A child is placed in its parent's own space, so half the content size is the middle of
        // the marble: (25, 25) for a picture 50 points square.
        simbolo->setPosition(Vec2(0.5f * size.width, 0.5f * size.height));
        simbolo->setVisible(simbolosVisibles());
        sprite->setCascadeOpacityEnabled(true);
        sprite->addChild(simbolo, zSimbolo);
    }
}

bool BolitaAbstracta::simbolosVisibles() {
    return UserDefault::getInstance()->getBoolForKey(SettingsKeys::kSimbolosBolitas, false);
}

// Needs the picture from initBase, which gives both the starting position and the radius: a
// picture 50 points wide makes a circle of 25 points, converted to metres. CreateFixture copies
// the shape, so the local circle may go out of scope.
void BolitaAbstracta::crearCuerpo(b2World* w, float density, float restitution, int tipo) {
    world = w;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = Box2DHelper::toMeters(sprite->getPosition());
    def.linearDamping = amortiguamientoLineal;
    def.angularDamping = amortiguamientoAngular;
    body = world->CreateBody(&def);
    enlazarCuerpo(body);

    b2CircleShape circle;
    circle.m_radius = sprite->getContentSize().width * 0.5f / Box2DHelper::pixelsToMeterRatio();
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = friccion;
    fixture.density = density;
    fixture.restitution = restitution;
    body->CreateFixture(&fixture);

    tipoElemento = tipo;
    // Remembered so that reiniciar can put back the damping if it was changed on the body during
    // the attempt.
    baseLinearDamping = amortiguamientoLineal;
    baseAngularDamping = amortiguamientoAngular;
}

void BolitaAbstracta::detenerSuccion() {
    if (suctionPlaying) {
        AudioEngine::getInstance()->stopEffect(suctionSoundId);
    }
    suctionPlaying = false;
}

// The state is handled before the picture is moved. A finished marble matches no branch, so it
// only has its picture, radius and symbol kept up to date.
void BolitaAbstracta::update(float) {
    if (!body) {
        return;
    }
    Vec2 p = Box2DHelper::toPixels(body->GetPosition());
    float a = body->GetAngle() * gradosPorRadian;

    if (estado == estadoColocada || estado == estadoDentroTroya) {
        // This frame only changes the state; pasoEnMovimiento first runs on the next one. A marble
        // resting inside a ring takes the same path when something pushes it.
        if (!(p == lastPosition) || a != lastAngle) {
            estado = estadoMoviendose;
        }
    } else if (estado == estadoColapsando) {
        if (body->GetType() == b2_dynamicBody) {
            b2Vec2 toward = Box2DHelper::toMeters(centroTroya) - body->GetPosition();
            toward.Normalize();
            // Multiplying by the mass makes the pull the same acceleration, 200 m/s², for a light
            // marble and a heavy one.
            body->ApplyForce(fuerzaColapso * body->GetMass() * toward, body->GetPosition(), true);
        }
    } else if (estado == estadoMoviendose) {
        pasoEnMovimiento(p, a);
    }

    // The collision circle follows the picture's scale, so a collapsing marble at scale 0.5 has
    // half its radius and takes up less room. Writing the radius directly leaves the body's mass
    // as it was.
    if (b2Fixture* fixture = body->GetFixtureList()) {
        fixture->GetShape()->m_radius =
            sprite->getContentSize().width * sprite->getScaleX() * 0.5f / Box2DHelper::pixelsToMeterRatio();
    }
    sprite->setPosition(p);
    sprite->setRotation(a);
    if (simbolo) {
        // The symbol inherits the marble's rotation as its child, and the opposite angle cancels
        // it.
        simbolo->setVisible(simbolosVisibles());
        // Upright whatever the glass does: a cross turned would read as a saltire, a square as a diamond.
        simbolo->setRotation(-a);
    }
    outSprite->setPosition(sprite->getPosition());
    outSprite->setRotation(sprite->getRotation());
    lastAngle = a;
    lastPosition = p;
}

// Goes from the strongest event to the weakest: wormholes, being swallowed, being pulled, and only
// then rest or leaving the field. bolitaFinish receives false for a swallowed marble and true for
// one that stopped or left.
void BolitaAbstracta::pasoEnMovimiento(const Vec2& p, float angle) {
    CampoElementos* layer = getCampo();
    if (!layer) {
        return;
    }
    AgujeroGusano::atravesar(layer->getAgujerosGusano(), body, p, justTeleported);

    bool pulled = false;
    for (const RefPtr<AgujeroNegro>& hole : layer->getAgujerosNegros()) {
        float d = p.distance(hole->getCentro()->getPosition());
        if (d < umbralAgujeroNegro) {
            // Set before the report, so the flag already reads true while bolitaFinish runs.
            entreAgujeroNegro = true;
            layer->bolitaFinish(this, false);
            if (suctionPlaying) {
                AudioEngine::getInstance()->stopEffect(suctionSoundId);
            }
            suctionPlaying = false;
            AudioEngine::getInstance()->playEffect(AgujeroNegro::sonidoDesaparece);
            // Swallowed: a hole further on must neither capture it again nor start a suction sound that
            // nothing would stop before the next attempt.
            break;
        }
        // With a spiral 200 points wide and a marble 50 wide, the pull starts within 100 + 0.4 ×
        // 50 = 120 points of the centre.
        float reach = hole->getEspiral()->getContentSize().width * 0.5f +
                      alcanceAgujeroNegro * sprite->getContentSize().width;
        if (d < reach) {
            // The flag keeps one suction sound going over many frames and several holes; without
            // it every frame in reach would start another.
            if (!suctionPlaying) {
                suctionSoundId = AudioEngine::getInstance()->playEffect(AgujeroNegro::sonidoSuccion);
                suctionPlaying = true;
            }
            float acceleration = hole->getAceleracion(this);
            if (body->GetType() == b2_dynamicBody) {
                b2Vec2 toward =
                    Box2DHelper::toMeters(hole->getEspiral()->getPosition()) - body->GetPosition();
                toward.Normalize();
                body->ApplyForce(acceleration * body->GetMass() * toward, body->GetPosition(), true);
            }
            pulled = true;
        }
    }
    // A marble in a hole's reach is not tested for rest, so a slow moment during the pull does not
    // end its run.
    if (pulled) {
        return;
    }
    detenerSuccion();
    sprite->setScale(1.0f);
    // The swallowing branch above may already have changed the state through bolitaFinish. Without
    // this check the same marble could be reported a second time in one frame.
    if (estado != estadoMoviendose) {
        return;
    }

    const Size& size = sprite->getContentSize();
    float speed = body->GetLinearVelocity().Length();
    bool resting = speed < umbralVelocidadLineal && body->GetAngularVelocity() < umbralVelocidadAngular;
    // The margin is half the picture, so the marble must be wholly past the edge: with the left
    // edge at 0 and a width of 50, x must fall below -25.
    bool outside = p.x < ScaleHelper::windowboxLeft().x - size.width / 2 ||
                   p.x > ScaleHelper::windowboxRight().x + size.width / 2 ||
                   p.y < ScaleHelper::windowboxBottom().y - size.height / 2 ||
                   p.y > ScaleHelper::windowboxTop().y + size.height / 2;
    if (!resting && !outside) {
        return;
    }
    // The pictures are brought up to date before the report because scoreShow places its label
    // from the picture's position, which otherwise would still be last frame's.
    sprite->setPosition(p);
    sprite->setRotation(angle);
    outSprite->setPosition(sprite->getPosition());
    outSprite->setRotation(sprite->getRotation());
    // Left with some speed, a marble that stays on the field would count as moving again on the
    // next update.
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->SetAngularVelocity(0.0f);
    layer->bolitaFinish(this, true);
}

// Keeps the label's centre half its size inside the visible box, then lowers it 25 points. A label
// 60 wide for a marble at x = -10, with the left edge at 0, goes to x = 30. The pop-up's rises of
// 20 and 5 bring it back to the clamped height before the last 40 carry it off.
void BolitaAbstracta::colocarLabel(LabelBMFont* label, float width, float height) {
    float hw = width * 0.5f;
    float hh = height * 0.5f;
    const Vec2& at = sprite->getPosition();
    float x =
        std::min(ScaleHelper::windowboxRight().x - hw, std::max(ScaleHelper::windowboxLeft().x + hw, at.x));
    float y =
        std::min(ScaleHelper::windowboxTop().y - hh, std::max(ScaleHelper::windowboxBottom().y + hh, at.y));
    label->setPosition(x, y - 25.0f);
}

// One point or more uses the gain label; zero and negative points use the loss label, which
// ignores the combo.
void BolitaAbstracta::scoreShow(int points, int combo) {
    std::string text = std::to_string(points);
    if (points >= 1) {
        if (!gainLabel) {
            return;
        }
        // Scale and text are set before measuring, since both change the size used for placing: at
        // combo 3 a text 100 wide counts as 70.
        gainLabel->setScale(escalaPorCombo(combo));
        gainLabel->setString(text);
        float w = gainLabel->getContentSize().width * gainLabel->getScaleX();
        float h = gainLabel->getContentSize().height * gainLabel->getScaleY();
        const Vec2& at = sprite->getPosition();
        bool onScreen = at.x >= ScaleHelper::windowboxLeft().x - w * 0.5f &&
                        at.x <= ScaleHelper::windowboxRight().x + w * 0.5f &&
                        at.y >= ScaleHelper::windowboxBottom().y - h * 0.5f &&
                        at.y <= ScaleHelper::windowboxTop().y + h * 0.5f;
        float startDelay = onScreen ? esperaGananciaEnCampo : 0.0f;
        colocarLabel(gainLabel.get(), w, h);
        // Read later, when the running pop-up reaches its sound callback.
        comboIndex = combo;
        // The label must be invisible during the wait, and an earlier pop-up must stop or both
        // would move the same label.
        gainLabel->setOpacity(0);
        gainLabel->stopAllActions();
        correr(gainLabel.get(), startDelay > 0.0f ? gananciaEnCampo : gananciaFuera);
        return;
    }
    if (!lossLabel) {
        return;
    }
    lossLabel->setString(text);
    colocarLabel(lossLabel.get(), lossLabel->getContentSize().width * lossLabel->getScaleX(),
                 lossLabel->getContentSize().height * lossLabel->getScaleY());
    lossLabel->setOpacity(0);
    lossLabel->stopAllActions();
    correr(lossLabel.get(), perdida);
}

void BolitaAbstracta::tocarSonidoGanado() {
    // Combos 1 to 4 take sounds 0 to 3; 5 and above, and anything below 1, take the last one.
    size_t index = comboIndex >= 1 && comboIndex <= 4 ? static_cast<size_t>(comboIndex - 1) : 4;
    AudioEngine::getInstance()->playEffect(kSonidosGanado[index]);
}

void BolitaAbstracta::tocarSonidoPerdido() {
    AudioEngine::getInstance()->playEffect(kSonidoPerdido);
}

void BolitaAbstracta::estoyDentro() {
    estado = estadoDentroTroya;
}

// The state ends at once, but the body stays enabled until salida calls desactivarBolita half a
// second later. The burst picture needs full opacity again because estallido ends by fading it to
// 0.
void BolitaAbstracta::estoyFuera() {
    estado = estadoTerminada;
    outSprite->setOpacity(255);
    correr(outSprite.get(), estallido);
    correr(sprite.get(), salida);
}

void BolitaAbstracta::desactivarBolita() {
    estado = estadoTerminada;
    // A disabled body takes no part in collisions or movement but still exists in the world, so
    // update can go on reading its position.
    body->SetEnabled(false);
    entreAgujeroNegro = false;
}

void BolitaAbstracta::absorberAgujeroNegro() {
    estado = estadoTerminada;
    correr(sprite.get(), caidaAgujero);
    // The body stays enabled during the 0.1 s shrink, so its speed is cleared to let the picture
    // vanish on the spot.
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

void BolitaAbstracta::absorber() {
    // Calling this again during a collapse does nothing, so the shrinking is not restarted.
    if (estado != estadoColocada && estado != estadoDentroTroya && estado != estadoMoviendose) {
        return;
    }
    estado = estadoColapsando;
    correr(sprite.get(), colapso);
}

void BolitaAbstracta::limpiarPuntajes() {
    if (gainLabel) {
        gainLabel->stopAllActions();
        gainLabel->setOpacity(0);
    }
}

// Requires the body from setPhysics. Choosing the image anew means that a colour drawn at random
// may differ from one attempt to the next.
void BolitaAbstracta::reiniciar() {
    colorBolita.clear();
    asignarImagen(levelColor);
    outSprite->setOpacity(0);
    estado = estadoColocada;
    // A vanish or collapse still running would finish the new attempt's marble.
    sprite->stopActionByTag(tagSalida);
    sprite->stopActionByTag(tagCaida);
    sprite->stopActionByTag(tagColapso);
    entreAgujeroNegro = false;

    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->SetAngularVelocity(0.0f);
    body->SetType(b2_dynamicBody);
    body->SetLinearDamping(baseLinearDamping);
    body->SetAngularDamping(baseAngularDamping);
    estado = estadoColocada;
    // The cast to double comes before the division, which in whole numbers would drop the
    // fraction. A draw at half the range gives an angle of π.
    float angle = static_cast<float>(static_cast<double>(lrand48()) / Kestrova::Random::kDrawRange * kDosPi);
    body->SetTransform(Box2DHelper::toMeters(startPosition), angle);

    // Undoes what each outcome leaves behind: the fade of a burst, the zero scale of a fall or
    // collapse, and the hiding. The scale also matters to the body, as update derives the radius
    // from it.
    sprite->setOpacity(255);
    sprite->setScale(1.0f);
    correr(sprite.get(), mostrar);
    limpiarPuntajes();
}

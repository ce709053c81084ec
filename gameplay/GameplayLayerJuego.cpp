// The rules of the play field: collision sounds, judging marbles and the ball, scoring, the lost attempt,
// the supernova and the end of a won level. (The rest of GameplayLayer is in GameplayLayer.cpp.)
#include "gameplay/GameplayLayer.h"

#include "data/Balance.h"
#include "data/Level.h"
#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "engine/platform/UserDefault.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/elements/AgujeroNegro.h"
#include "gameplay/elements/Asteroide.h"
#include "gameplay/elements/BolitaAbstracta.h"
#include "gameplay/elements/Nebulosa.h"
#include "gameplay/elements/Tirito.h"
#include "gameplay/elements/Troya.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/GameplayFinishLayer.h"
#include "overlays/GameplayHUDLayer.h"

#include <algorithm>
#include <array>
#include <box2d/box2d.h>
#include <cmath>

using namespace engine;
using Kestrova::ScaleHelper;

namespace {

// The collision sound of each element type code; the ball (0) has none of its own.
const std::array<std::string, 7> kSonidosChoque = {"",
                                                   "Sounds/ChoqueBolita.mp3",
                                                   "Sounds/ChoqueBolitaOscura.mp3",
                                                   "Sounds/ChoqueBolon.mp3",
                                                   "Sounds/ChoqueBolonOscuro.mp3",
                                                   "Sounds/ChoqueAsteroideChico.mp3",
                                                   "Sounds/ChoqueAsteroideGrande.mp3"};

// Coins per level grow with the allowance over this many launches, from `low` at three launches.
constexpr float kPasosMonedas = 9.0f;
// The award line compares this with the allowance plus one, so an allowance of 2 earns exactly
// `low` and an allowance of 11 earns exactly `high`.
constexpr int kLanzamientosMinimos = 3;
// Within this many ball widths a supernova pushes a marble, by up to this speed change (m/s).
constexpr float kAlcanceSupernova = 6.0f;
// The push falls off linearly: full at the ball's centre, half at three ball widths, nothing from
// six widths on.
constexpr float kImpulsoSupernova = 10.0f;

} // namespace

// Box2D calls this when two fixtures start to touch. Contacts before the launch stay silent, and
// so do those after absorber(), which clears lanzamientoHecho until the next launch.
void GameplayLayer::BeginContact(b2Contact* contact) {
    if (!lanzamientoHecho) {
        return;
    }
    const ElementoJuego* a = ElementoJuego::desdeCuerpo(contact->GetFixtureA()->GetBody());
    const ElementoJuego* b = ElementoJuego::desdeCuerpo(contact->GetFixtureB()->GetBody());
    // The higher type code picks the sound, and a body with no element counts as 0. A marble (1)
    // meeting a big marble (3) therefore sounds like a big marble, while the ball against a body
    // without an element makes no sound.
    int code = std::max(a ? a->getTipoElemento() : 0, b ? b->getTipoElemento() : 0);
    // The upper bound keeps a type code beyond the table from indexing past its end; such a
    // contact is silent.
    if (code > 0 && code < static_cast<int>(kSonidosChoque.size())) {
        AudioEngine::getInstance()->playEffect(kSonidosChoque[static_cast<size_t>(code)]);
    }
}

// Only an open ring can hold anything, and the test is strict, so a point exactly on the rim is
// outside. It looks at the point alone: a marble counts as inside by its centre, not its edge.
bool GameplayLayer::dentroDeTroya(const Troya* ring, const Vec2& point) const {
    return ring->getEstado() == Troya::estadoAbierta &&
           point.distance(ring->getSprite()->getPosition()) < ring->getRadio();
}

// Rings may overlap, so the one whose centre is nearest wins; on a tie the earlier one in troyas
// stays. Returns null when the point lies in no open ring.
Troya* GameplayLayer::troyaMasCercana(const Vec2& point) const {
    Troya* nearest = nullptr;
    float best = 0.0f;
    for (const RefPtr<Troya>& ring : troyas) {
        if (!dentroDeTroya(ring.get(), point)) {
            continue;
        }
        float d = point.distance(ring->getSprite()->getPosition());
        if (!nearest || d < best) {
            nearest = ring.get();
            best = d;
        }
    }
    return nearest;
}

// Closes each open, non-persistent ring that holds neither the ball nor a marble still in play. A
// finished marble lying inside does not keep its ring open.
void GameplayLayer::revisarBolitasTroyas() {
    const Vec2& ball = tirito->getSprite()->getPosition();
    for (const RefPtr<Troya>& ring : troyas) {
        if (ring->getEsPersistente() || ring->getEstado() != Troya::estadoAbierta) {
            continue;
        }
        if (dentroDeTroya(ring.get(), ball)) {
            continue;
        }
        bool holdsMarble = std::any_of(bolitas.begin(), bolitas.end(), [&](const RefPtr<BolitaAbstracta>& m) {
            return m->getEstado() != BolitaAbstracta::estadoTerminada &&
                   dentroDeTroya(ring.get(), m->getSprite()->getPosition());
        });
        if (!holdsMarble) {
            ring->absorber();
        }
    }
}

// Matches the nebulas to what is within their reach: the flying ball or a moving marble takes a
// visible one to state 1, a marble in play but not moving brings a dimmed one back to 0, and one
// with no marble in play gets state 2.
void GameplayLayer::revisarNebulosas() {
    const Vec2& ball = tirito->getSprite()->getPosition();
    for (const RefPtr<Nebulosa>& nebula : nebulosas) {
        const Vec2& centre = nebula->getSprite()->getPosition();
        float reach = nebula->alcance();
        float state = nebula->getEstado();
        if (ball.distance(centre) < reach && tirito->getEstado() == Tirito::estadoVolando &&
            state != Nebulosa::estadoDesaparecida) {
            if (state == Nebulosa::estadoVisible) {
                nebula->cambiarEstado(1);
            }
            return;
        }
        bool occupied = false;
        for (const RefPtr<BolitaAbstracta>& marble : bolitas) {
            if (marble->getSprite()->getPosition().distance(centre) >= reach) {
                continue;
            }
            // Finished marbles stay in the bolitas list, so they must be left out here or a nebula
            // would count as occupied by a marble no longer in play.
            if (marble->getEstado() != BolitaAbstracta::estadoTerminada) {
                occupied = true;
            }
            if (marble->getEstado() == BolitaAbstracta::estadoMoviendose) {
                if (state == Nebulosa::estadoVisible) {
                    nebula->cambiarEstado(1);
                }
                return;
            }
        }
        if (state == Nebulosa::estadoAtenuada && occupied) {
            nebula->cambiarEstado(0);
        } else if (!occupied && (state == Nebulosa::estadoVisible || state == Nebulosa::estadoAtenuada)) {
            nebula->cambiarEstado(2);
        }
    }
}

// Type codes without a value give 0, which bolitaFinish() reads as worth nothing, combo included.
int GameplayLayer::puntosBase(int tipo) {
    switch (tipo) {
    case ElementoJuego::tipoBolita:
        return factorMarble;
    case ElementoJuego::tipoBolitaOscura:
        return factorBlackMarble;
    case ElementoJuego::tipoBolon:
        return factorBigMarble;
    case ElementoJuego::tipoBolonOscuro:
        return factorBigBlackMarble;
    default:
        return 0;
    }
}

// The score never ends below zero here: 30 points with -50 added gives 0, not -20.
void GameplayLayer::scoreAdd(int points) {
    score += points;
    if (score < 0) {
        score = 0;
    }
}

// This is the test that ends the level in bolitaFinish(). An empty list also counts as finished,
// since all_of is true when there is nothing to check.
bool GameplayLayer::bolitasTerminadas() const {
    return std::all_of(bolitas.begin(), bolitas.end(), [](const RefPtr<BolitaAbstracta>& m) {
        return m->getEstado() == BolitaAbstracta::estadoTerminada;
    });
}

// Adds one to the scene's count for this colour, with big marbles kept apart. Without a scene, or
// with a colour name the scene does not know, the marble is left out of the count. onFinish()
// later has the scene add these counts to the stored totals.
void GameplayLayer::contarBolita(const BolitaAbstracta* bolita) {
    GameplayScene* scene = getScene();
    int colour = GameplayScene::indiceColor(bolita->getColorBolita());
    if (!scene || colour < 0) {
        return;
    }
    if (bolita->getSoyBolon()) {
        scene->setCantidadBolones(colour, scene->getCantidadBolones(colour) + 1);
    } else {
        scene->setCantidadBolitas(colour, scene->getCantidadBolitas(colour) + 1);
    }
}

// Judges one marble: inside an open ring it stays in play and scores nothing; otherwise it is
// swallowed, gone from the field, or out on the field. Points and the colour count are given only
// when enReposo is true. The closing check runs in every case, since this may have been the last
// marble.
void GameplayLayer::bolitaFinish(BolitaAbstracta* bolita, bool enReposo) {
    GameplayScene* scene = getScene();
    GameplayHUDLayer* hud = scene ? scene->getHudLayer() : nullptr;
    const Vec2& p = bolita->getSprite()->getPosition();
    const Size& size = bolita->getSprite()->getContentSize();

    // A swallowed marble is judged out before any ring is looked at: kept in play inside the ring a hole
    // stands in, it would fall in again and again and the level could never end.
    bool inside = !bolita->getEntreAgujeroNegro() &&
                  std::any_of(troyas.begin(), troyas.end(),
                              [&](const RefPtr<Troya>& ring) { return dentroDeTroya(ring.get(), p); });
    if (inside) {
        bolita->estoyDentro();
    } else {
        if (bolita->getEntreAgujeroNegro()) {
            bolita->absorberAgujeroNegro();
            int penalty = static_cast<int>(static_cast<float>(-puntosBase(bolita->getTipoElemento())) *
                                           factorDificultad);
            // The loss is cut to what the player has, so the number shown over the marble matches
            // what the score really drops. With a base of 50 and a difficulty factor of 1.5 the
            // penalty is -75; at a score of 40 it becomes -40.
            if (score + penalty < 0) {
                penalty = -score;
            }
            score += penalty;
            if (penalty < 0) {
                bolita->scoreShow(penalty, 0);
            }
            score = std::max(score, 0);
            if (hud) {
                hud->modificarPuntaje();
            }
        } else {
            // The margin is half the marble's size, so it counts as gone only once its whole
            // sprite has passed the edge of the window box.
            bool left = p.x < ScaleHelper::windowboxLeft().x - size.width / 2 ||
                        p.x > ScaleHelper::windowboxRight().x + size.width / 2 ||
                        p.y < ScaleHelper::windowboxBottom().y - size.height / 2 ||
                        p.y > ScaleHelper::windowboxTop().y + size.height / 2;
            if (left) {
                bolita->desactivarBolita();
            } else {
                bolita->estoyFuera();
            }
        }
        if (enReposo) {
            // Each marble scored in the same launch is worth factorCombo more than the one before.
            // With a base of 100 and a factorCombo of 50, the third marble (k = 2) gives 200
            // before the difficulty factor. touchEnded() sets the combo back to 0.
            int k = scoreMarblesCombo;
            int base = puntosBase(bolita->getTipoElemento());
            // A type with no base value earns no combo points either, though it still moves the
            // combo on by one.
            int points = base > 0 ? base + factorCombo * k : 0;
            scoreMarblesCombo = k + 1;
            int gain = static_cast<int>(static_cast<float>(points) * factorDificultad);
            score += gain;
            bolita->scoreShow(gain, k + 1);
            if (hud) {
                hud->modificarPuntaje();
                hud->showHits(k + 1);
            }
            contarBolita(bolita);
        }
    }
    // Once set, touchBegan() refuses both a new aim and a supernova.
    if (bolitasTerminadas()) {
        juegoTerminado = true;
    }
}

// Decides what becomes of the ball where it ends, in order of precedence: an open ring, then a
// black hole, then plain disappearance or a reset. The first match returns, so a ball in a ring
// with a black hole nearby belongs to the ring.
void GameplayLayer::tiritoFinish(const Vec2& point) {
    if (Troya* ring = troyaMasCercana(point)) {
        tirito->absorber(ring);
        return;
    }
    GameplayScene* scene = getScene();
    const Vec2& q = tirito->getSprite()->getPosition();
    for (const RefPtr<AgujeroNegro>& hole : agujerosNegros) {
        // The holes are measured from the ball's own sprite, not from the point passed in, which
        // serves the ring test alone.
        if (hole->getCentro()->getPosition().distance(q) >= Tirito::umbralAgujeroNegro) {
            continue;
        }
        // A massive hole costs the whole attempt. The screen is fully black after 1.1 s,
        // onRestart() rebuilds behind it, and at 2.1 s the black and the picture start to fade out
        // together.
        if (hole->getIsMasive()) {
            AudioEngine::getInstance()->playEffect(sonidoYouLose);
            tirito->absorberAgujeroNegroMasivo();
            if (scene) {
                scene->getCuadroNegro()->runAction(Sequence::create(
                    {DelayTime::create(0.5f), FadeIn::create(0.6f), CallFunc::create([this] { onRestart(); }),
                     DelayTime::create(1.0f), FadeOut::create(0.6f)}));
                scene->getYouLoose()->runAction(
                    Sequence::create({FadeIn::create(0.6f), DelayTime::create(1.5f), FadeOut::create(0.3f)}));
            }
            return;
        }
        tirito->absorberAgujeroNegro();
        // Each earlier fall adds half the base penalty: the first costs 1 times
        // factorAgujeroNegro, the second 1.5, the third 2, all scaled by difficulty. The fall is
        // counted further down, after this line has used the old count.
        int penalty = static_cast<int>(factorDificultad * static_cast<float>(factorAgujeroNegro) *
                                       (static_cast<float>(caidasAgujeroNegro) * 0.5f + 1.0f));
        // The number shown is limited to the points there are to lose, in step with the floor in
        // scoreAdd(): a penalty of -50 at a score of 30 shows -30. At zero nothing is shown.
        if (score > 0) {
            tirito->scoreShow(score + penalty > 0 ? penalty : -score);
        }
        scoreAdd(penalty);
        AudioEngine::getInstance()->playEffect(sonidoPerdido);
        caidasAgujeroNegro += 1;
        if (scene && scene->getHudLayer()) {
            scene->getHudLayer()->modificarPuntaje();
        }
        return;
    }

    // Half the ball's width, cut to a whole number, widens the field on all sides so that a ball
    // still partly in view counts as on the field.
    float hw = std::trunc(tirito->getSprite()->getContentSize().width / 2.0f);
    float left = ScaleHelper::windowboxLeft().x;
    float right = ScaleHelper::windowboxRight().x;
    float height = ScaleHelper::windowBox().size.height;
    // The vertical range is measured from y = 0, not from the box's bottom edge.
    if (left - hw <= q.x && q.x <= right + hw && -hw <= q.y && q.y <= height + hw) {
        // A ball that stopped on the field disappears there; one beyond the margin is reset
        // instead.
        tirito->desaparecer();
    } else {
        tirito->reiniciar();
    }
}

// Loses the attempt to a ring: the ball and all marbles are drawn in, then the level restarts
// behind the black.
void GameplayLayer::absorber(Troya* ring) {
    Vec2 centre = ring->getSprite()->getPosition();
    // The content size ignores scale, so the ring's own scale is applied here: 200 wide at a scale
    // of 0.5 gives a radius of 50.
    float radius = ring->getSprite()->getContentSize().width * 0.5f * ring->getEscala();
    tirito->setCentroTroya(centre);
    tirito->setDistanciaTroya(radius);
    // Every marble needs the centre and radius before its absorber() starts, so the two setters
    // come first.
    for (const RefPtr<BolitaAbstracta>& marble : bolitas) {
        marble->setCentroTroya(centre);
        marble->setDistanciaTroya(radius);
        marble->absorber();
    }
    ring->absorber();

    if (GameplayScene* scene = getScene()) {
        // The black is complete at 1.6 s, which hides onRestart(); it starts to lift at 2.6 s, the
        // same moment the picture begins to fade.
        scene->getCuadroNegro()->runAction(Sequence::create(
            {DelayTime::create(1.0f), FadeIn::create(0.6f), CallFunc::create([this] { onRestart(); }),
             DelayTime::create(1.0f), FadeOut::create(0.6f)}));
        UserDefault* store = UserDefault::getInstance();
        Node* picture = scene->getYouLoose();
        // The first loss of this kind shows the explanatory picture instead of the usual one. The
        // flag is stored and flushed at once, so it appears a single time even across runs.
        if (!store->getBoolForKey(SettingsKeys::kDontFallMostrado)) {
            picture = scene->getDontFall();
            store->setBoolForKey(SettingsKeys::kDontFallMostrado, true);
            store->flush();
        }
        picture->runAction(Sequence::create(
            {DelayTime::create(0.5f), FadeIn::create(0.6f), DelayTime::create(1.5f), FadeOut::create(0.3f)}));
    }
    AudioEngine::getInstance()->playEffect(sonidoAbsorcionTroya);
    lanzamientoHecho = false;
}

// Flashes the screen white, sets off the ball's blast and pushes the marbles away from it. It does
// not spend a supernova; touchBegan() does that before calling.
void GameplayLayer::ejecutarSupernova() {
    GameplayScene* scene = getScene();
    if (scene) {
        scene->getCuadroBlanco()->runAction(
            Sequence::create({EaseSineInOut::create(FadeTo::create(0.05f, 255)),
                              EaseSineInOut::create(FadeTo::create(0.4f, 0))}));
    }
    AudioEngine::getInstance()->playEffect(sonidoSupernova);
    tirito->ejecutarSupernova();

    float reach = kAlcanceSupernova * tirito->getSprite()->getContentSize().width;
    const Vec2& ball = tirito->getSprite()->getPosition();
    for (const RefPtr<BolitaAbstracta>& marble : bolitas) {
        // The distance is capped at the reach, so a marble further away gets a push of exactly
        // zero rather than a pull towards the ball.
        float d = std::min(std::max(ball.distance(marble->getSprite()->getPosition()), 0.0f), reach);
        b2Body* body = marble->getBody();
        // The direction comes from the physics bodies and the distance from the sprites.
        // Normalize() leaves a zero vector as it is, so a marble exactly on the ball gets no push.
        b2Vec2 u = body->GetPosition() - tirito->getBody()->GetPosition();
        u.Normalize();
        // Multiplying by the mass makes the speed change the same for light and heavy marbles.
        // With a ball 40 wide the reach is 240, and a marble 120 away gains 5 m/s. The last
        // argument wakes sleeping bodies, which would otherwise ignore the impulse.
        body->ApplyLinearImpulse((kImpulsoSupernova - kImpulsoSupernova * d / reach) * body->GetMass() * u,
                                 body->GetWorldCenter(), true);
    }
    if (scene && scene->getHudLayer()) {
        scene->getHudLayer()->modificarSupernovas();
    }
}

// Closes a won level: records, launch bonus, stars, coins, clearing the field, and then the finish
// overlay after a delay. Once that overlay is showing, a further call does nothing.
void GameplayLayer::onFinish() {
    GameplayScene* scene = getScene();
    if (overlayActual() == overlayFinish) {
        return;
    }
    int g = _galaxy, l = _level, d = _difficulty;
    Level* catalogue = Level::sharedLevel();
    float bestTime = catalogue->getBestTime(g, l, d);
    int bestShoots = catalogue->getBestShoots(g, l, d);
    // A stored 0 means there is no record yet, so it must not be compared as an unbeatable time;
    // the launches below follow the same rule.
    if (tiempoTotal < bestTime || bestTime == 0.0f) {
        catalogue->setBestTime(g, l, d, tiempoTotal);
    }
    if (bestShoots == 0 || lanzamientos < bestShoots) {
        catalogue->setBestShoots(g, l, d, lanzamientos);
    }

    // Turns the launches left over into points and stores them in the same field. With 5 allowed
    // and 3 used, 2 are paid at factorShoot times the difficulty factor; going over the allowance
    // pays 0.
    scoreLaunches = static_cast<int>(static_cast<float>(std::max(scoreLaunches - lanzamientos, 0)) *
                                     static_cast<float>(factorShoot) * factorDificultad);
    // The clamp keeps the result a valid index into coinsLow and coinsHigh.
    int stars = std::clamp(catalogue->howManyScoreBullets(g, l, d, score + scoreLaunches), 0, 3);
    float low = static_cast<float>(coinsLow[stars]);
    float high = static_cast<float>(coinsHigh[stars]);
    // The award runs in a straight line from low to high with the allowance, is cut to whole
    // coins, and is then multiplied by difficulty. With low 10, high 28 and an allowance of 5 it
    // is 10 + 2 * 3 = 16, and at difficulty 2 it becomes 48.
    bonusCoins = static_cast<int>(
                     low + (high - low) / kPasosMonedas *
                               static_cast<float>(catalogue->getShoots(g, l, d) + 1 - kLanzamientosMinimos)) *
                 (d + 1);
    // An award is never negative, whatever the level's allowance.
    bonusCoins = std::max(bonusCoins, 0);

    // Keeps the balance from before the award, so it has to be read before addCoins().
    coins = Balance::coins();
    Balance::addCoins(bonusCoins);

    desactivarObjetos(0.0f);
    tirito->generarBigCrunch();
    for (const RefPtr<Asteroide>& rock : asteroides) {
        rock->desactivar();
    }
    for (const RefPtr<BolitaAbstracta>& marble : bolitas) {
        marble->desactivarBolita();
    }

    if (scene) {
        scene->getCuadroBlanco()->runAction(
            Sequence::create({FadeTo::create(1.0f, 255), DelayTime::create(0.3f), FadeTo::create(1.0f, 0)}));
    }
    // The white is full at 1.0 s and holds until 1.3 s, so the overlay changes just before it
    // starts to clear.
    runAction(Sequence::create({DelayTime::create(1.3f), CallFunc::create([this] { onFinishActivar(); })}));
    if (scene) {
        scene->saveLootMarbles();
    }
}

// Runs behind the full white: it brings up the finish overlay first, clears the score numbers left
// on the marbles, and then starts the finish layer.
void GameplayLayer::onFinishActivar() {
    if (GameplayScene* scene = getScene()) {
        scene->switchTo(overlayFinish);
    }
    for (const RefPtr<BolitaAbstracta>& marble : bolitas) {
        marble->limpiarPuntajes();
    }
    if (finish) {
        finish->activar();
    }
}

// Converts to the play field's inner coordinates, the space in which touchBegan() compares the
// touch with the ball's box.
Vec2 GameplayLayer::ubicacionToque(Touch* touch) const {
    return ScaleHelper::touchLocationToInner(touch->getLocation());
}

// Returns true only when the touch starts an aim. On the finish overlay a touch goes to its
// counters instead, and on any other overlay it is ignored.
bool GameplayLayer::touchBegan(Touch* touch) {
    unsigned overlay = overlayActual();
    if (overlay != overlayHud) {
        if (overlay == overlayFinish && finish) {
            finish->terminarContadores();
        }
        return false;
    }
    Vec2 p = ubicacionToque(touch);
    Sprite* ball = tirito->getSprite();
    int state = tirito->getEstado();
    // A ball that is still fading cannot be grabbed: it must be fully opaque as well as ready or
    // already aiming.
    if (ball->boundingBox().containsPoint(p) && ball->getOpacity() == 255 &&
        (state == Tirito::estadoListo || state == Tirito::estadoApuntando) && !juegoTerminado) {
        tirito->lanzandoTirito(p);
        return true;
    }
    // While the ball flies, a touch anywhere sets off a supernova if the player owns one. The
    // blast reads the ball's position and body, so the ball disappears only afterwards.
    if (state == Tirito::estadoVolando && ball->getOpacity() == 255 && !juegoTerminado) {
        if (Balance::supernovas() > 0) {
            Balance::addSupernovas(-1);
            ejecutarSupernova();
            tirito->desaparecer();
        }
    }
    return false;
}

void GameplayLayer::touchMoved(Touch* touch) {
    if (overlayActual() == overlayHud && tirito->getEstado() == Tirito::estadoApuntando &&
        tirito->getSprite()->getOpacity() == 255) {
        tirito->setLocationTouch(ubicacionToque(touch));
    }
}

// Releasing an aimed ball launches it and opens a new launch: contact sounds on, combo at zero,
// and one more launch counted for the bonus and the record in onFinish().
void GameplayLayer::touchEnded(Touch*) {
    if (overlayActual() != overlayHud || tirito->getEstado() != Tirito::estadoApuntando ||
        tirito->getSprite()->getOpacity() != 255) {
        return;
    }
    // Cancels the demonstration that reiniciarTutoriales() set to start after a delay, so it
    // cannot begin once the ball is on its way.
    stopActionByTag(tagTutorial);
    lanzamientoHecho = true;
    tutorialSupernovaMostrado = false;
    tirito->lanzarTirito();
    scoreMarblesCombo = 0;
    lanzamientos += 1;
    detenerTutorialesAlLanzar();
}

/*
 * Plays a timed interlude from actions and a small Box2D world, then leaves for another scene.
 * Building the layer lays out the pictures, creates the world, its walls and then the marbles, and
 * queues each timed action. Entering the stage starts the per-frame update that steps the world,
 * while the actions run the fades and finally call cambiarEscena(). The wall margin is shared
 * state: it is measured while the walls are made and read again whenever the perimeter is asked
 * for. Leaving the stage gives back the sprite sheets held in the layer's name.
 */
#include "scenes/TransitionScene.h"

#include "data/LevelChoice.h"
#include "scenes/Fondo.h"

#include "data/Level.h"
#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/platform/UserDefault.h"
#include "kestrova/Box2DHelper.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/Salidas.h"
#include "scenes/BolitaTransition.h"

#include <algorithm>
#include <box2d/box2d.h>

// The engine has a TransitionScene of its own: its names are spelt out here instead of a using-directive.
using engine::AudioEngine;
using engine::CallFunc;
using engine::Color4B;
using engine::DelayTime;
using engine::FadeIn;
using engine::LayerColor;
using engine::Rect;
using engine::RefPtr;
using engine::RepeatForever;
using engine::RotateBy;
using engine::Scene;
using engine::Sequence;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;
using Kestrova::Box2DHelper;
using Kestrova::ScaleHelper;

const std::vector<std::string> TransitionScene::hojas = {"Fondos/Universo1"};
const std::vector<std::string> TransitionScene::hojasDespues = {"TransitionScene/TransitionScene",
                                                                "TransitionScene/OrvantaLogo"};

namespace {

// Registers the scene under its name during static initialisation. The string argument is ignored,
// so arguments after the name change nothing here.
const engine::SceneRegistry::Entry registro(
    TransitionScene::nombreRegistro, [](const std::string&) { return TransitionScene::scene(); },
    "the logo transition that follows the intro");

} // namespace

RefPtr<Scene> TransitionScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<TransitionScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

// If init() fails, the RefPtr drops the half-built layer on return and the caller gets null, which
// scene() passes on as a null scene.
RefPtr<TransitionScene> TransitionScene::create() {
    RefPtr<TransitionScene> layer(new TransitionScene());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

// Defined here, where box2d.h is included, because the header only forward-declares b2World and
// unique_ptr needs the complete type to delete it.
TransitionScene::~TransitionScene() = default;

bool TransitionScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // Both holds are registered with this layer as the holder; onExit() releases them by the same
    // pointer.
    frames->holdSpriteFrames(SpriteFrameCache::sheetsNamed(hojas), this);
    frames->holdSpriteFramesLater(SpriteFrameCache::sheetsNamed(hojasDespues), this);

    RefPtr<Sprite> fondo = Fondo::crear("Universo1.png");
    addChild(fondo, zFondo);

    const Vec2 centro = ScaleHelper::visibleOutterboxCenter();
    logo = Sprite::createNamed("TransitionScene_Orvanta.png");
    bigCircle = Sprite::createNamed("TransitionScene_OrvantaCirculoGrande.png");
    smallCircle = Sprite::createNamed("TransitionScene_OrvantaCirculoChico.png");
    // The three pictures share one centre and start fully transparent, so nothing of them shows
    // until their delayed fades begin.
    for (Sprite* s : {logo.get(), bigCircle.get(), smallCircle.get()}) {
        s->setOpacity(0);
        s->setPosition(centro);
    }
    addChild(logo, zLogo);
    addChild(bigCircle, zCirculos);
    addChild(smallCircle, zCirculos);
    // The spin is a separate action from the fade because RepeatForever does not finish and could
    // not be followed by anything in a sequence. At 360 degrees in 4 s each ring turns 90 degrees
    // a second, already during the wait.
    bigCircle->runAction(RepeatForever::create(RotateBy::create(periodoCirculos, 360.0f)));
    smallCircle->runAction(RepeatForever::create(RotateBy::create(periodoCirculos, -360.0f)));
    // All three waits end at 4 s, so the logo is fully shown at 6 s, the small ring at 7 s and the
    // big ring at 8 s.
    logo->runAction(Sequence::create({DelayTime::create(esperaLogo), FadeIn::create(fundidoLogo)}));
    bigCircle->runAction(
        Sequence::create({DelayTime::create(esperaLogo), FadeIn::create(fundidoCirculoGrande)}));
    smallCircle->runAction(
        Sequence::create({DelayTime::create(esperaLogo), FadeIn::create(fundidoCirculoChico)}));

    // Gravity is zero, so the marbles drift without being drawn to any side of the screen.
    world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);
    // Needs the world made just above, and sets the margen that getPerimetro() depends on.
    establecerPerimetro();

    marbles.reserve(cantidadBolitas);
    for (int i = 0; i < cantidadBolitas; ++i) {
        RefPtr<BolitaTransition> bolita = BolitaTransition::crearBolitaTransition(world.get());
        // A marble that cannot be made is skipped, so the list may hold fewer than cantidadBolitas
        // and its size is the true count.
        if (!bolita) {
            continue;
        }
        bolita->lanzar();
        marbles.push_back(bolita);
        addChild(bolita, zBolitas);
    }

    const Rect exterior = ScaleHelper::outterBox();
    // Starts with alpha 0 and sits at the highest z of the scene, so its fade covers the logo, the
    // rings and the marbles together.
    blackLayer = LayerColor::create(Color4B{0, 0, 0, 0}, exterior.size.width, exterior.size.height);
    ScaleHelper::spanOuterBox(blackLayer.get());
    addChild(blackLayer, zNegro);
    blackLayer->runAction(Sequence::create({DelayTime::create(esperaNegro), FadeIn::create(fundidoNegro)}));

    // 15 s is the 13 s wait plus the 2 s black fade, so the change starts when the screen has gone
    // black. Changing one of these times means adjusting the others.
    runAction(
        Sequence::create({DelayTime::create(esperaCambio), CallFunc::create([this] { cambiarEscena(); })}));
    ScaleHelper::fitLayer(this);
    return true;
}

void TransitionScene::onEnter() {
    Layer::onEnter();
    // The world steps from the stage on, as the actions run: a scene built and dropped unseen is not
    // kept alive by the scheduler.
    scheduleUpdate();
}

// Grows the visible box by margen on each side. With a box of 768 x 1024 at the origin and a
// margin of 40, the result starts at (-40, -40) and measures 848 x 1104. Before
// establecerPerimetro() has run the margin is 0 and this is just the visible box.
Rect TransitionScene::getPerimetro() const {
    const Rect visible = ScaleHelper::visibleOutterBox();
    return Rect(visible.origin.x - margen, visible.origin.y - margen, visible.size.width + 2.0f * margen,
                visible.size.height + 2.0f * margen);
}

void TransitionScene::establecerPerimetro() {
    RefPtr<Sprite> muestra = Sprite::createNamed(imagenMargen);
    // Must be set before getPerimetro() is called below, which reads it.
    margen = muestra->getContentSize().width;
    // Around the visible outer box where it really is: on a screen narrower than 3:4 it does not start at
    // the layer's origin, and a box from the origin would lose marbles above the top of the screen.
    const Rect caja = getPerimetro();
    // Box2D works in metres while the layer works in points; a is the corner with the smallest
    // coordinates, b the one with the largest.
    const b2Vec2 a = Box2DHelper::toMeters(Vec2(caja.getMinX(), caja.getMinY()));
    const b2Vec2 b = Box2DHelper::toMeters(Vec2(caja.getMaxX(), caja.getMaxY()));

    b2BodyDef def;
    b2Body* paredes = world->CreateBody(&def);
    b2EdgeShape edge;
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.friction = 0.2f;
    // Box2D takes the larger restitution of two touching fixtures, so a zero here leaves the
    // bounce to the marble's own value.
    fixture.restitution = 0.0f;
    fixture.density = 0.0f;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    const b2Vec2 lados[4][2] = {{{a.x, a.y}, {b.x, a.y}},
                                {{a.x, a.y}, {a.x, b.y}},
                                {{a.x, b.y}, {b.x, b.y}},
                                {{b.x, b.y}, {b.x, a.y}}};
    for (const auto& lado : lados) {
        // CreateFixture clones the shape, so one edge object can be refilled for each of the four
        // sides. Two-sided edges collide from either side, so the order of their end points does
        // not matter.
        edge.SetTwoSided(lado[0], lado[1]);
        paredes->CreateFixture(&fixture);
    }
}

// Stops the music, picks the next scene and hands it to Salidas::ir. The flag keeps that call's
// result, so once a departure has succeeded further calls return at once.
void TransitionScene::cambiarEscena() {
    if (saliendo) {
        return;
    }
    AudioEngine::getInstance()->stopBackgroundMusic();
    RefPtr<Scene> siguiente;
    if (engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kIsPlayed)) {
        siguiente = Salidas::abrir({destinoOpciones, Salidas::nombreMenu()});
    } else {
        LevelChoice::current.galaxy = 0;
        LevelChoice::current.level = 0;
        LevelChoice::current.difficulty = 0;
        // The first level becomes playable; a store that already has more unlocked keeps them.
        Level* level = Level::sharedLevel();
        // The larger value wins: a stored 0 becomes 1, while a stored 5 stays 5.
        level->setNivelesDesbloqueados(0, 0, std::max(level->getNivelesDesbloqueados(0, 0), 1));
        siguiente = Salidas::nivel();
    }
    saliendo = Salidas::ir(siguiente, duracionTransicion);
}

// Declines the touch and does nothing with it, so tapping does not shorten the sequence.
bool TransitionScene::touchBegan(engine::Touch*) {
    return false;
}

void TransitionScene::update(float dt) {
    world->Step(dt, iteracionesVelocidad, iteracionesPosicion);
}

void TransitionScene::onExit() {
    engine::Director::releaseResourcesHeldBy(this);
    Layer::onExit();
}

// Reads positions from the physics bodies and converts them from metres to points. With no marbles
// the report still gets the key, with an empty array.
void TransitionScene::describeForReport(ValueMap& report) const {
    ValueVector lista;
    for (const RefPtr<BolitaTransition>& bolita : marbles) {
        const Vec2 p = Box2DHelper::toPixels(bolita->getBody()->GetPosition());
        ValueMap punto;
        punto["x"] = Value(p.x);
        punto["y"] = Value(p.y);
        lista.emplace_back(std::move(punto));
    }
    report["driftingMarbles"] = Value(std::move(lista));
}

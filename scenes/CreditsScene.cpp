/*
 * Runs the credits screen: init holds the sprite sheets, builds the roll, the back button, the
 * black cover and a Box2D world with its walls and marbles. Each frame, update moves the roll and
 * steps the world, which calls BeginContact to flash colliding marbles. A touch outside the button
 * stops the roll and drags it until the finger lifts. The button and the back key both end in
 * transicionMenu, where saliendo keeps a second departure from starting.
 */
#include "scenes/CreditsScene.h"

#include "scenes/Fondo.h"

#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/input/Touch.h"
#include "engine/platform/Device.h"
#include "kestrova/Box2DHelper.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/Salidas.h"
#include "scenes/BolitaMenu.h"

#include <box2d/box2d.h>

using namespace engine;
using Kestrova::ScaleHelper;

const std::string CreditsScene::musica = "Music/MusicaCreditos.mp3";
const std::string CreditsScene::sonidoHome = "Sounds/pandero3.mp3";
const std::string CreditsScene::hoja = "MenuScene/Menu_CreditsNode";
const std::string CreditsScene::hojaFondo = "Fondos/Universo1";
const std::string CreditsScene::familiaEspanol = "Creditos_Familias.png";
const std::string CreditsScene::familiaIngles = "Creditos_Family.png";

namespace {

// Has to stand above entradas: objects in one source file are initialised in order of definition,
// and the table copies this string.
const std::string kEquipo = "Creditos_NombreEquipo.png";

} // namespace

// Everyone credited is the team, or a library or font the game is made with (their pictures carry the
// licence).
const std::vector<CreditsScene::Entrada> CreditsScene::entradas = {
    {"Creditos_Creditos.png", "Creditos_Credits.png", 3.95f, {}, false},
    {"Creditos_DisenoJuego.png", "Creditos_GameDesign.png", 3.75f, {kEquipo}, false},
    {"Creditos_Arte.png",
     "Creditos_Art.png",
     3.5f,
     {kEquipo, "Creditos_NombreCairo.png", "Creditos_NombreFreeType.png", "Creditos_NombreDejaVu.png"},
     false},
    {"Creditos_Programacion.png",
     "Creditos_Programming.png",
     3.25f,
     {kEquipo, "Creditos_NombreBox2D.png", "Creditos_NombreSDL.png", "Creditos_NombrePugixml.png"},
     false},
    {"Creditos_DisenoNiveles.png", "Creditos_LevelDesign.png", 3.0f, {kEquipo}, false},
    {"Creditos_SeparadorCeleste.png", "Creditos_SeparadorCeleste.png", 2.7f, {}, false},
    {"Creditos_ExperienciaMusical.png", "Creditos_MusicalExperience.png", 2.5f, {kEquipo}, false},
    {"Creditos_MusicaSonido.png", "Creditos_InGameMusic.png", 2.25f, {kEquipo}, false},
    {"Creditos_Inspirado.png", "Creditos_Inspired.png", 2.0f, {"Creditos_Canicas.png"}, false},
    {"Creditos_SeparadorDorado.png", "Creditos_SeparadorDorado.png", 1.55f, {}, false},
    {"Creditos_Agradecimientos.png",
     "Creditos_SpecialThanks.png",
     1.37f,
     {"Creditos_NombreSQLite.png", "Creditos_NombreLame.png"},
     true},
    {"Creditos_Dedicatoria.png", "Creditos_Dedication.png", 1.0f, {}, false},
    {"Creditos_SeparadorCeleste.png", "Creditos_SeparadorCeleste.png", 0.8f, {}, false},
    {"Creditos_Kestrova.png", "Creditos_Kestrova.png", 0.5f, {}, false},
    {"Creditos_SeparadorDorado.png", "Creditos_SeparadorDorado.png", 0.2f, {}, false},
};

namespace {

// Under a heading: the first name just below it, each next one 0.7 of its height lower; under the special
// thanks 0.7, then 0.8 more each.
constexpr float kPrimerColgado = 0.5f;
constexpr float kPasoColgado = 0.7f;
constexpr float kPrimerAgradecido = 0.7f;
constexpr float kPasoAgradecido = 0.8f;

const SceneRegistry::Entry registro(
    CreditsScene::nombreRegistro, [](const std::string&) { return CreditsScene::scene(); },
    "the credits roll, as after the last level");

} // namespace

RefPtr<Scene> CreditsScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<CreditsScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

RefPtr<CreditsScene> CreditsScene::create() {
    RefPtr<CreditsScene> layer(new CreditsScene());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

CreditsScene::~CreditsScene() {
    // Repeats the release done in onExit, for a layer that is destroyed without ever leaving the
    // stage, as when init fails halfway.
    Director::releaseResourcesHeldBy(this);
    // The bodies go with the world; the marbles must not step them afterwards.
    for (const RefPtr<BolitaMenu>& bolita : marbles) {
        // The world is a member and is destroyed before the base layer lets go of its children, so
        // a marble can outlast its body. With null, its update does nothing.
        bolita->setBody(nullptr);
    }
}

Vec2 CreditsScene::inicioRoll() const {
    const Rect visible = ScaleHelper::visibleOutterBox();
    // At this height the first heading, at 3.95 design heights, is centred 0.05 below the bottom
    // edge, so it is the first to rise into view.
    return {visible.origin.x, visible.origin.y - alturasRoll * Kestrova::DesignRect::getHeight()};
}

bool CreditsScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // Decoded side by side: the back button shows from the first frame, as the universe does.
    SpriteFrameCache::getInstance()->holdSpriteFrames(SpriteFrameCache::sheetsNamed({hoja, hojaFondo}), this);

    RefPtr<Sprite> fondo = Fondo::crear("Universo1.png");
    addChild(fondo, zFondo);

    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopBackgroundMusic(false);
    audio->playBackgroundMusic(musica, false);

    construirRoll();

    homeButton = Sprite::createNamed("Creditos_Back.png");
    homeButton->setName(nombreHome);
    homeButton->setTouchable(true);
    homeButton->setScale(escalaHome);
    const Size home = homeButton->getContentSize();
    // Half the scaled size in from the corner: a 100 x 100 picture at scale 0.8 is centred 40
    // points right of it and 40 below.
    homeButton->setPosition(ScaleHelper::visibleOutterboxLeftTop() +
                            Vec2(0.5f * home.width, -0.5f * home.height) * escalaHome);
    addChild(homeButton, zRoll);

    // Its opacity is also a state: touchBegan accepts the button only while it is 0.
    blackLayer = LayerColor::create(Color4B{0, 0, 0, 0});
    ScaleHelper::spanOuterBox(blackLayer.get());
    blackLayer->setTouchBlocker(true);
    addChild(blackLayer, zBlackLayer);

    world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    world->SetAllowSleeping(true);
    // Keeps a fast marble from passing through the thin edge walls within one step.
    world->SetContinuousPhysics(true);
    world->SetContactListener(this);
    // Needs the world made above and the sheets held earlier, since it takes the marble's width
    // from a sprite frame.
    establecerPerimetro();

    marbles.reserve(cantidadBolitas);
    for (int i = 0; i < cantidadBolitas; ++i) {
        RefPtr<BolitaMenu> bolita = BolitaMenu::crearBolitaMenu(world.get());
        if (!bolita) {
            // One missing marble fails the whole screen: create then returns null, and so does
            // scene.
            return false;
        }
        bolita->lanzar();
        // The list is what the destructor walks to detach the bodies, so a marble added only as a
        // child would be missed.
        marbles.push_back(bolita);
        addChild(bolita, zBolitas);
    }

    ScaleHelper::fitLayer(this);
    scheduleUpdate();
    return true;
}

// Places the headings inside one node, so that scrolling and dragging move only that node. Its x
// is the visible area's left edge, which is why half the visible width centres a heading.
void CreditsScene::construirRoll() {
    const bool spanish = Device::getLanguage() == Device::kSpanish;
    const float alto = Kestrova::DesignRect::getHeight();
    const float centro = 0.5f * ScaleHelper::visibleOutterBox().size.width;
    creditsRoll = Node::create();
    creditsRoll->setPosition(inicioRoll());
    for (const Entrada& entrada : entradas) {
        RefPtr<Sprite> cabecera = Sprite::createNamed(spanish ? entrada.espanol : entrada.ingles);
        cabecera->setPosition(centro, entrada.y * alto);
        const Size size = cabecera->getContentSize();
        float bajada = entrada.agradecimientos ? kPrimerAgradecido : kPrimerColgado;
        const float paso = entrada.agradecimientos ? kPasoAgradecido : kPasoColgado;
        for (const std::string& frame : entrada.colgados) {
            RefPtr<Sprite> nombre = Sprite::createNamed(frame);
            // The drop is counted in the name's own height, not the heading's: the four names
            // under programming go to 0.5, 1.2, 1.9 and 2.6 of their heights below the heading's
            // zero line.
            nombre->setPosition(0.5f * size.width, -bajada * nombre->getContentSize().height);
            cabecera->addChild(nombre);
            bajada += paso;
        }
        if (entrada.agradecimientos) {
            RefPtr<Sprite> familia = Sprite::createNamed(spanish ? familiaEspanol : familiaIngles);
            familia->setPosition(0.5f * size.width, yFamilia);
            cabecera->addChild(familia);
        }
        creditsRoll->addChild(cabecera);
    }
    addChild(creditsRoll, zRoll);
}

void CreditsScene::establecerPerimetro() {
    const float ratio = Kestrova::Box2DHelper::pixelsToMeterRatio();
    RefPtr<SpriteFrame> frame =
        SpriteFrameCache::getInstance()->getSpriteFrameByName(BolitaMenu::imagenes[0]);
    // Without the frame the margin is 0 and the walls stand right on the visible edges.
    const float m = frame ? frame->getOriginalSize().width / ratio : 0.0f;
    // The box stands around the part of the layer that is on the screen, one marble width outside it.
    const Rect visible = ScaleHelper::visibleOutterBox();
    // With 32 points to the metre, a visible x from 0 to 320 and a marble 64 wide, left is -2 and
    // right is 12.
    const float left = visible.origin.x / ratio - m;
    const float bottom = visible.origin.y / ratio - m;
    const float right = (visible.origin.x + visible.size.width) / ratio + m;
    const float top = (visible.origin.y + visible.size.height) / ratio + m;

    // A default definition gives a static body with a zero user pointer, which is how BeginContact
    // tells a wall from a marble.
    b2BodyDef def;
    b2Body* paredes = world->CreateBody(&def);
    b2EdgeShape edge;
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.friction = friccionParedes;
    // Box2D takes the larger restitution of a pair, so the marbles' 1 still gives a full bounce.
    // Friction is the root of the product, so their 0 cancels the walls' 0.2.
    fixture.restitution = 0.0f;
    fixture.density = 0.0f;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    const b2Vec2 corners[] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the box by joining corner 3 to corner 0. One edge shape serves all
        // four sides because CreateFixture clones it.
        edge.SetTwoSided(corners[i], corners[(i + 1) % 4]);
        paredes->CreateFixture(&fixture);
    }
}

// Box2D calls this from within world->Step, while the world is locked, so no body may be created
// or destroyed here.
void CreditsScene::BeginContact(b2Contact* contact) {
    auto* a = reinterpret_cast<Sprite*>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
    auto* b = reinterpret_cast<Sprite*>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
    if (!a || !b) {
        return;
    }
    for (Sprite* picture : {a, b}) {
        // A new hit replaces a flash still under way; otherwise the old fade and the new one would
        // both drive the opacity.
        picture->stopAllActions();
        picture->runAction(Sequence::create(
            {FadeTo::create(subidaDestello, opacidadDestello), FadeTo::create(bajadaDestello, 0)}));
    }
}

void CreditsScene::update(float dt) {
    creditsRoll->setPositionY(creditsRoll->getPositionY() + dt * scrollSpeed);
    comprobarVuelta();
    world->Step(dt, iteracionesVelocidad, iteracionesPosicion);
}

void CreditsScene::comprobarVuelta() {
    const Rect visible = ScaleHelper::visibleOutterBox();
    // Even the lowest entry is centred 0.2 design heights above the origin, so it is past the top
    // by now. With design and visible heights of 1000, a round covers 5000 points and takes 100 s
    // at 50 a second.
    if (creditsRoll->getPositionY() >= visible.origin.y + visible.size.height) {
        creditsRoll->setPosition(inicioRoll());
    }
}

void CreditsScene::arrastrarRoll(const Vec2& p) {
    // Measured from where the touch began, not from the last move: a roll at -300 with the finger
    // gone from 100 to 160 stands at -240.
    creditsRoll->setPositionY(rollStartY + (p.y - touchStart.y));
    comprobarVuelta();
    if (creditsRoll->getPositionY() <= inicioRoll().y) {
        creditsRoll->setPosition(inicioRoll());
    }
}

bool CreditsScene::touchBegan(Touch* touch) {
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    if (homeButton->boundingBox().containsPoint(p) && blackLayer->getOpacity() == 0 && !saliendo) {
        AudioEngine::getInstance()->playEffect(sonidoHome);
        blackLayer->runAction(FadeIn::create(fundidoSalida));
        // The wait of 0.25 s outlasts the 0.2 s fade, so the cover is opaque before the scene
        // changes.
        runAction(Sequence::create(
            {DelayTime::create(esperaTransicion), CallFunc::create([this] { transicionMenu(); })}));
        homeButton->runAction(
            EaseElasticOut::create(ScaleTo::create(duracionHomePulsado, escalaHomePulsado)));
        return false;
    }
    touchStart = p;
    rollStartY = creditsRoll->getPositionY();
    // Holds the roll still under the finger; touchEnded and touchCancelled both have to restore
    // the speed, or it would stay stopped.
    scrollSpeed = 0.0f;
    return true;
}

void CreditsScene::touchMoved(Touch* touch) {
    arrastrarRoll(ScaleHelper::touchLocationToInner(touch->getLocation()));
}

void CreditsScene::touchEnded(Touch* touch) {
    scrollSpeed = velocidadRoll;
    arrastrarRoll(ScaleHelper::touchLocationToInner(touch->getLocation()));
}

void CreditsScene::touchCancelled(Touch*) {
    // The roll stays where the finger left it and scrolls on.
    scrollSpeed = velocidadRoll;
}

void CreditsScene::keyBackClicked() {
    // Leaves at once, without the button's sound, fade or wait.
    transicionMenu();
}

void CreditsScene::transicionMenu() {
    if (saliendo) {
        return;
    }
    // The roll's music stops first: the menu starts its own only when it finds nothing playing.
    AudioEngine::getInstance()->stopBackgroundMusic(true);
    RefPtr<Scene> menu = Salidas::menu();
    if (!menu) {
        uncover();
        return;
    }
    // Takes ir's result, so the guard at the top turns later calls away only once ir has returned
    // true.
    saliendo = Salidas::ir(menu, duracionTransicion, Color3B::black());
}

void CreditsScene::uncover() {
    // Nowhere to go: the roll goes on rather than stay black.
    blackLayer->stopAllActions();
    // Set after the fade is stopped, which would otherwise go on darkening it; at 0 the button can
    // be pressed again.
    blackLayer->setOpacity(0);
    // The press animation lasts 0.6 s and may still be running after the 0.25 s wait, so it is
    // stopped before the scale is put back.
    homeButton->stopAllActions();
    homeButton->setScale(escalaHome);
}

void CreditsScene::onExit() {
    Director::releaseResourcesHeldBy(this);
    Layer::onExit();
}

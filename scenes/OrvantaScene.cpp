/*
 * Plays the intro on one layer, driven by action sequences and keyed timers. init builds the
 * physics world, the quote, the ball and the lesson and queues the rise of the content; onEnter
 * starts the music and the timers. Releasing the aimed ball swaps the content's actions for the
 * ending, which ends in orvanta, while the skip button cancels that ending and heads for the menu.
 * Both ways out share skipping and saliendo so that one gives way to the other, and the ramp on
 * the global effects volume has to be undone whenever it is cut short.
 */
#include "scenes/OrvantaScene.h"

#include "data/SettingsKeys.h"
#include "data/Volumes.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/input/Touch.h"
#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "kestrova/Box2DHelper.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"
#include "kestrova/VisibleRect.h"
#include "overlays/Salidas.h"
#include "scenes/CitaOrvanta.h"
#include "scenes/TiritoOrvanta.h"
#include "scenes/TutorialFondoOrvanta.h"
#include "scenes/TutorialOrvanta.h"

#include <algorithm>
#include <box2d/box2d.h>

using namespace engine;
using Kestrova::Box2DHelper;
using Kestrova::ScaleHelper;

const std::string OrvantaScene::musicaIntro = "Music/orvanta1.mp3";
const std::string OrvantaScene::musicaFinal = "Music/orvanta2.mp3";
const std::string OrvantaScene::sonidoAbsorcion = "Sounds/AbsorcionSideral.mp3";
const std::string OrvantaScene::sonidoExplosion = "Sounds/ExplosionSideral.mp3";
const std::string OrvantaScene::sonidoSkip = "Sounds/PauseReanudar.mp3";
const std::vector<std::string> OrvantaScene::hojas = {"OrvantaScene/OrvantaScene"};
const std::vector<std::string> OrvantaScene::hojasDespues = {"OrvantaScene/OrvantaScene_MateriaOscura"};

namespace {

const char* const kHojaCortina = "OrvantaScene/CortinaNegra";
const char* const kTexturaCortina = "OrvantaScene/cortinanegra.png";
// Timer keys: unschedule and isScheduled find a timer by the same string it was scheduled with.
const char* const kRampa = "aumentarVolumenSonido";
const char* const kSonidoAntes = "tocarSonidoAntesOrvanta";
const char* const kReinicio = "reiniciarTutorial";

const SceneRegistry::Entry registro(
    OrvantaScene::nombreRegistro, [](const std::string&) { return OrvantaScene::scene(); },
    "the first-run intro: the quote, the explosion and the launch lesson");

} // namespace

RefPtr<Scene> OrvantaScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<OrvantaScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

// A failed init yields null, so callers receive either a fully built layer or nothing.
RefPtr<OrvantaScene> OrvantaScene::create() {
    RefPtr<OrvantaScene> layer(new OrvantaScene());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

// Defined here because unique_ptr needs the complete b2World to delete it, and the header only
// forward-declares that type.
OrvantaScene::~OrvantaScene() = default;

bool OrvantaScene::init() {
    if (!Layer::init()) {
        return false;
    }
    // The world has no gravity of its own; the pull towards the dark matter comes from the
    // afectarGravedad calls.
    world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);
    setTouchEnabled(true);
    skipping = false;
    aimingAllowed = false;

    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // The sheets are held in this layer's name, which is what onExit hands to the Director to
    // release them.
    frames->holdSpriteFrames(SpriteFrameCache::sheetsNamed(hojas), this);
    // The curtain falls only at the end.
    std::vector<SpriteFrameCache::Sheet> despues = SpriteFrameCache::sheetsNamed(hojasDespues);
    despues.push_back({std::string(kHojaCortina) + ".plist", kTexturaCortina});
    frames->holdSpriteFramesLater(despues, this);

    // The intro's layer is not scaled: what the screen shows is the visible rectangle of design space. Its
    // content is, where that rectangle is lower than the design area or narrower than on a 9:16 phone, so
    // the quote and the lesson show whole on every window.
    const Rect pantalla = Kestrova::VisibleRect::getRect();
    marco = Node::create();
    // Scaling by m and moving to centre * (1 - m) keeps the design centre fixed: with m = 0.8 the
    // centre lands at 0.2 * centre + 0.8 * centre.
    auto encajar = [](Node& node) {
        const float m = escalaContenido();
        node.setScale(m);
        node.setPosition(Kestrova::DesignRect::center() * (1.0f - m));
    };
    encajar(*marco);
    marco->setFrameResizeHandler(encajar);
    addChild(marco, zContenido);
    // The rise and the return move contentNode, not marco, so a resize can rewrite marco's
    // position without disturbing them.
    contentNode = Node::create();
    marco->addChild(contentNode);
    // The white and the black cover the visible rectangle, and the new one after a resize.
    auto cubrir = [](Node& node) {
        const Rect visible = Kestrova::VisibleRect::getRect();
        node.setContentSize(visible.size);
        node.setPosition(visible.origin);
    };
    RefPtr<LayerColor> fondo = LayerColor::create(Color4B{255, 255, 255, 255});
    cubrir(*fondo);
    fondo->setFrameResizeHandler(cubrir);
    addChild(fondo, zFondo);
    blackLayer = LayerColor::create(Color4B{0, 0, 0, 0});
    cubrir(*blackLayer);
    blackLayer->setFrameResizeHandler(cubrir);
    // Starts both transparent and shrunk to nothing, as there are two ways to show it: condensar
    // makes it opaque and grows it, the skip gives it full size and fades it in.
    blackLayer->setScale(0.0f);
    blackLayer->setTouchBlocker(true);
    addChild(blackLayer, zNegro);
    curtainSprite = Sprite::createNamed("cortinanegra.png");
    curtainSprite->setOpacity(0);
    curtainSprite->setScale(0.0f);
    curtainSprite->setPosition(ScaleHelper::visibleOutterboxCenter());
    addChild(curtainSprite, zCortina);

    quote = CitaOrvanta::crearCitaOrvanta();
    tutorialFondo = TutorialFondoOrvanta::crearTutorialFondoOrvanta();
    introBall = TiritoOrvanta::crearTirito(world.get());
    // Checked before the lesson is built, because that needs the ball's body.
    if (!quote || !tutorialFondo || !introBall) {
        return false;
    }
    tutorial = TutorialOrvanta::crearTutorialOrvanta(introBall->getBody());
    if (!tutorial) {
        return false;
    }
    introBall->getSprite()->setName(nombreTirito);
    introBall->getSprite()->setTouchable(true);
    contentNode->addChild(quote);
    contentNode->addChild(tutorialFondo);
    contentNode->addChild(introBall);
    contentNode->addChild(tutorial);
    tutorial->afectarGravedad(posicionMateria());

    // Aiming stays refused until this sequence ends in mostrarTutorial, so a launch cannot
    // interrupt the rise halfway.
    contentNode->runAction(Sequence::create(
        {DelayTime::create(esperaSubida),
         EaseInOut::create(
             MoveTo::create(duracionSubida, Vec2(0.0f, alturaSubida * Kestrova::DesignRect::getHeight())),
             tasaSubida),
         CallFunc::create([this] { mostrarTutorial(); })}));

    if (UserDefault::getInstance()->getBoolForKey(SettingsKeys::kIsPlayed)) {
        const bool espanol = Device::getLanguage() == Device::kSpanish;
        const std::string frame = espanol ? "Intro_Saltar.png" : "Intro_Skip.png";
        RefPtr<Sprite> normal = Sprite::createNamed(frame);
        const Size boton = normal->getContentSize();
        RefPtr<MenuItemSprite> item = MenuItemSprite::create(normal, Sprite::createNamed(frame),
                                                             [this](MenuItem*) { menuSkipCallback(); });
        skipItem = RefPtr<MenuItem>(item.get());
        skipItem->setName(nombreSkip);
        // The offsets are fractions of the button's own size, from the left and top edges of the
        // visible rectangle: a 200 by 100 button goes 130 to the right and 80 down.
        skipItem->setPosition(pantalla.origin.x + xSkip * boton.width,
                              pantalla.origin.y + pantalla.size.height - ySkip * boton.height);
        skipMenu = Menu::create({skipItem});
        skipMenu->setPosition(0.0f, 0.0f);
        skipMenu->setOpacity(0);
        // One cycle lasts 3 + 1 + 3.5 + 1 = 8.5 s. The menu's opacity also decides whether a press
        // counts, so changing these fades changes when the skip can be taken.
        skipMenu->runAction(RepeatForever::create(
            Sequence::create({DelayTime::create(esperaSkip), FadeIn::create(fundidoSkip),
                              DelayTime::create(permanenciaSkip), FadeOut::create(fundidoSkip)})));
        addChild(skipMenu, zSkip);
    }
    return true;
}

void OrvantaScene::onEnter() {
    Layer::onEnter();
    // The music, the sounds and the timers start with the stage, as the actions do: an intro built and
    // dropped unseen plays nothing and is not kept alive by the scheduler.
    if (entrado) {
        // Entering the stage again must not restart the music or the one-shot timer.
        return;
    }
    entrado = true;
    AudioEngine* audio = AudioEngine::getInstance();
    for (const std::string* effect :
         {&TiritoOrvanta::sonidoLanzando, &sonidoAbsorcion, &sonidoExplosion, &sonidoSkip}) {
        audio->preloadEffect(*effect, this);
    }
    audio->playBackgroundMusic(musicaIntro, false);
    scheduleOnce([this](float) { tocarSonidoAntesOrvanta(); }, kSonidoAntes, esperaSonido);
    scheduleUpdate();
}

b2Vec2 OrvantaScene::posicionMateria() const {
    // The position is read in the dark matter's parent space and used as a content position
    // without conversion, so the quote must not be offset or scaled inside the content.
    return Box2DHelper::toMeters(quote->getMateriaOscura()->getPosition());
}

void OrvantaScene::mostrarTutorial() {
    aimingAllowed = true;
    // Shown at once because the repeating timer waits a full interval first: the lesson appears at
    // about 22 s, 34 s, 46 s and so on.
    reiniciarTutorial();
    schedule([this](float) { reiniciarTutorial(); }, kReinicio, intervaloTutorial);
}

void OrvantaScene::reiniciarTutorial() {
    const Vec2 tirito = introBall->getSprite()->getPosition();
    tutorialFondo->mostrarTutorial(tirito);
    tutorial->mostrarTutorial(tirito);
}

void OrvantaScene::tocarSonidoAntesOrvanta() {
    // Muting now would silence the aim in progress. The timer fires once, so a player aiming at
    // this moment gets no ramp at all.
    if (introBall->getEstado() == TiritoOrvanta::estadoApuntando) {
        return;
    }
    AudioEngine::getInstance()->setEffectsVolume(0.0f);
    schedule([this](float dt) { aumentarVolumenSonido(dt); }, kRampa);
}

void OrvantaScene::aumentarVolumenSonido(float dt) {
    AudioEngine* audio = AudioEngine::getInstance();
    const float guardado = Volumes::effects();
    // Capped at the stored volume, which is read again each frame: at 0.1 per second a stored 0.8
    // is reached after 8 s. The cap returns exactly that value, so the test below ends the ramp,
    // on the first frame if the stored volume is 0.
    const float volumen = std::min(audio->getEffectsVolume() + rampaVolumen * dt, guardado);
    audio->setEffectsVolume(volumen);
    if (volumen >= guardado) {
        unschedule(kRampa);
    }
}

bool OrvantaScene::getRampaActiva() const {
    return isScheduled(kRampa);
}

void OrvantaScene::detenerRampa() {
    // The pending start goes too; otherwise it could mute the effects again after the volume is
    // restored.
    unschedule(kSonidoAntes);
    unschedule(kRampa);
    restaurarVolumen();
}

void OrvantaScene::restaurarVolumen() {
    AudioEngine::getInstance()->setEffectsVolume(Volumes::effects());
}

Vec2 OrvantaScene::relativo(Touch* touch) const {
    // Subtracting the position is enough to reach content space only while contentNode is neither
    // scaled nor rotated.
    return marco->convertToNodeSpace(touch->getLocation()) - contentNode->getPosition();
}

float OrvantaScene::escalaContenido() {
    const Rect visible = Kestrova::VisibleRect::getRect();
    // The tightest limit wins and 1 caps it, so large windows do not enlarge the content. With a
    // design height of 640, a visible height of 480 gives 0.75.
    return std::min(
        {1.0f, visible.size.height / Kestrova::DesignRect::getHeight(),
         visible.size.width / (Kestrova::DesignRect::getHeight() * ScaleHelper::kNarrowestAspect)});
}

float OrvantaScene::fondoVisible() {
    const float m = escalaContenido();
    // Undoes the scaling about the centre: for a design height of 640, a visible height of 480 and
    // m = 0.75, 320 - 240 / 0.75 = 0, the bottom of the design area.
    return Kestrova::DesignRect::center().y - 0.5f * Kestrova::VisibleRect::getHeight() / m;
}

bool OrvantaScene::touchBegan(Touch* touch) {
    if (!aimingAllowed || skipping || saliendo) {
        return false;
    }
    const Vec2 p = relativo(touch);
    // The box is tested in content coordinates, so the ball can be grabbed wherever the content
    // has moved.
    if (!introBall->getSprite()->boundingBox().containsPoint(p)) {
        return false;
    }
    introBall->lanzandoTirito(p);
    tutorial->detenerTutorial();
    tutorialFondo->detenerTutorial();
    return true;
}

void OrvantaScene::touchMoved(Touch* touch) {
    if (introBall->getEstado() == TiritoOrvanta::estadoApuntando) {
        introBall->lanzandoTirito(relativo(touch));
    }
}

void OrvantaScene::touchEnded(Touch*) {
    if (introBall->getEstado() != TiritoOrvanta::estadoApuntando) {
        return;
    }
    // The ramp stops before the launch silences the effects, so the release is heard at the stored volume.
    unschedule(kSonidoAntes);
    unschedule(kRampa);
    introBall->lanzarTirito();
    // Has to come after lanzarTirito, which silences the effects, and before the absorption sound.
    restaurarVolumen();
    AudioEngine::getInstance()->playEffect(sonidoAbsorcion);
    introBall->afectarGravedad(posicionMateria());
    contentNode->stopAllActions();
    // orvanta runs 6.5 s after the release: 3 s of return, then condensar, then 3.5 s. Keeping the
    // whole chain on contentNode lets the skip cancel it with one stopAllActions.
    contentNode->runAction(
        Sequence::create({EaseElasticOut::create(MoveTo::create(duracionRegreso, Vec2(0.0f, 0.0f))),
                          CallFunc::create([this] { condensar(); }), DelayTime::create(esperaCambio),
                          CallFunc::create([this] { orvanta(); })}));
}

void OrvantaScene::condensar() {
    introBall->getSprite()->runAction(EaseExponentialOut::create(ScaleTo::create(encogimientoTirito, 0.0f)));
    quote->getMateriaOscura()->runAction(
        EaseExponentialOut::create(ScaleTo::create(encogimientoMateria, 0.0f)));
    // Full opacity shows nothing yet, as the sprite is still at scale 0 until its delay ends.
    curtainSprite->setOpacity(255);
    curtainSprite->runAction(
        Sequence::create({DelayTime::create(esperaCortina), ScaleTo::create(cierreCortina, 1.0f)}));
    blackLayer->setOpacity(255);
    // Starts 0.1 s after the curtain but grows faster, so both finish at 2.15 s, well before
    // orvanta at 3.5 s.
    blackLayer->runAction(
        Sequence::create({DelayTime::create(esperaNegro), ScaleTo::create(cierreNegro, 1.0f)}));
    RefPtr<Action> explosion = Sequence::create(
        {DelayTime::create(esperaExplosion), CallFunc::create([this] { explosionSideral(); })});
    // This action runs on the layer, out of reach of contentNode's stopAllActions, so the skip
    // needs the tag to stop it.
    explosion->setTag(tagExplosion);
    runAction(explosion);
}

void OrvantaScene::explosionSideral() {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playEffect(sonidoExplosion);
    audio->stopBackgroundMusic();
}

void OrvantaScene::orvanta() {
    if (skipping || saliendo) {
        return;
    }
    RefPtr<Scene> siguiente = Salidas::abrir({destinoTransicion, Salidas::nombreMenu()});
    // Without a next scene nothing is touched: the music stays as it is and the skip remains
    // available.
    if (!siguiente) {
        return;
    }
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(musicaFinal, false);
    // Takes the result of the change instead of a plain true, so a false leaves the other way out
    // open.
    saliendo = Salidas::ir(siguiente, duracionTransicion);
}

void OrvantaScene::menuSkipCallback() {
    // skipMenu is null on a first run, so it is tested first. The opacity must be at least 101 of
    // 255, about 40 percent.
    if (!skipMenu || skipMenu->getOpacity() < opacidadMinimaSkip || skipping || saliendo) {
        return;
    }
    // From here touchBegan, orvanta and a second press all turn back.
    skipping = true;
    // The skip may cut into the ending after a launch: the ending's steps (the condensation, the
    // explosion, the way to the transition) stop, so the menu is the only scene change.
    contentNode->stopAllActions();
    stopActionByTag(tagExplosion);
    // A ramp cut short would leave the effects quieter than stored for the rest of the session.
    detenerRampa();
    AudioEngine* audio = AudioEngine::getInstance();
    // Played after detenerRampa, so it sounds at the stored volume.
    audio->playEffect(sonidoSkip);
    audio->stopBackgroundMusic();
    // The ending may already be growing this layer; its actions stop first, or they would fight
    // the values set here.
    blackLayer->stopAllActions();
    blackLayer->setScale(1.0f);
    blackLayer->setOpacity(0);
    // skip runs 0.25 s after the press, once the screen is black.
    blackLayer->runAction(
        Sequence::create({FadeIn::create(fundidoNegroSkip), DelayTime::create(esperaSalidaSkip),
                          CallFunc::create([this] { skip(); })}));
}

void OrvantaScene::skip() {
    if (saliendo) {
        return;
    }
    saliendo = Salidas::ir(Salidas::menu(), duracionTransicionSkip);
}

void OrvantaScene::update(float dt) {
    // The step is the frame's own duration, so the simulation follows the frame rate.
    world->Step(dt, iteracionesVelocidad, iteracionesPosicion);
}

void OrvantaScene::onExit() {
    // However the intro ends, the effects leave it at the stored volume.
    if (isScheduled(kRampa)) {
        // A start that is still waiting has not lowered the volume, so only a running ramp needs
        // undoing.
        detenerRampa();
    }
    Director::releaseResourcesHeldBy(this);
    Layer::onExit();
}

void OrvantaScene::describeForReport(ValueMap& report) const {
    report["ballState"] = Value(introBall->getEstado());
    report["aimingAllowed"] = Value(aimingAllowed);
    report["skipping"] = Value(skipping);
}

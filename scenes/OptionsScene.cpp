/*
 * Builds the options screen and turns touches on it into volume changes, stored switches or a
 * change of scene. A touch on a knob starts a drag: activeSlider names the slider, moverKnob feeds
 * the audio engine live, and only a release writes to the store, so any other end can go back to
 * the stored volumes. The switches flip their stored value and then redraw their button from it.
 * The home and replay buttons fade in a colour layer and, after a short delay, reach salirA, which
 * the back key reaches at once. The flag `saliendo` and the opacity of the two layers keep touches
 * out while the screen is leaving.
 */
#include "scenes/OptionsScene.h"

#include "scenes/Fondo.h"

#include "data/SettingsKeys.h"
#include "data/Volumes.h"
#include "engine/2d/Animation.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/input/Touch.h"
#include "engine/platform/UserDefault.h"
#include "gameplay/AsentamientoRapido.h"
#include "kestrova/DesignRect.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/Salidas.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace engine;
using Kestrova::ScaleHelper;

const std::string OptionsScene::musicaMenu = "Music/MusicaMenu.mp3";
const std::string OptionsScene::sonidoHome = "Sounds/pandero3.mp3";
const std::string OptionsScene::sonidoReplay = "Sounds/pandero1.mp3";
const std::string OptionsScene::hoja = "MenuScene/Menu_Opciones";
const std::string OptionsScene::cuadroSimbolosSi = "Opciones_Simbolos_Si.png";
const std::string OptionsScene::cuadroSimbolosNo = "Opciones_Simbolos_No.png";
const std::string OptionsScene::cuadroPrisaSi = "Opciones_Prisa_Si.png";
const std::string OptionsScene::cuadroPrisaNo = "Opciones_Prisa_No.png";
const std::string OptionsScene::hojaFondo = "Fondos/Universo1";

namespace {

// A plain sprite and not a menu item: touchBegan tests the bounding boxes itself.
RefPtr<Sprite> tocable(const std::string& frame, const char* name) {
    RefPtr<Sprite> picture = Sprite::createNamed(frame);
    picture->setName(name);
    picture->setTouchable(true);
    return picture;
}

// A colour layer over the whole screen, transparent until a way out fades it in.
RefPtr<LayerColor> capaDeColor(const Color3B& color) {
    // Alpha starts at 0, which capasTransparentes reads as "not leaving", so touches work until a
    // fade begins.
    const Rect exterior = ScaleHelper::outterBox();
    RefPtr<LayerColor> capa =
        LayerColor::create(Color4B{color.r, color.g, color.b, 0}, exterior.size.width, exterior.size.height);
    ScaleHelper::spanOuterBox(capa.get());
    // While it fades in, nothing beneath it can be touched.
    capa->setTouchBlocker(true);
    return capa;
}

UserDefault* store() {
    return UserDefault::getInstance();
}

// Constructed at program start, which enters the screen in the registry under its name; the scene
// itself is built only when the function is called. The string argument is ignored.
const SceneRegistry::Entry registro(
    OptionsScene::nombreRegistro, [](const std::string&) { return OptionsScene::scene(); },
    "the music and effects volumes and the intro replay");

} // namespace

RefPtr<Scene> OptionsScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<OptionsScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

// Runs init before anyone sees the layer; when init fails, the reference goes out of scope and the
// half-built layer with it.
RefPtr<OptionsScene> OptionsScene::create() {
    RefPtr<OptionsScene> layer(new OptionsScene());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool OptionsScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    Kestrova::Random::reseedFromClock();
    AudioEngine* audio = AudioEngine::getInstance();
    // Music already playing is left alone, so coming here does not restart the track.
    if (!audio->isBackgroundMusicPlaying()) {
        audio->playBackgroundMusic(musicaMenu, true);
    }
    // Decoded side by side: both show from the first frame.
    SpriteFrameCache::getInstance()->holdSpriteFrames(SpriteFrameCache::sheetsNamed({hoja, hojaFondo}), this);

    const Size win = Director::getInstance()->getWinSize();
    RefPtr<Sprite> fondo = Fondo::crear("Universo1.png");
    addChild(fondo, zFondo);

    // The same picture as frame 0 of the animation below, so the title is right before the first
    // step.
    optionsTitle = Sprite::createNamed("Opciones_Options_00.png");
    optionsTitle->setPosition(xTitulo * win.width, yTitulo * win.height);
    RefPtr<Animation> titulo = Animation::create();
    char name[64];
    for (int i = 0; i < cuadrosTitulo; ++i) {
        // The 0 is fixed text in front of the number, giving 00 to 07 for the eight frames. From
        // frame 10 on, the name would have three digits. One round lasts 8/24, a third of a
        // second.
        std::snprintf(name, sizeof name, "Opciones_Options_0%i.png", i);
        titulo->addSpriteFrameWithName(name);
    }
    titulo->setDelayPerUnit(retardoCuadroTitulo);
    optionsTitle->runAction(RepeatForever::create(Animate::create(titulo)));
    addChild(optionsTitle);

    RefPtr<Sprite> music = Sprite::createNamed("Opciones_Music.png");
    music->setPosition(xEtiqueta * win.width, yFilaMusica * win.height);
    addChild(music);
    musicTrack = Sprite::createNamed("Opciones_Volumen.png");
    musicTrack->setPosition(xPista * win.width, yFilaMusica * win.height);
    addChild(musicTrack);
    musicKnob = tocable("Opciones_BotonVolumen.png", nombreMusicKnob);
    addChild(musicKnob);

    RefPtr<Sprite> sound = Sprite::createNamed("Opciones_Sound.png");
    sound->setPosition(xEtiqueta * win.width, yFilaEfectos * win.height);
    addChild(sound);
    effectsTrack = Sprite::createNamed("Opciones_Volumen.png");
    effectsTrack->setPosition(xPista * win.width, yFilaEfectos * win.height);
    addChild(effectsTrack);
    effectsKnob = tocable("Opciones_BotonVolumen.png", nombreEffectsKnob);
    addChild(effectsKnob);

    // Both rows share the music track's range.
    const float pista = musicTrack->getContentSize().width;
    // With a track 300 wide centred at x = 500, the knobs run from 380 to 620. colocarKnobs and
    // moverKnob both rely on this range, so it has to be set before the knobs are placed.
    x0 = musicTrack->getPositionX() - mediaCarrera * pista;
    x1 = musicTrack->getPositionX() + mediaCarrera * pista;
    colocarKnobs();

    replayIntroButton = tocable("Opciones_BackOrigin.png", nombreIntro);
    replayIntroButton->setPosition(xReplay * win.width, yReplay * win.height);
    RefPtr<Sprite> circulo = Sprite::createNamed("Opciones_Circulo.png");
    const Size boton = replayIntroButton->getContentSize();
    circulo->setPosition(0.5f * boton.width, 0.5f * boton.height);
    circulo->runAction(RepeatForever::create(RotateBy::create(periodoCirculo, 360.0f)));
    // As a child of the button with a negative z, the ring turns behind the button's picture and
    // stays centred on it.
    replayIntroButton->addChild(circulo, zCirculo);
    addChild(replayIntroButton);

    symbolsButton = tocable(cuadroSimbolosNo, nombreSimbolos);
    symbolsButton->setPosition(xReplay * win.width, ySimbolos * win.height);
    // The button is made with the "No" picture, and this swaps in the one for the stored setting.
    mostrarSimbolos();
    addChild(symbolsButton);

    prisaButton = tocable(cuadroPrisaSi, nombrePrisa);
    prisaButton->setPosition(xReplay * win.width, yPrisa * win.height);
    mostrarPrisa();
    addChild(prisaButton);

    homeButton = tocable("Opciones_Home.png", nombreHome);
    homeButton->setScale(escalaHome);
    const Size home = homeButton->getContentSize();
    // The corner of the visible box: the outer box reaches past the screen's sides on screens narrower
    // than 3:4, where the button would be cut off.
    homeButton->setPosition(ScaleHelper::visibleOutterboxLeftTop() +
                            Vec2(0.5f * home.width, -0.5f * home.height) * escalaHome);
    addChild(homeButton);

    // Both layers sit above all the other children and must exist before the first touch, since
    // capasTransparentes reads them without a null check.
    fadeLayer = capaDeColor(Color3B::black());
    addChild(fadeLayer, zCapas);
    whiteLayer = capaDeColor(Color3B::white());
    addChild(whiteLayer, zCapas);

    ScaleHelper::fitLayer(this);
    return true;
}

// The inverse of moverKnob: a stored volume of 0.25 on a range of 380 to 620 puts the knob at 440.
// Reads the store and not the audio engine, so it also undoes an unfinished drag.
void OptionsScene::colocarKnobs() {
    musicKnob->setPosition(x0 + (x1 - x0) * Volumes::music(), musicTrack->getPositionY());
    effectsKnob->setPosition(x0 + (x1 - x0) * Volumes::effects(), effectsTrack->getPositionY());
}

void OptionsScene::mostrarSimbolos() {
    const bool on = store()->getBoolForKey(SettingsKeys::kSimbolosBolitas, false);
    // If the frame is not found, the button keeps the picture it has; the stored setting is
    // unaffected.
    if (RefPtr<SpriteFrame> frame =
            SpriteFrameCache::getInstance()->getSpriteFrameByName(on ? cuadroSimbolosSi : cuadroSimbolosNo)) {
        symbolsButton->setSpriteFrame(frame);
    }
}

// Writes first and redraws after, because mostrarSimbolos takes its picture from the store.
void OptionsScene::cambiarSimbolos() {
    store()->setBoolForKey(SettingsKeys::kSimbolosBolitas,
                           !store()->getBoolForKey(SettingsKeys::kSimbolosBolitas, false));
    mostrarSimbolos();
}

void OptionsScene::mostrarPrisa() {
    const bool on = AsentamientoRapido::activado();
    if (RefPtr<SpriteFrame> frame =
            SpriteFrameCache::getInstance()->getSpriteFrameByName(on ? cuadroPrisaSi : cuadroPrisaNo)) {
        prisaButton->setSpriteFrame(frame);
    }
}

void OptionsScene::cambiarPrisa() {
    // The present state comes from AsentamientoRapido::activado() and not from a read of the key
    // with a default chosen here, so the flip starts from the same state the button shows.
    store()->setBoolForKey(SettingsKeys::kAsentamientoRapido, !AsentamientoRapido::activado());
    mostrarPrisa();
}

bool OptionsScene::capasTransparentes() const {
    return fadeLayer->getOpacity() == 0 && whiteLayer->getOpacity() == 0;
}

// Tests the buttons in a fixed order, and the first one hit takes the touch. Only the knobs return
// true, since they alone need the moves and the release that follow; a button has done its work on
// the press.
bool OptionsScene::touchBegan(Touch* touch) {
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    // `saliendo` covers the scene change itself, and the layers' opacity covers the delay before
    // it, when salirA has not run yet.
    if (saliendo || !capasTransparentes()) {
        return false;
    }
    AudioEngine* audio = AudioEngine::getInstance();
    if (homeButton->boundingBox().containsPoint(p)) {
        audio->playEffect(sonidoHome);
        fadeLayer->runAction(FadeIn::create(fundidoSalida));
        homeButton->runAction(
            EaseElasticOut::create(ScaleTo::create(duracionHomePulsado, escalaHomePulsado)));
        // The delay runs on this layer and is longer than the fade, so the black layer is opaque
        // by the time the scene change starts.
        runAction(Sequence::create(
            {DelayTime::create(esperaTransicion), CallFunc::create([this] { transicionMenu(); })}));
        return false;
    }
    if (replayIntroButton->boundingBox().containsPoint(p)) {
        audio->stopBackgroundMusic(true);
        audio->playEffect(sonidoReplay);
        whiteLayer->runAction(FadeIn::create(fundidoSalida));
        runAction(Sequence::create(
            {DelayTime::create(esperaTransicion), CallFunc::create([this] { transicionOrvanta(); })}));
        return false;
    }
    if (symbolsButton->boundingBox().containsPoint(p)) {
        audio->playEffect(sonidoHome);
        cambiarSimbolos();
        return false;
    }
    if (prisaButton->boundingBox().containsPoint(p)) {
        audio->playEffect(sonidoHome);
        cambiarPrisa();
        return false;
    }
    if (musicKnob->boundingBox().containsPoint(p)) {
        // The knob's centre jumps to the finger at once, so the volume can change on the press,
        // before any movement.
        iniciarCambioVolumen(p, sliderMusica);
        return true;
    }
    if (effectsKnob->boundingBox().containsPoint(p)) {
        iniciarCambioVolumen(p, sliderEfectos);
        return true;
    }
    return false;
}

void OptionsScene::touchMoved(Touch* touch) {
    // Without a drag there is nothing to follow. This also covers a finger still down after
    // descartarCambioVolumen has ended its drag.
    if (activeSlider != sliderNinguno) {
        cambiarVolumen(ScaleHelper::touchLocationToInner(touch->getLocation()));
    }
}

void OptionsScene::touchEnded(Touch* touch) {
    if (activeSlider != sliderNinguno) {
        detenerCambioVolumen(ScaleHelper::touchLocationToInner(touch->getLocation()));
    }
}

void OptionsScene::touchCancelled(Touch*) {
    descartarCambioVolumen();
}

void OptionsScene::iniciarCambioVolumen(const Vec2& p, int slider) {
    // Set before the knob moves, because moverKnob uses it to decide which knob and which volume
    // to change.
    activeSlider = slider;
    moverKnob(p.x);
}

void OptionsScene::cambiarVolumen(const Vec2& p) {
    moverKnob(p.x);
}

// The last position counts as well, so the knob is moved once more before the volumes are read
// back from the audio engine. Both are stored whichever knob was dragged. activeSlider is cleared
// last, since moverKnob does nothing without it.
void OptionsScene::detenerCambioVolumen(const Vec2& p) {
    moverKnob(p.x);
    AudioEngine* audio = AudioEngine::getInstance();
    store()->setFloatForKey(SettingsKeys::kMusicVolume, audio->getBackgroundMusicVolume());
    store()->setFloatForKey(SettingsKeys::kSoundVolume, audio->getEffectsVolume());
    store()->flush();
    activeSlider = sliderNinguno;
}

// On a range of 380 to 620, x = 440 gives a volume of 0.25, and x = 700 is held at 620 and gives
// 1. Nothing is written to the store here.
void OptionsScene::moverKnob(float x) {
    const float e = std::clamp(x, x0, x1);
    const float v = (e - x0) / (x1 - x0);
    AudioEngine* audio = AudioEngine::getInstance();
    if (activeSlider == sliderMusica) {
        musicKnob->setPositionX(e);
        audio->setBackgroundMusicVolume(v);
    } else if (activeSlider == sliderEfectos) {
        effectsKnob->setPositionX(e);
        audio->setEffectsVolume(v);
    }
}

// Does nothing without a drag, so cancel, salirA and onExit can all call it, in any order and more
// than once.
void OptionsScene::descartarCambioVolumen() {
    if (activeSlider == sliderNinguno) {
        return;
    }
    activeSlider = sliderNinguno;
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(Volumes::music());
    audio->setEffectsVolume(Volumes::effects());
    colocarKnobs();
}

// Leaves straight away, without the home button's sound, fade or delay. If that button's delay is
// still running, its later call finds `saliendo` set and is ignored.
void OptionsScene::keyBackClicked() {
    transicionMenu();
}

void OptionsScene::transicionMenu() {
    salirA(Salidas::haciaMenu(), Color3B::black());
}

void OptionsScene::transicionOrvanta() {
    salirA({destinoIntro}, Color3B::white());
}

// The next scene is built before anything here is given up. When none can be built, `saliendo`
// stays false and the layers are cleared, so touches work again and either way out can be retried.
bool OptionsScene::salirA(const std::vector<std::string>& destinos, const Color3B& color) {
    if (saliendo) {
        return false;
    }
    RefPtr<Scene> siguiente = Salidas::abrir(destinos);
    if (!siguiente) {
        // Nowhere to go: the screen uncovers itself rather than stay covered.
        for (LayerColor* capa : {fadeLayer.get(), whiteLayer.get()}) {
            capa->stopAllActions();
            capa->setOpacity(0);
        }
        // The pressed button may still be shrinking towards its smaller scale; the action has to
        // stop first, or it would overwrite the restored scale.
        homeButton->stopAllActions();
        homeButton->setScale(escalaHome);
        return false;
    }
    // Done only once there is a scene to go to, so the next screen starts with the stored volumes
    // and not those of a drag cut short.
    descartarCambioVolumen();
    // Takes over whether the change really began; on false the screen still counts as staying, and
    // another call may try again.
    saliendo = Salidas::ir(siguiente, duracionTransicion, color);
    return saliendo;
}

OptionsScene::~OptionsScene() {
    // A screen replaced before it ever entered holds its sheets too.
    Director::releaseResourcesHeldBy(this);
}

// Covers exits that did not go through salirA: a drag still open is undone here before the sheets
// are released.
void OptionsScene::onExit() {
    descartarCambioVolumen();
    Director::releaseResourcesHeldBy(this);
    Layer::onExit();
}

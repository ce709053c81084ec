/*
 * Shows the headphones notice, waits for a tap or a timer, then fades to a plain colour and moves
 * on to the next scene. Both ways out meet in irAEscena, where leavingNotice lets only one
 * departure run at a time; its fade ends in transicionEscena, which asks for the scene change. If
 * no scene can be opened, the cover is lifted and the wait begins again. primeraVez, read once in
 * init, decides both the colour of the fade and the destination.
 */
#include "scenes/AudifonoScene.h"

#include "scenes/Fondo.h"

#include "data/SettingsKeys.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/Salidas.h"

using namespace engine;
using Kestrova::ScaleHelper;

namespace {

constexpr const char* kHojaAviso = "SplashScene/SplashKestrova";
constexpr const char* kHojaFondo = "Fondos/Universo1";

// Makes a cover over the whole outer box with alpha 0, so it is invisible until FadeIn raises its
// opacity.
RefPtr<LayerColor> capa(const Color3B& color) {
    const Rect exterior = ScaleHelper::outterBox();
    RefPtr<LayerColor> layer =
        LayerColor::create(Color4B{color.r, color.g, color.b, 0}, exterior.size.width, exterior.size.height);
    ScaleHelper::spanOuterBox(layer.get());
    layer->setTouchBlocker(true);
    return layer;
}

// Built during static initialization, which makes the scene known under its name without any call
// from here. The string handed to the factory is ignored.
const SceneRegistry::Entry registro(
    AudifonoScene::nombreRegistro, [](const std::string&) { return AudifonoScene::scene(); },
    "the headphones notice, then the menu (or the intro on a first run)");

} // namespace

RefPtr<Scene> AudifonoScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<AudifonoScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

// The reference is held before init runs, so a layer whose init fails is freed on return and the
// caller gets null, which scene() passes on.
RefPtr<AudifonoScene> AudifonoScene::create() {
    RefPtr<AudifonoScene> layer(new AudifonoScene());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool AudifonoScene::init() {
    if (!Layer::init()) {
        return false;
    }
    // Decoded side by side (after the splash, both are there already).
    SpriteFrameCache::getInstance()->holdSpriteFrames(SpriteFrameCache::sheetsNamed({kHojaAviso, kHojaFondo}),
                                                      this);
    primeraVez = !UserDefault::getInstance()->getBoolForKey(SettingsKeys::kIsPlayed);

    RefPtr<Sprite> fondo = Fondo::crear("Universo1.png");
    addChild(fondo, zFondo);

    // The headphones and the text beneath them, centred as a pair.
    audifonos = Sprite::createNamed("Audifonos.png");
    audifonos->setName(nombreAudifonos);
    audifonos->setTouchable(true);
    texto = Sprite::createNamed(Device::getLanguage() == Device::kSpanish ? "AudifonosTextoEspanol.png"
                                                                          : "AudifonosTexto.png");
    const float alto = audifonos->getContentSize().height;
    audifonos->setAnchorPoint(Vec2(0.5f, 1.0f));
    // The pair's total height is centred. With headphones 200 high and a text of 100, the
    // headphones' top is 150 above the centre and the text runs from 50 to 150 below it.
    audifonos->setPosition(ScaleHelper::visibleOutterboxCenter() +
                           Vec2(0.0f, 0.5f * (alto + texto->getContentSize().height)));
    texto->setAnchorPoint(Vec2(0.5f, 1.0f));
    texto->setPosition(audifonos->getPosition() + Vec2(0.0f, -alto));
    addChild(audifonos, zAviso);
    addChild(texto, zAviso);

    // Both covers are made, though a departure fades in just one: white on a first run, black
    // otherwise.
    whiteLayer = capa(Color3B::white());
    blackLayer = capa(Color3B::black());
    addChild(whiteLayer, zCapas);
    addChild(blackLayer, zCapas);

    setTouchEnabled(true);
    setSwallowsTouches(false);
    ScaleHelper::fitLayer(this);
    return true;
}

// programado keeps the timer from being started again if the layer enters the stage more than
// once.
void AudifonoScene::onEnter() {
    Layer::onEnter();
    // The notice's 8 s count from its arrival on the stage; a notice never shown is not kept alive by
    // its timer.
    if (!programado && !leavingNotice) {
        programado = true;
        scheduleOnce([this](float) { irAEscena(); }, claveEspera, espera);
    }
}

// Skips the rest of the wait. Taps during the fade do nothing, and false is returned in every
// case, so the layer does not claim the touch.
bool AudifonoScene::touchBegan(Touch*) {
    if (!leavingNotice) {
        unschedule(claveEspera);
        irAEscena();
    }
    return false;
}

// The flag is set before the fade starts, so a tap and the timer arriving close together still
// give one fade and one transition.
void AudifonoScene::irAEscena() {
    if (leavingNotice) {
        return;
    }
    leavingNotice = true;
    unschedule(claveEspera);
    LayerColor* cubierta = primeraVez ? whiteLayer.get() : blackLayer.get();
    cubierta->runAction(Sequence::create({FadeIn::create(fundidoSalida), DelayTime::create(esperaTransicion),
                                          CallFunc::create([this] { transicionEscena(); })}));
}

// On a first run the intro is listed ahead of the menu; later runs list the menu alone. The
// transition takes the colour of the cover already on screen, so no other colour flashes between
// them.
void AudifonoScene::transicionEscena() {
    if (transicionHecha) {
        return;
    }
    const std::vector<std::string> destinos =
        primeraVez ? std::vector<std::string>{intro, menu} : std::vector<std::string>{menu};
    if (Salidas::ir(Salidas::abrir(destinos), duracionTransicion,
                    primeraVez ? Color3B::white() : Color3B::black())) {
        transicionHecha = true;
        return;
    }
    // Nowhere to go: the notice uncovers itself and waits again, its timer and a tap trying once more,
    // rather than stay covered for good.
    for (LayerColor* capa : {whiteLayer.get(), blackLayer.get()}) {
        capa->stopAllActions();
        capa->setOpacity(0);
    }
    // Cleared so that irAEscena passes its guard on the next try; the timer is started here
    // because onEnter starts it only once.
    leavingNotice = false;
    scheduleOnce([this](float) { irAEscena(); }, claveEspera, espera);
}

// The sheets are held from init on, so a notice that was created but never entered the stage gives
// them back here.
AudifonoScene::~AudifonoScene() {
    Director::releaseResourcesHeldBy(this);
}

void AudifonoScene::onExit() {
    // The splash's sheet goes with the notice, the last screen that shows it.
    Director::releaseResourcesHeldBy(this);
    Layer::onExit();
}

void AudifonoScene::describeForReport(ValueMap& report) const {
    report["leavingNotice"] = Value(leavingNotice);
}

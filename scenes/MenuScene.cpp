/*
 * Builds the whole menu in init, then lets update turn the buttons and poll the gifts on each
 * frame. A touch is settled the moment it begins: it bounces the logo, asks the host for the
 * leaderboard, or picks a screen to leave for. Leaving sets `leaving`, which shuts out further
 * touches, covers the menu with the dimmer borrowed from `ventanas`, and after a delay asks
 * Salidas for the next screen; if that is refused, volverDeSalida puts everything back. Host
 * callbacks and picture holds are taken in init, the update schedule and sounds in onEnter, and
 * onExit gives all of them up.
 */
#include "scenes/MenuScene.h"
#include "scenes/EditorScene.h"

#include "data/LevelChoice.h"
#include "scenes/Fondo.h"

#include "data/Balance.h"
#include "data/Economy.h"
#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/input/Touch.h"
#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/BMFontConfiguration.h"
#include "engine/ui/Menu.h"
#include "host/Analytics.h"
#include "host/HostChannel.h"
#include "host/StoreCompletion.h"
#include "kestrova/DesignRect.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/Salidas.h"

#include <cmath>
#include <cstdio>
#include <optional>

using namespace engine;
using Kestrova::ScaleHelper;

const std::string MenuScene::musica = "Music/MusicaMenu.mp3";
const std::string MenuScene::particulas = "HUD/StarsParticles.plist";
const std::string MenuScene::sonidoBoton = "Sounds/pandero2.mp3";
const std::string MenuScene::sonidoLogo = "Sounds/MireQueLindo.mp3";
const std::vector<std::string> MenuScene::hojas = {"MenuScene/Menu", "CoinsScene/CoinsScene",
                                                   "Fondos/Universo1"};
const std::vector<std::string> MenuScene::hojasRegalo = {"TutorialRecompensas/Tutorial_Recompensas"};
const std::vector<std::string> MenuScene::sonidosPrecargados = {
    "Sounds/Pause.mp3", "Sounds/PauseReanudar.mp3", "Sounds/pandero1.mp3", "Sounds/pandero2.mp3"};
const std::vector<std::string> MenuScene::texturas = {
    "HUD/particleTexture.png", "CoinsScene/CoinsSceneFont.png", EditorScene::paginaFuente};

namespace {

// Frames of the orbiting buttons, by MenuScene::Boton.
constexpr std::array<const char*, MenuScene::cantidadBotones> kImagenesBotones = {
    "menu_play.png", "menu_options.png", "menu_Credits.png", "menu_Shop.png", "menu_GameCenter.png"};
constexpr float kDosPi = 6.28318530718f;

// Constructed during static initialisation, so the menu can be opened by name without other code
// mentioning it. The string handed to the factory is ignored: the menu takes no argument.
const SceneRegistry::Entry registro(
    MenuScene::nombreRegistro, [](const std::string&) { return MenuScene::scene(); },
    "the main menu: play, options, credits, shop, leaderboard, supernovas and the daily gift");

} // namespace

RefPtr<Scene> MenuScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<MenuScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

// The constructor cannot report failure, so building is split in two. When init fails, the RefPtr
// drops the half-built layer, and its destructor gives back whatever holds init had already taken.
RefPtr<MenuScene> MenuScene::create() {
    RefPtr<MenuScene> layer(new MenuScene());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

MenuScene::~MenuScene() {
    // A menu replaced before it ever entered never leaves the stage; its callbacks go with it all the same
    // (they are a member), and so must its holds.
    Director::releaseResourcesHeldBy(this);
}

// The order matters: the logo must exist before the buttons, whose orbit is centred on it, and the
// badge before `ventanas`, whose callback updates it. Returning false at any step makes create()
// give null.
bool MenuScene::init() {
    if (!Layer::init()) {
        return false;
    }
    // Decoded side by side: the menu shows all of them from its first frame. The gift window opens only
    // once a post has earned a gift: its pictures come in the background.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // Holds are booked under this menu, the same key that releaseResourcesHeldBy receives in
    // onExit and in the destructor.
    frames->holdSpriteFrames(SpriteFrameCache::sheetsNamed(hojas), this, texturas);
    frames->holdSpriteFramesLater(SpriteFrameCache::sheetsNamed(hojasRegalo), this);
    TextureCache* textures = TextureCache::getInstance();
    textures->holdImages(texturas, this);
    // The gift font's pages are requested ahead too, but without a holder, unlike the sheets and
    // textures above.
    for (const std::string& page : BMFontConfiguration::pageFilesOf({fuenteRegalo})) {
        textures->addImageLater(page);
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    Kestrova::Random::reseedFromClock();
    AudioEngine* audio = AudioEngine::getInstance();
    // Music that is already playing goes on undisturbed, so coming back to the menu does not
    // restart it.
    if (!audio->isBackgroundMusicPlaying()) {
        audio->playBackgroundMusic(musica, true);
    }

    RefPtr<Sprite> fondo = Fondo::crear("Universo1.png");
    addChild(fondo, zFondo);
    // The stars are optional: if the particles cannot be created, the menu simply opens without
    // them.
    if (RefPtr<ParticleSystem> estrellas = ParticleSystem::create(particulas)) {
        estrellas->setPosition(Kestrova::DesignRect::center());
        addChild(estrellas, zFondo);
    }

    if (!construirSocial()) {
        return false;
    }
    construirLogo();
    construirBotones();
    // The dimmer, the counters and the supernova window; the menu takes the store's completions itself.
    ventanas = VentanasTienda::crear(this, "", [this] { verificarNotificaciones(); });
    // Both are required. touchBegan, the leaving code and the report all use `ventanas` without
    // testing it.
    if (!ventanas || !construirVentanaRegalo()) {
        return false;
    }
    // Gives the badge its first count; until here its label holds no text.
    verificarNotificaciones();

    // Registered only once nothing else in init can fail, and after `ventanas` exists, since the
    // purchase handler uses it straight away.
    callbacks.add(host::HostChannel::kCompleteTransaction,
                  [this](const ValueMap* datos) { completeTransactionIAP(datos); });
    callbacks.add(completePostFacebookName, [this](const ValueMap*) { completePostFacebook(); });
    callbacks.add(completePostTwitterName, [this](const ValueMap*) { completePostTwitter(); });

    ScaleHelper::fitLayer(this);
    aparecenBotones();
    // Places the buttons on the orbit for elapsed = 0; construirBotones left them all stacked at
    // the screen's centre.
    colocarBotones();
    return true;
}

// The logo's position is the centre of everything that turns: both rings copy it here, and
// colocarBotones reads it on each frame.
void MenuScene::construirLogo() {
    logo = Sprite::createNamed("menu_Orvanta.png");
    logo->setName(nombreLogo);
    logo->setTouchable(true);
    logo->setPosition(ScaleHelper::visibleOutterboxCenter() + Vec2(0.0f, alturaLogo));
    addChild(logo, zLogo);
    logoRing = Sprite::createNamed("menu_OrvantaCirculo.png");
    logoRingSmall = Sprite::createNamed("menu_OrvantaCirculoChico.png");
    logoRing->setPosition(logo->getPosition());
    logoRingSmall->setPosition(logo->getPosition());
    // 360 degrees in 2 s is 180 degrees a second. As each repeat ends on a whole turn, the loop
    // shows no seam.
    logoRing->runAction(RepeatForever::create(RotateBy::create(periodoAnillos, 360.0f)));
    logoRingSmall->runAction(RepeatForever::create(RotateBy::create(periodoAnillos, -360.0f)));
    addChild(logoRing, zAnillos);
    addChild(logoRingSmall, zAnillos);
}

// Images, names, delays and destinations are parallel arrays indexed by Boton, so a new button
// needs an entry in each. The buttons start at scale 0 and opacity 0; aparecenBotones brings them
// in.
void MenuScene::construirBotones() {
    for (int i = 0; i < cantidadBotones; ++i) {
        RefPtr<Sprite> boton = Sprite::createNamed(kImagenesBotones[i]);
        boton->setName(nombresBotones[i]);
        boton->setTouchable(true);
        boton->setOpacity(0);
        boton->setScale(0.0f);
        boton->setPosition(ScaleHelper::visibleOutterboxCenter());
        addChild(boton, zBotones);
        botones[i] = boton;
    }
    Sprite* shop = botones[botonShop].get();
    const Size size = shop->getContentSize();
    badge = Sprite::createNamed("menu_Notificacion.png");
    // The badge is a child of the shop button, so it orbits and scales with it, and its position
    // is in the button's unscaled size: on a 200 by 100 button it sits at (170, 85).
    badge->setPosition(Vec2(posicionBadge * size.width, posicionBadge * size.height));
    badge->setScale(escalaPulsoAlta);
    shop->addChild(badge, 0, tagBadge);
    pulsar(badge.get());
    // The label may be missing, so each later use of it is guarded.
    badgeLabel = LabelBMFont::create("", VentanasTienda::fuente);
    if (badgeLabel) {
        const Size insignia = badge->getContentSize();
        badgeLabel->setPosition(Vec2(0.5f * insignia.width, 0.5f * insignia.height));
        badgeLabel->setScale(escalaBadgeLabel);
        badge->addChild(badgeLabel, 0, tagBadge);
    }
    respirar();
    construirEditor();
}

// One breath lasts 3 + 0.3 + 1 = 4.3 s. The first dip comes at 3 s, after play has finished
// appearing at 0.8 + 1 = 1.8 s, so the two scalings do not compete. It does not stop an earlier
// breath: callers must have cleared it.
void MenuScene::respirar() {
    RefPtr<Action> respiracion = RepeatForever::create(
        Sequence::create({DelayTime::create(esperaRespiracion),
                          EaseSineInOut::create(ScaleTo::create(duracionRespiracion, escalaRespiracion)),
                          EaseElasticOut::create(ScaleTo::create(duracionVuelta, escalaBoton))}));
    respiracion->setTag(tagRespiracion);
    botones[botonPlay]->runAction(respiracion);
}

// Stops the node's former pulse first, so calling it again restarts the pulse instead of stacking
// a second. The tag equals tagRespiracion, so using this on the play button would end its
// breathing.
void MenuScene::pulsar(Node* node) {
    node->stopActionByTag(tagPulso);
    RefPtr<Action> pulso = RepeatForever::create(
        Sequence::create({DelayTime::create(esperaPulso),
                          EaseSineInOut::create(ScaleTo::create(duracionPulsoBaja, escalaPulsoBaja)),
                          EaseElasticOut::create(ScaleTo::create(duracionPulsoAlta, escalaPulsoAlta))}));
    pulso->setTag(tagPulso);
    node->runAction(pulso);
}

// Opacity goes to full at once, and scale 0 keeps a button unseen until its delay ends. Shop is
// the last to finish, at 1.1 + 1 = 2.1 s.
void MenuScene::aparecenBotones() {
    for (int i = 0; i < cantidadBotones; ++i) {
        Sprite* boton = botones[i].get();
        boton->setOpacity(255);
        boton->setScale(0.0f);
        boton->runAction(
            Sequence::create({DelayTime::create(esperasAparicion[i]),
                              EaseElasticOut::create(ScaleTo::create(duracionAparicion, escalaBoton))}));
    }
}

// With a logo 200 wide and a play button 100 wide, the radius is 100 + 75 = 175. Content sizes
// ignore scale, so the bounces and the breathing never change the orbit.
float MenuScene::radioOrbita() const {
    return radioPorLogo * logo->getContentSize().width +
           radioPorPlay * botones[botonPlay]->getContentSize().width;
}

// Positions are computed from the total elapsed time rather than moved step by step, so no error
// builds up. At elapsed 0 play stands at angle 0, right of the logo, and options 72 degrees on; a
// full turn takes about 2π / 0.3 = 21 s.
void MenuScene::colocarBotones() {
    const float radio = radioOrbita();
    const Vec2 centro = logo->getPosition();
    const float theta = velocidadOrbita * elapsed;
    for (int i = 0; i < cantidadBotones; ++i) {
        const float phi = theta + kDosPi * static_cast<float>(i) / static_cast<float>(cantidadBotones);
        botones[i]->setPosition(centro + Vec2(std::cos(phi), std::sin(phi)) * radio);
    }
}

// Does not look at `leaving` or the open window, so the buttons keep orbiting beneath the dimmer
// and the windows.
void MenuScene::update(float dt) {
    elapsed += dt;
    colocarBotones();
    actualizarRegalos();
}

// Must run again whenever the coins may have changed. Three affordable packs show "3"; none hides
// both badge and number.
void MenuScene::verificarNotificaciones() {
    const int n = Economy::sharedEconomy()->getQuantityPurchasableProducts();
    const bool mostrar = n >= 1;
    badge->setVisible(mostrar);
    if (badgeLabel) {
        badgeLabel->setString(mostrar ? std::to_string(n) : "");
        badgeLabel->setVisible(mostrar);
    }
}

void MenuScene::viewLeaderboard() {
    host::HostChannel::shared().send(showScoresName);
}

// `escalaVuelta` must be the node's resting scale, since the node is left there: 0.7 for a button,
// 1 for the logo and its rings. The whole bounce takes 0.1 + 1 = 1.1 s.
void MenuScene::rebotar(Node* node, float escalaBaja, float escalaVuelta) {
    node->runAction(
        Sequence::create({EaseSineInOut::create(ScaleTo::create(duracionPulsado, escalaBaja)),
                          EaseElasticOut::create(ScaleTo::create(duracionVuelta, escalaVuelta))}));
}

// Returns false on every path, as nothing here needs the rest of the gesture. The first hit wins,
// and the logo is tested last, so a button overlapping it takes the tap.
bool MenuScene::touchBegan(Touch* touch) {
    if (getOpenWindow() != openNone || leaving) {
        return false;
    }
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    for (Boton boton : {botonPlay, botonOptions, botonCredits, botonShop}) {
        if (botones[boton]->boundingBox().containsPoint(p)) {
            elegir(boton);
            return false;
        }
    }
    // Kept apart from the other four because it leaves no screen: the host is asked to show the
    // scores, `leaving` stays false and the menu remains usable.
    if (botones[botonLeaderboard]->boundingBox().containsPoint(p)) {
        AudioEngine::getInstance()->playEffect(sonidoBoton);
        rebotar(botones[botonLeaderboard].get(), escalaPulsado, escalaBoton);
        viewLeaderboard();
        return false;
    }
    if (editorButton && editorButton->boundingBox().containsPoint(p)) {
        elegirEditor();
        return false;
    }
    if (logo->boundingBox().containsPoint(p)) {
        AudioEngine* audio = AudioEngine::getInstance();
        // Cuts off the previous tap's sound, so quick taps do not pile up voices.
        audio->stopEffect(logoSoundId);
        logoSoundId = audio->playEffect(sonidoLogo);
        for (Sprite* node : {logo.get(), logoRing.get(), logoRingSmall.get()}) {
            rebotar(node, escalaLogoPulsado, 1.0f);
        }
    }
    return false;
}

// The dimmer is fully black at 0.3 + 0.2 = 0.5 s, just ahead of the change at 0.55 s, so the
// switch happens under cover. `leaving` is set first, so a second tap cannot start another exit.
void MenuScene::elegir(Boton elegido) {
    leaving = true;
    AudioEngine::getInstance()->playEffect(sonidoBoton);
    LayerColor* dimmer = ventanas->getFondoNegro();
    // Lifted from its usual place behind the windows to above the whole menu; volverDeSalida
    // lowers it again.
    dimmer->setZOrder(zDimmerSalida);
    dimmer->runAction(Sequence::create({DelayTime::create(esperaDimmer), FadeIn::create(fundidoSalida)}));
    if (elegido == botonPlay) {
        // Otherwise the breathing could set play's scale at the same time as the press bounce
        // below.
        botones[botonPlay]->stopActionByTag(tagRespiracion);
    }
    for (int i = 0; i < cantidadBotones; ++i) {
        if (i != elegido) {
            botones[i]->runAction(FadeOut::create(fundidoSalida));
        }
    }
    // When shop is chosen its button stays visible, so the badge riding on it stays too.
    if (elegido != botonShop) {
        badge->runAction(FadeOut::create(fundidoSalida));
        if (badgeLabel) {
            badgeLabel->runAction(FadeOut::create(fundidoSalida));
        }
    }
    // The bounce needs 1.1 s, so the change of screen at 0.55 s normally cuts its return short.
    rebotar(botones[elegido].get(), escalaPulsado, escalaBoton);
    runAction(Sequence::create(
        {DelayTime::create(esperaTransicion), CallFunc::create([this, elegido] { transicion(elegido); })}));
}

// The language is read once, here: Spanish gets its own text, any other language the English one.
void MenuScene::construirEditor() {
    editorButton = EditorScene::botonDeTexto(
        nombreEditor, Device::getLanguage() == Device::kSpanish ? "Crear un nivel" : "Build a level",
        Size(anchoEditor, altoEditor));
    const Rect caja = ScaleHelper::visibleOutterBox();
    // The box is 240 wide, so its left edge goes 120 left of the visible area's middle to centre
    // it, 12 above the bottom.
    editorButton->setPosition(caja.getMidX() - 0.5f * anchoEditor, caja.getMinY() + margenEditor);
    addChild(editorButton, zBotones);
}

// Keeps the same timings as elegir, but fades no buttons: they stay until the dimmer covers them.
void MenuScene::elegirEditor() {
    leaving = true;
    AudioEngine::getInstance()->playEffect(sonidoBoton);
    LayerColor* dimmer = ventanas->getFondoNegro();
    dimmer->setZOrder(zDimmerSalida);
    dimmer->runAction(Sequence::create({DelayTime::create(esperaDimmer), FadeIn::create(fundidoSalida)}));
    runAction(Sequence::create({DelayTime::create(esperaTransicion), CallFunc::create([this] {
                                    if (!Salidas::ir(Salidas::abrir(Salidas::haciaEditor()),
                                                     duracionTransicion, Color3B::black())) {
                                        volverDeSalida();
                                    }
                                })}));
}

// Runs under the black dimmer. The leaderboard never comes here, since touchBegan handles it
// without leaving.
void MenuScene::transicion(Boton boton) {
    std::string destino = destinos[boton];
    if (boton == botonPlay) {
        // The galaxy selection opens with the first galaxy in front.
        LevelChoice::current.galaxy = 0;
        // Play takes its destination from Salidas rather than from its entry in `destinos`. The
        // galaxy is set before abrir is called, so the screen being opened finds it already
        // chosen.
        destino = Salidas::nombreGalaxias();
    }
    if (!Salidas::ir(Salidas::abrir({destino}), duracionTransicion, Color3B::black())) {
        volverDeSalida();
    }
}

// Undoes elegir and elegirEditor alike. Stopping all actions also ends the breathing, the pulse
// and any unfinished appearance, so scale and opacity are set by hand and the two loops started
// afresh.
void MenuScene::volverDeSalida() {
    LayerColor* dimmer = ventanas->getFondoNegro();
    dimmer->stopAllActions();
    dimmer->setOpacity(0);
    dimmer->setZOrder(VentanasTienda::zFondoNegro);
    for (const RefPtr<Sprite>& boton : botones) {
        boton->stopAllActions();
        boton->setOpacity(255);
        boton->setScale(escalaBoton);
    }
    badge->stopAllActions();
    badge->setOpacity(255);
    if (badgeLabel) {
        badgeLabel->stopAllActions();
        badgeLabel->setOpacity(255);
    }
    // The badge's scale needs no reset: the pulse scales to absolute values, so it recovers from
    // wherever it was stopped.
    pulsar(badge.get());
    respirar();
    // Last, so touches are accepted again only once the menu is whole.
    leaving = false;
}

void MenuScene::keyBackClicked() {
    // The back key quits from the menu even while a chosen button leads elsewhere: the game ends before
    // that change of scene would run.
    if (Director::getInstance()->isEnding()) {
        // A second press while the game is ending would otherwise close the analytics session
        // twice.
        return;
    }
    // Makes touchBegan ignore any tap that arrives before the game has ended.
    leaving = true;
    host::Analytics::endSession();
    Director::getInstance()->end();
}

void MenuScene::supernovasAdd() {
    ventanas->supernovasAdd();
}

void MenuScene::closeWindow() {
    ventanas->closeWindow();
}

// A purchase without a product identifier only skips the printed line; the data still goes to
// `ventanas`, which decides whether it counts.
void MenuScene::completeTransactionIAP(const ValueMap* datos) {
    if (std::optional<std::string> producto = host::StoreCompletion::productIdentifier(datos)) {
        std::fprintf(stderr, "Printing String : %s\n", producto->c_str());
    }
    if (ventanas->completeTransactionIAP(datos)) {
        // New coins may make more shot packs affordable, so the badge is counted again.
        verificarNotificaciones();
    }
}

void MenuScene::animacionAgregarCoins(int n) {
    // Up to the ceiling, never wrapped.
    Balance::addCoins(n);
    // The total is stored before the roll starts, so the gain does not depend on the animation
    // finishing.
    ventanas->rodarCoinsArriba();
}

void MenuScene::animacionAgregarSupernovas(int n) {
    Balance::addSupernovas(n);
    ventanas->rodarSupernovasArriba();
}

void MenuScene::onEnter() {
    Layer::onEnter();
    // Scheduled from the stage, so that a menu dropped before it ever entered is not kept alive by the
    // scheduler, with its host callbacks.
    scheduleUpdate();
    AudioEngine* audio = AudioEngine::getInstance();
    for (const std::string& sonido : sonidosPrecargados) {
        // Held under this menu like the pictures, so the same release in onExit covers them.
        audio->preloadEffect(sonido, this);
    }
}

// init took the callbacks and picture holds, and onEnter does not take them again, so a menu that
// has left the stage would come back without them.
void MenuScene::onExit() {
    callbacks.remove();
    unscheduleUpdate();
    Director::releaseResourcesHeldBy(this);
    Layer::onExit();
}

void MenuScene::describeForReport(ValueMap& report) const {
    report["openWindow"] = Value(getOpenWindow());
    report["leaving"] = Value(leaving);
    // Reads as empty text while there is no prize label.
    report["prize"] = Value(prizeLabel ? prizeLabel->getString() : std::string());
}

/*
 * Shows a logo and a loading bar while the session's textures load, then leaves for the next
 * screen. init builds the picture, reads whether this is a first run, preloads the sounds and
 * schedules a small frame counter that calls pedirTexturas. Each texture request answers through
 * loadingCallBack, which moves the bar; the last answer starts a short wait that ends in
 * irAEscena. There the volumes are settled and the first destination that opens is taken.
 * primeraVez is set once in init and picks the texture list, the sounds, the volumes and the
 * destinations, so it has to stay the same until the exit.
 */
#include "scenes/SplashScene.h"

#include "scenes/Fondo.h"

#include "data/SettingsKeys.h"
#include "data/Volumes.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "host/HostChannel.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/Salidas.h"

using namespace engine;
using Kestrova::ScaleHelper;

const std::vector<std::string> SplashScene::hojas = {"SplashScene/Splash"};
const std::vector<std::string> SplashScene::hojasSiguientes = {"SplashScene/SplashKestrova",
                                                               "Fondos/Universo1"};
// The number of entries is also the number of bar steps, 18 here, so adding a texture changes the
// bar without other edits.
const std::vector<std::string> SplashScene::texturasJugador = {"Levels/GameScene_Troyas.png",
                                                               "Levels/Tiritos.png",
                                                               "Levels/Planetas_FinalJuego.png",
                                                               "TutorialScene/TutorialScene.png",
                                                               "CoinsScene/CoinsScene.png",
                                                               "Levels/Bolitas.png",
                                                               "Levels/Tiritos2.png",
                                                               "Levels/Tiritos1.png",
                                                               "HUD/HUD_Completed.png",
                                                               "Levels/Bolitas_BolasOut.png",
                                                               "HUD/HUD_Pause.png",
                                                               "TutorialRecompensas/Tutorial_Recompensas.png",
                                                               "TutorialRecompensas/FuenteTutoriales.png",
                                                               "HUD/HUD_Game.png",
                                                               "MenuScene/Menu.png",
                                                               "Levels/LevelScene_Obstaculos.png",
                                                               "Levels/LevelScene_Nebulosa.png",
                                                               "WorldSelection/FuenteDificultad.png"};
// Compared with texturasJugador, this adds six pictures from the OrvantaScene and TransitionScene
// folders and leaves out the coins and menu ones: 18 - 2 + 6 gives 22 steps.
const std::vector<std::string> SplashScene::texturasPrimeraVez = {
    "Levels/GameScene_Troyas.png",
    "OrvantaScene/cortinanegra.png",
    "Levels/Tiritos.png",
    "Levels/Planetas_FinalJuego.png",
    "TutorialScene/TutorialScene.png",
    "Levels/Bolitas.png",
    "OrvantaScene/OrvantaScene_MateriaOscura.png",
    "Levels/Tiritos2.png",
    "TransitionScene/OrvantaLogo.png",
    "Levels/Tiritos1.png",
    "HUD/HUD_Completed.png",
    "Levels/Bolitas_BolasOut.png",
    "OrvantaScene/OrvantaScene.png",
    "HUD/HUD_Pause.png",
    "TutorialRecompensas/Tutorial_Recompensas.png",
    "TutorialRecompensas/FuenteTutoriales.png",
    "HUD/HUD_Game.png",
    "Levels/LevelScene_Obstaculos.png",
    "OrvantaScene/OrvantaScene_Cita.png",
    "Levels/LevelScene_Nebulosa.png",
    "WorldSelection/FuenteDificultad.png",
    "TransitionScene/TransitionScene.png"};
const std::vector<std::string> SplashScene::sonidosJugador = {
    "Sounds/pandero1.mp3", "Sounds/pandero2.mp3", "Sounds/pandero3.mp3", "Sounds/IngresarNivel.mp3"};
const std::vector<std::string> SplashScene::musicaPrimeraVez = {"Music/orvanta1.mp3", "Music/orvanta2.mp3"};
const std::vector<std::string> SplashScene::sonidosPrimeraVez = {
    "Sounds/AbsorcionSideral.mp3", "Sounds/ExplosionSideral.mp3", "Sounds/PauseReanudar.mp3"};

namespace {

// The string from the registry is ignored; whether it is a first run comes from the stored
// settings.
const SceneRegistry::Entry registro(
    SplashScene::nombreRegistro, [](const std::string&) { return SplashScene::scene(); },
    "the logo and loading bar every launch opens with, then the headphones notice");

} // namespace

RefPtr<Scene> SplashScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<SplashScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

RefPtr<SplashScene> SplashScene::create() {
    RefPtr<SplashScene> layer(new SplashScene());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool SplashScene::init() {
    if (!Layer::init()) {
        return false;
    }
    // The splash's own sheet is taken first and at once, because the background, logo and bar
    // below are all created from named frames.
    SpriteFrameCache::getInstance()->holdSpriteFrames(SpriteFrameCache::sheetsNamed(hojas), this);
    RefPtr<Sprite> fondo = Fondo::crear(fondoFrame);
    addChild(fondo, zFondo);

    // The logo and the bar below it, centred as a pair.
    RefPtr<Sprite> logo = Sprite::createNamed("LogoKestrova.png");
    RefPtr<Sprite> marco = Sprite::createNamed("OrvantaSplash_BarraLoading.png");
    const float alto = logo->getContentSize().height;
    const float barra = marco->getContentSize().height;
    // With the anchor at the top centre, the logo's position is its upper edge. For a logo 200
    // high and a bar 40 high, that edge is 120 above the centre, and the bar's middle is 200 + 40
    // lower, at -120. This leaves 20, half a bar's height, between the two.
    logo->setAnchorPoint(Vec2(0.5f, 1.0f));
    logo->setPosition(ScaleHelper::visibleOutterboxCenter() + Vec2(0.0f, 0.5f * (alto + barra)));
    addChild(logo, zLogo);
    marco->setPosition(logo->getPosition() + Vec2(0.0f, -alto - barra));
    addChild(marco, zBarra);
    progressBar = ProgressTimer::create(Sprite::createNamed("OrvantaSplash_BarraAzul.png"));
    // Without the bar there is nothing for loadingCallBack to advance, so init fails and scene
    // returns null.
    if (!progressBar) {
        return false;
    }
    progressBar->setType(ProgressTimer::Type::Bar);
    // A change rate of 1 across and 0 up makes just the width grow, and the midpoint at the left
    // edge makes it grow rightwards.
    progressBar->setBarChangeRate(Vec2(1.0f, 0.0f));
    progressBar->setMidpoint(Vec2(0.0f, 0.5f));
    progressBar->setPercentage(0.0f);
    progressBar->setPosition(marco->getPosition());
    addChild(progressBar, zBarra);

    // No result is taken here, so the loading goes on whatever the host does with the request.
    host::HostChannel::shared().send(signInName);

    UserDefault* store = UserDefault::getInstance();
    // The splash reads this flag but does not set it, so reaching the end of the loading does not
    // by itself turn the next launch into a returning one.
    primeraVez = !store->getBoolForKey(SettingsKeys::kIsPlayed);
    // These two hints come back once in every run of the game.
    store->setBoolForKey(SettingsKeys::kDontFallMostrado, false);
    store->setBoolForKey(SettingsKeys::kHePinchadoUnaGalaxia, false);
    store->flush();
    imagesLoaded = 0;

    const std::vector<std::string>& texturas = primeraVez ? texturasPrimeraVez : texturasJugador;
    // The total is fixed here, before any request is made. pedirTexturas picks its list again by
    // the same flag, and the two must agree: a larger total would leave the bar short and the
    // splash waiting, a smaller one would let it leave early.
    imagesToLoad = static_cast<int>(texturas.size());
    // Asked for once the splash's first frame is drawn, so that frame waits for nothing but its own
    // sheet and shares no CPU with the decodes.
    schedule(
        [this](float) {
            // The first call raises the count to 1 and does nothing; the second raises it to 2 and
            // goes on. The callback removes itself first, so the textures are requested a single
            // time.
            if (++framesVistos > 1) {
                unschedule(kPedirTexturas);
                pedirTexturas();
            }
        },
        kPedirTexturas);
    AudioEngine* audio = AudioEngine::getInstance();
    if (primeraVez) {
        for (const std::string& music : musicaPrimeraVez) {
            audio->preloadBackgroundMusic(music);
        }
    }
    for (const std::string& sound : primeraVez ? sonidosPrimeraVez : sonidosJugador) {
        audio->preloadEffect(sound);
    }
    ScaleHelper::fitLayer(this);
    return true;
}

void SplashScene::pedirTexturas() {
    // The notice's sheets fill in the background like the textures, well before the splash can leave, so
    // the notice's first frame waits for no decode.
    SpriteFrameCache::getInstance()->holdSpriteFramesLater(SpriteFrameCache::sheetsNamed(hojasSiguientes),
                                                           this);
    TextureCache* textures = TextureCache::getInstance();
    // Each request keeps the splash alive until it is answered.
    RefPtr<SplashScene> self(this);
    // Each lambda holds its own copy of `self`, so the last reference from here goes with the last
    // answered request.
    for (const std::string& texture : primeraVez ? texturasPrimeraVez : texturasJugador) {
        textures->addImageAsync(texture, [self](Texture2D* loaded) { self->loadingCallBack(loaded); });
    }
}

void SplashScene::loadingCallBack(Texture2D*) {
    // Calls beyond the total are dropped, which keeps the bar within its range and stops a second
    // exit from being queued.
    if (imagesLoaded >= imagesToLoad) {
        return;
    }
    ++imagesLoaded;
    // Both counts become floats before the division: 9 of 18 gives 0.5 and half a bar, where whole
    // numbers would give 0 until the last texture.
    progressBar->setPercentage(static_cast<float>(imagesLoaded) / static_cast<float>(imagesToLoad) *
                               ProgressTimer::kMaxPercentage);
    // The counts meet in one call, as the check above turns later ones away. The exit depends on
    // this call, so each texture list needs at least one entry.
    if (imagesLoaded == imagesToLoad) {
        runAction(
            Sequence::create({DelayTime::create(esperaFinal), CallFunc::create([this] { irAEscena(); })}));
    }
}

void SplashScene::irAEscena() {
    // The method is public and may be called besides the timed call; once saliendo is set, neither
    // the volumes nor the scene are touched again.
    if (saliendo) {
        return;
    }
    UserDefault* store = UserDefault::getInstance();
    AudioEngine* audio = AudioEngine::getInstance();
    if (primeraVez) {
        // A first run writes both volumes without looking at what is stored.
        store->setFloatForKey(SettingsKeys::kMusicVolume, volumenInicial);
        store->setFloatForKey(SettingsKeys::kSoundVolume, volumenInicial);
    } else {
        // A player who reached a level without ever passing a first run here (a level opened directly,
        // an install older than the splash) has no volumes stored: they get the first run's, not silence.
        for (const char* clave : {SettingsKeys::kMusicVolume, SettingsKeys::kSoundVolume}) {
            // The test is for a missing key, not for a zero, so a player who turned the sound down
            // to 0 keeps it that way.
            if (!store->hasKey(clave)) {
                store->setFloatForKey(clave, volumenInicial);
            }
        }
        // Applied after the loop, when both keys are sure to hold a value.
        audio->setBackgroundMusicVolume(Volumes::music());
        audio->setEffectsVolume(Volumes::effects());
    }
    store->flush();
    // The order is the order of preference. A first run tries the notice, the intro, then the
    // menu; a returning player goes from the notice straight to the menu.
    const std::vector<std::string> destinos =
        primeraVez ? std::vector<std::string>{siguiente, introSinAviso, menuSinAviso}
                   : std::vector<std::string>{siguiente, menuSinAviso};
    saliendo = Salidas::ir(Salidas::abrir(destinos), duracionTransicion, Color3B::black());
}

// Covers a splash that is dropped without ever entering the stage. While texture requests are
// unanswered, their references keep this from running.
SplashScene::~SplashScene() {
    Director::releaseResourcesHeldBy(this);
}

void SplashScene::onExit() {
    // The splash's own sheet goes; the notice's stay, as the notice holds them too; the textures loaded
    // here stay for the game.
    Director::releaseResourcesHeldBy(this);
    Layer::onExit();
}

// imagesLoaded never passes imagesToLoad, and the two being equal means that every request was
// answered, not that every texture could be read.
void SplashScene::describeForReport(ValueMap& report) const {
    report["imagesLoaded"] = Value(imagesLoaded);
    report["imagesToLoad"] = Value(imagesToLoad);
}

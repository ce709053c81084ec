/*
 * Drives the pause screen of a level. init builds the pictures, labels and buttons once and stops
 * the layer's clock; activar refills the score row, shows the layer and restarts the clock, after
 * which update advances tiempoPausa and places the ring and buttons from it. Button handlers look
 * up the parent GameplayScene and its CampoJuego on each press, while the toggles change the audio
 * volumes and store them. Leaving for the level selection is a delayed action tagged tagSalida:
 * while it exists resume and restart refuse to act, and transicionMenu then replaces the scene or
 * takes the departure back.
 */
#include "overlays/GameplayPauseLayer.h"

#include "data/Balance.h"
#include "data/Level.h"
#include "data/LevelChoice.h"
#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"
#include "gameplay/GameplayScene.h"
#include "host/HostChannel.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/CampoJuego.h"
#include "overlays/Salidas.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <numbers>

using namespace engine;
using Kestrova::ScaleHelper;

const std::string GameplayPauseLayer::sonidoReanudar = "Sounds/PauseReanudar.mp3";
const std::string GameplayPauseLayer::sonidoPandero = "Sounds/pandero1.mp3";
const std::string GameplayPauseLayer::mensajeInterstitial = "LoadInterstitial";
const std::string GameplayPauseLayer::lugarInterstitial = "Back to Menu from Pause";

namespace {

const char* const kFuentePuntaje = "HUD/ScoreWhiteFont.fnt";
const char* const kFuenteDificultad = "WorldSelection/FuenteDificultad.fnt";
const char* const kFuenteCoins = "CoinsScene/CoinsSceneFont.fnt";
const char* const kSoundOn = "HUD_Pause_SoundOn.png";
const char* const kSoundOff = "HUD_Pause_SoundOff.png";
const char* const kMusicOn = "HUD_Pause_MusicOn.png";
const char* const kMusicOff = "HUD_Pause_MusicOff.png";

// Easy is the default case, so a value outside the known difficulties also reads as easy.
const char* textoDificultad(int difficulty, bool spanish) {
    switch (difficulty) {
    case Level::kDifficultyNormal:
        return "Normal";
    case Level::kDifficultyHard:
        return spanish ? "Dificil" : "Hard";
    default:
        return spanish ? "Facil" : "Easy";
    }
}

// Galaxy and level count from zero and are shown from one, the level with at least two digits:
// galaxy 0, level 5 gives "1 - 06". Two ints of at most 11 characters, the separator and the
// terminator need 26 bytes, so 32 hold them.
std::string textoNivel(int galaxy, int level) {
    char text[32];
    std::snprintf(text, sizeof text, "%i - %02i", galaxy + 1, level + 1);
    return text;
}

} // namespace

RefPtr<GameplayPauseLayer> GameplayPauseLayer::create() {
    RefPtr<GameplayPauseLayer> layer(new GameplayPauseLayer());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool GameplayPauseLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const Size& win = Director::getInstance()->getWinSize();
    Vec2 centre(win.width * 0.5f, win.height * 0.5f);

    circulo = Sprite::createNamed("HUD_Pause_CirculoPause.png");
    circulo->setPosition(centre);
    addChild(circulo, zCirculo);
    // Half the ring's height, so the button centres travel along the edge of its picture: a ring
    // 240 high gives a radius of 120. colocarBotones needs this before the first update.
    radio = circulo->getContentSize().height * 0.5f;

    crearBotones();

    bool spanish = Device::getLanguage() == Device::kSpanish;
    pauseLogo = Sprite::createNamed(spanish ? "HUD_Pause_PausaTexto.png" : "HUD_Pause_PauseText.png");
    pauseLogo->setPosition(centre);
    addChild(pauseLogo, zLogo);

    // Fails when one of the fonts gives no label; create then returns null instead of a pause
    // without texts.
    if (!crearTextos()) {
        return false;
    }

    ScaleHelper::fitLayer(this);
    // Registered before the pause below, so that update stops and resumes together with the
    // actions.
    scheduleUpdate();
    // The orbit waits for activar(); until then the layer has never been shown.
    pauseSchedulerAndActions();
    return true;
}

void GameplayPauseLayer::crearBotones() {
    const Size& win = Director::getInstance()->getWinSize();
    Vec2 centre(win.width * 0.5f, win.height * 0.5f);

    botonReanudar = MenuItemSprite::create(Sprite::createNamed("HUD_Pause_Play.png"),
                                           Sprite::createNamed("HUD_Pause_PlayHold.png"),
                                           [this](MenuItem*) { opcionReanudar(); });
    botonLevelSelection = MenuItemSprite::create(Sprite::createNamed("HUD_Pause_LevelSelection.png"),
                                                 Sprite::createNamed("HUD_Pause_LevelSelectionHold.png"),
                                                 [this](MenuItem*) { opcionLevelSelection(); });
    // A toggle has no flag of its own: a volume above zero counts as on. The normal picture shows
    // the present state and the pressed one the state a press leads to, a pairing pintarToggle has
    // to keep.
    bool efectos = AudioEngine::getInstance()->getEffectsVolume() > 0.0f;
    bool musica = AudioEngine::getInstance()->getBackgroundMusicVolume() > 0.0f;
    botonMuteEffect = MenuItemSprite::create(Sprite::createNamed(efectos ? kSoundOn : kSoundOff),
                                             Sprite::createNamed(efectos ? kSoundOff : kSoundOn),
                                             [this](MenuItem*) { opcionToggleEffect(); });
    botonMuteMusic = MenuItemSprite::create(Sprite::createNamed(musica ? kMusicOn : kMusicOff),
                                            Sprite::createNamed(musica ? kMusicOff : kMusicOn),
                                            [this](MenuItem*) { opcionToggleMusic(); });
    botonReiniciar = MenuItemSprite::create(Sprite::createNamed("HUD_Pause_Restart.png"),
                                            Sprite::createNamed("HUD_Pause_RestartHold.png"),
                                            [this](MenuItem*) { opcionReiniciar(); });

    botonReanudar->setName(nombreReanudar);
    botonLevelSelection->setName(nombreLevelSelection);
    botonMuteEffect->setName(nombreEfectos);
    botonMuteMusic->setName(nombreMusica);
    botonReiniciar->setName(nombreReiniciar);
    RefPtr<Menu> menu =
        Menu::create({botonReanudar, botonLevelSelection, botonMuteEffect, botonMuteMusic, botonReiniciar});
    menu->setPosition(Vec2(0.0f, 0.0f));
    addChild(menu, zMenu);
    // The buttons wait in the centre until the first update spreads them over the ring.
    for (int k = 0; k < botones; ++k) {
        getBoton(k)->setPosition(centre);
    }

    // One beat lasts 1.0 + 0.3 + 1.0 = 2.3 seconds. It changes only the scale, so it does not
    // fight with colocarBotones, which sets only the position.
    botonReanudar->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(latidoEspera), EaseSineInOut::create(ScaleTo::create(latidoEncoger, latidoEscala)),
         EaseElasticOut::create(ScaleTo::create(latidoVolver, 1.0f))})));
}

bool GameplayPauseLayer::crearTextos() {
    bool spanish = Device::getLanguage() == Device::kSpanish;
    // Coins, difficulty and level are read once, when the layer is built; activar refreshes just
    // the score and the record.
    int coins = Balance::coins();

    difficultyLabel =
        LabelBMFont::create(textoDificultad(LevelChoice::current.difficulty, spanish), kFuenteDificultad);
    levelLabel = LabelBMFont::create(textoNivel(LevelChoice::current.galaxy, LevelChoice::current.level),
                                     kFuentePuntaje);
    coinsLabel = LabelBMFont::create(std::to_string(coins), kFuenteCoins);
    scoreLabel = LabelBMFont::create("0", kFuentePuntaje);
    highScoreLabel = LabelBMFont::create("0", kFuentePuntaje);
    // All five are tested before the first is used, since the layout below dereferences them
    // without further checks.
    if (!difficultyLabel || !levelLabel || !coinsLabel || !scoreLabel || !highScoreLabel) {
        return false;
    }

    difficultyLabel->setAnchorPoint(Vec2(1.0f, 1.0f));
    difficultyLabel->setPosition(ScaleHelper::visibleOutterboxRightTop() -
                                 Vec2(margenDerecho, margenDificultad));
    addChild(difficultyLabel, zTextos);
    levelLabel->setAnchorPoint(Vec2(1.0f, 1.0f));
    // Below the difficulty caption, not across it.
    levelLabel->setPosition(difficultyLabel->getPosition() -
                            Vec2(0.0f, difficultyLabel->getContentSize().height + margenNivel));
    addChild(levelLabel, zTextos);

    coinsLogo = Sprite::createNamed("HUD_Pause_CoinsLogo.png");
    coinsLogo->setAnchorPoint(Vec2(0.0f, 1.0f));
    float w = coinsLogo->getContentSize().width;
    // The width serves for both offsets, which keeps the two margins equal: a logo 200 wide sits
    // 20 in from the left and 20 down from the top.
    coinsLogo->setPosition(ScaleHelper::visibleOutterboxLeftTop() + Vec2(0.1f * w, -0.1f * w));
    coinsLogo->setScale(escalaCoins);
    addChild(coinsLogo, zTextos);
    const Size& logo = coinsLogo->getContentSize();
    // The label is a child of the logo, so this is in the logo's coordinates and the label shrinks
    // with escalaCoins too. Its left edge starts a quarter of the logo's width beyond the logo.
    coinsLabel->setPosition(Vec2(1.25f * logo.width, 0.5f * logo.height));
    coinsLabel->setAnchorPoint(Vec2(0.0f, 0.55f));
    coinsLogo->addChild(coinsLabel, 0, tagCoinsLabel);

    scoreSprite = Sprite::createNamed(spanish ? "HUD_Pause_Puntaje.png" : "HUD_Pause_GameScore.png");
    highScoreSprite = Sprite::createNamed(spanish ? "HUD_Pause_MejorPuntaje.png" : "HUD_Pause_Highscore.png");
    // The four parts of the score row share a top left anchor, which lets activar line them up
    // with one y and an x that runs on. They get no position here, because the row's width depends
    // on texts set later.
    for (Node* node : {static_cast<Node*>(scoreSprite.get()), static_cast<Node*>(scoreLabel.get()),
                       static_cast<Node*>(highScoreSprite.get()), static_cast<Node*>(highScoreLabel.get())}) {
        node->setAnchorPoint(Vec2(0.0f, 1.0f));
        addChild(RefPtr<Node>(node), zTextos);
    }
    return true;
}

// Every k from 0 to botones - 1 needs a case here: the loops over the buttons use the result
// without a null test. A new button means a new index, a new case and a higher count.
MenuItemSprite* GameplayPauseLayer::getBoton(int k) const {
    switch (k) {
    case botonIndiceReanudar:
        return botonReanudar.get();
    case botonIndiceLevelSelection:
        return botonLevelSelection.get();
    case botonIndiceEffect:
        return botonMuteEffect.get();
    case botonIndiceMusic:
        return botonMuteMusic.get();
    case botonIndiceReiniciar:
        return botonReiniciar.get();
    default:
        return nullptr;
    }
}

// Null while the layer has no GameplayScene as its direct parent; getCampo passes that null on.
GameplayScene* GameplayPauseLayer::getScene() const {
    return dynamic_cast<GameplayScene*>(getParent());
}

CampoJuego* GameplayPauseLayer::getCampo() const {
    GameplayScene* scene = getScene();
    return scene ? scene->getCampo() : nullptr;
}

// Without a play field the score reads 0. The record is looked up for the galaxy, level and
// difficulty in LevelChoice::current.
void GameplayPauseLayer::activar() {
    int score = 0;
    if (CampoJuego* layer = getCampo()) {
        score = layer->getScore();
    }
    int record = Level::sharedLevel()->getHighScore(LevelChoice::current.galaxy, LevelChoice::current.level,
                                                    LevelChoice::current.difficulty);
    // The texts come first, as the row below is measured from the label widths they produce.
    scoreLabel->setString(std::to_string(score));
    highScoreLabel->setString(std::to_string(record));

    float gap = separacionPuntajes * Kestrova::DesignRect::getWidth();
    float total = scoreSprite->getContentSize().width + scoreLabel->getContentSize().width + gap +
                  highScoreSprite->getContentSize().width + highScoreLabel->getContentSize().width;
    // Centred in the box the screen shows, wherever that box starts.
    Rect box = ScaleHelper::visibleOutterBox();
    // With a box from 0 to 640, a design width of 640 and parts 100, 40, 120 and 60 wide, the gap
    // is 32 and the total 352. The row starts at 144, its parts land at 144, 244, 316 and 436, and
    // it ends at 496, again 144 from the edge.
    float x = box.getMinX() + (box.size.width - total) * 0.5f;
    // The parts hang from their top edge, so one label height above the bottom puts the record's
    // lower edge on the bottom of the box.
    float y = box.getMinY() + highScoreLabel->getContentSize().height;
    scoreSprite->setPosition(Vec2(x, y));
    x += scoreSprite->getContentSize().width;
    scoreLabel->setPosition(Vec2(x, y));
    x += scoreLabel->getContentSize().width + gap;
    highScoreSprite->setPosition(Vec2(x, y));
    x += highScoreSprite->getContentSize().width;
    highScoreLabel->setPosition(Vec2(x, y));

    setVisible(true);
    resumeSchedulerAndActions();
}

// tiempoPausa keeps its value, so the next pause takes up the orbit where this one left it.
void GameplayPauseLayer::desactivar() {
    setVisible(false);
    pauseSchedulerAndActions();
}

void GameplayPauseLayer::update(float dt) {
    tiempoPausa += dt;
    colocarBotones();
}

// Works out each place from the total time instead of adding a step to the last place, so the ring
// and buttons cannot drift apart and calling it twice changes nothing.
void GameplayPauseLayer::colocarBotones() {
    const Size& win = Director::getInstance()->getWinSize();
    Vec2 centre(win.width * 0.5f, win.height * 0.5f);
    // setRotation takes degrees and turns the opposite way to the buttons' angle, hence the minus.
    // At 0 seconds the ring stands at -54 degrees; after 10 seconds, at -(3 + 0.942) radians,
    // about -226 degrees.
    circulo->setRotation((-velocidadOrbita * tiempoPausa - desfaseCirculo) * gradosPorRadian);
    // A full turn shared by five buttons: 72 degrees between neighbours.
    constexpr float paso = 2.0f * std::numbers::pi_v<float> / botones;
    for (int k = 0; k < botones; ++k) {
        // At time 0 and radius 100, button 0 sits at (100, 0) from the centre and button 1, at 72
        // degrees, near (31, 95). A whole round takes 2 pi / 0.3, about 21 seconds.
        float a = velocidadOrbita * tiempoPausa + static_cast<float>(k) * paso;
        getBoton(k)->setPosition(centre + Vec2(radio * std::cos(a), radio * std::sin(a)));
    }
}

// The tagged action is the state itself: it exists from the moment opcionLevelSelection starts it,
// so no separate flag has to be reset when it ends.
bool GameplayPauseLayer::saliendo() const {
    return getActionByTag(tagSalida) != nullptr;
}

void GameplayPauseLayer::opcionReanudar() {
    // Once the way to the level selection has begun, the level is being left: nothing else is taken.
    if (saliendo()) {
        return;
    }
    AudioEngine::getInstance()->playEffect(sonidoReanudar);
    if (CampoJuego* layer = getCampo()) {
        layer->onResume();
    }
}

void GameplayPauseLayer::opcionReiniciar() {
    if (saliendo()) {
        return;
    }
    AudioEngine::getInstance()->playEffect(sonidoReanudar);
    GameplayScene* scene = getScene();
    CampoJuego* layer = getCampo();
    // Scene and play field restart together or not at all, so one cannot begin a new attempt while
    // the other stays in the old one.
    if (!scene || !layer) {
        return;
    }
    scene->onRestart();
    layer->onRestart();
}

void GameplayPauseLayer::opcionLevelSelection() {
    GameplayScene* scene = getScene();
    CampoJuego* layer = getCampo();
    if (!scene || !layer || !scene->getCuadroNegro()) {
        return;
    }
    LayerColor* cover = scene->getCuadroNegro();
    // The cover starts darkening only on the next frame, so a leave already under way is looked for too:
    // two taps in one frame must not replace the scene twice.
    if (cover->getOpacity() != 0 || getActionByTag(tagSalida)) {
        return;
    }
    // Set as soon as the departure begins; transicionMenu clears it again if there is no screen to
    // go to.
    layer->setLimpiarMemoria(true);
    AudioEngine::getInstance()->playEffect(sonidoReanudar);
    // The cover takes 0.15 seconds to turn black and the switch waits 0.25, so the scene changes
    // about 0.1 seconds after the picture is fully dark.
    cover->runAction(FadeIn::create(fundidoCuadroNegro));
    RefPtr<Action> leave = Sequence::create(
        {DelayTime::create(esperaTransicion), CallFunc::create([this] { transicionMenu(); })});
    // Tagged before it runs, so a second tap in the same frame already finds it. The wait uses
    // this layer's clock, which desactivar would stop halfway.
    leave->setTag(tagSalida);
    runAction(leave);
}

void GameplayPauseLayer::transicionMenu() {
    // The next scene is obtained before the music stops or anything is replaced, while the
    // departure can still be undone.
    RefPtr<Scene> next = Salidas::niveles();
    if (!next) {
        // Nothing to go to: lift the cover again so the pause stays usable.
        std::cerr << "orvanta: no screen to leave the level for; staying in the pause\n";
        if (GameplayScene* scene = getScene()) {
            scene->getCuadroNegro()->runAction(FadeTo::create(fundidoCuadroNegro, 0));
        }
        if (CampoJuego* layer = getCampo()) {
            layer->setLimpiarMemoria(false);
        }
        return;
    }
    AudioEngine::getInstance()->stopBackgroundMusic(true);
    Salidas::ir(next, duracionTransicion);
    // The host hears only of a departure that takes place; the path that stays in the pause
    // returns earlier.
    host::HostChannel::shared().send(mensajeInterstitial, {{"location", lugarInterstitial}});
}

// Both pictures are replaced on each change, because the pressed one must show the opposite of the
// new state.
void GameplayPauseLayer::pintarToggle(MenuItemSprite* boton, bool encendido, const char* on,
                                      const char* off) {
    boton->setNormalImage(Sprite::createNamed(encendido ? on : off));
    boton->setSelectedImage(Sprite::createNamed(encendido ? off : on));
}

// The volume is either silenced or set to full, so a level in between is not remembered: 0.4 goes
// to 0 and comes back as 1.
void GameplayPauseLayer::opcionToggleEffect() {
    AudioEngine* audio = AudioEngine::getInstance();
    if (audio->getEffectsVolume() > 0.0f) {
        audio->setEffectsVolume(0.0f);
        pintarToggle(botonMuteEffect.get(), false, kSoundOn, kSoundOff);
    } else {
        audio->setEffectsVolume(1.0f);
        pintarToggle(botonMuteEffect.get(), true, kSoundOn, kSoundOff);
        // Played after the volume is raised, or it would be silent; turning the effects off makes
        // no sound.
        audio->playEffect(sonidoPandero);
    }
    UserDefault* store = UserDefault::getInstance();
    // The stored value is read back from the audio engine, so the setting matches the volume in
    // force.
    store->setFloatForKey(SettingsKeys::kSoundVolume, audio->getEffectsVolume());
    store->flush();
}

void GameplayPauseLayer::opcionToggleMusic() {
    AudioEngine* audio = AudioEngine::getInstance();
    // Decided before the volume changes, since it picks both the new volume and the picture. Zero
    // counts as off, the same limit crearBotones uses.
    bool restore = audio->getBackgroundMusicVolume() <= 0.0f;
    audio->setBackgroundMusicVolume(restore ? 1.0f : 0.0f);
    pintarToggle(botonMuteMusic.get(), restore, kMusicOn, kMusicOff);
    UserDefault* store = UserDefault::getInstance();
    store->setFloatForKey(SettingsKeys::kMusicVolume, audio->getBackgroundMusicVolume());
    store->flush();
}

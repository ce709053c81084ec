/*
 * Runs the play field: it builds one level from the catalogue as nodes and Box2D bodies, steps
 * them, and hands the screen to the overlays. The constructor makes the world and takes hold of
 * the pictures before init builds the level from the static _galaxy, _level and _difficulty, so
 * these must be set first. Entering the scene starts an attempt through onRestart and onStart,
 * which reset the same elements rather than build them again. update then drives play until
 * juegoTerminado is set and the ball is back. Overlays pause this layer's whole subtree, and
 * resuming or restarting wakes it again.
 */
#include "gameplay/GameplayLayer.h"

#include "data/Level.h"
#include "data/SettingsKeys.h"
#include "engine/2d/AnimationCache.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "gameplay/AsentamientoRapido.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/TutorialLanzamiento.h"
#include "gameplay/TutorialLanzamientoFondo.h"
#include "gameplay/TutorialMensaje.h"
#include "gameplay/elements/AgujeroGusano.h"
#include "gameplay/elements/AgujeroNegro.h"
#include "gameplay/elements/Asteroide.h"
#include "gameplay/elements/Bolita.h"
#include "gameplay/elements/BolitaOscura.h"
#include "gameplay/elements/Bolon.h"
#include "gameplay/elements/BolonOscuro.h"
#include "gameplay/elements/Nebulosa.h"
#include "gameplay/elements/Tirito.h"
#include "gameplay/elements/Troya.h"
#include "kestrova/DesignRect.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/GameplayFinishLayer.h"
#include "overlays/GameplayHUDLayer.h"
#include "overlays/GameplayMessage.h"
#include "overlays/GameplayPauseLayer.h"
#include "overlays/GameplayShopLayer.h"
#include "overlays/Salidas.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace engine;

const std::string GameplayLayer::sonidoPausa = "Sounds/Pause.mp3";
const std::string GameplayLayer::sonidoMensaje = "Sounds/PuntajeGanado5.mp3";
const std::string GameplayLayer::sonidoPerdido = "Sounds/PuntajePerdido.mp3";
const std::string GameplayLayer::sonidoYouLose = "Sounds/YouLose.mp3";
const std::string GameplayLayer::sonidoAbsorcionTroya = "Sounds/AbsorcionTroya.mp3";
const std::string GameplayLayer::sonidoSupernova = "Sounds/ExplosionSideral.mp3";
const std::string GameplayLayer::sonidoChoqueBolita = "Sounds/ChoqueBolita.mp3";

namespace {

// The sheets play shows from its first frame, decoded side by side while the level is built.
const char* const kHojas[] = {"HUD/HUD_Game", "Levels/Bolitas", "Levels/LevelScene_Obstaculos",
                              "TutorialScene/TutorialScene"};
// Shown from the first frame only in a level with nebulae, and with rings; otherwise decoded after it.
const char* const kHojaNebulosa = "Levels/LevelScene_Nebulosa";
const char* const kHojaTroyas = "Levels/GameScene_Troyas";
// A marble's burst, never shown before the first shot has hit one.
const char* const kHojaBolitasFuera = "Levels/Bolitas_BolasOut";
// The ball's sheets, two kinds of ball each (Tirito::tipos in order). The first also holds the ball's
// appearing, shown from the first frame whichever ball it is; of the others only the chosen ball's is, so
// the rest, and the shop's pictures of every ball, arrive in the background before the shop can be opened
// to change it.
const char* const kHojasTiritos[] = {"Levels/Tiritos", "Levels/Tiritos1", "Levels/Tiritos2"};
constexpr int kTiritosPorHoja = 2;
// Keeps the division by kTiritosPorHoja inside the table: three sheets of two cover choices 0 to
// 5, so a new kind of ball without room on a sheet stops the build.
static_assert(std::size(kHojasTiritos) * kTiritosPorHoja == Tirito::tiposTirito);
const char* const kHojaTiendaTiritos = "ShopScene/CharacterTirito";
// The overlays' sheets (tally, pause, shop, messages): their frames are there when the overlays are built
// with the level, their pictures arrive in the background before anyone can open one.
const char* const kHojasOverlays[] = {
    "HUD/HUD_Completed",   "HUD/HUD_Pause",         "Levels/Planetas_FinalJuego",
    "ShopScene/ShopScene", "CoinsScene/CoinsScene", "TutorialRecompensas/Tutorial_Recompensas"};

// What play holds beyond its sheets, so that leaving it for the menus frees what nobody else uses: the
// fonts of the play field, decoded with its sheets, and the shop's, which come in the background.
const char* const kTexturas[] = {"HUD/ScoreRedFont.png", "HUD/ScoreWhiteFont.png", "Levels/OrvantaHits.png",
                                 "HUD/OrvantaNumbers.png"};
// Held under the layer like the sheets, but asked for in the background, since the shop is not up
// in the first frame.
const char* const kTexturasOverlays[] = {"ShopScene/ShopFontMoney.png", "ShopScene/ShopFont.png"};
// Fonts of the overlays that other screens use too: asked for in the background, held by nobody here.
const char* const kFuentesOverlays[] = {"CoinsScene/CoinsSceneFont.png",
                                        "WorldSelection/FuenteDificultad.png",
                                        "TutorialRecompensas/FuenteTutoriales.png"};
// The animations with fixed names; those that carry a ball's number are put together in init.
const char* const kAnimaciones[] = {"TiritoRestart", "TiritoDisappear", "PlayNode_BolitaOut",
                                    "PlayNode_BolonesOut"};
// Preloaded in onEnter with the layer as holder. A sound left out of this list may have to be read
// from disk in the middle of a shot.
const char* const kSonidos[] = {"Sounds/ChoqueBolita.mp3",
                                "Sounds/ChoqueBolitaOscura.mp3",
                                "Sounds/ChoqueBolon.mp3",
                                "Sounds/ChoqueBolonOscuro.mp3",
                                "Sounds/ChoqueAsteroideChico.mp3",
                                "Sounds/ChoqueAsteroideGrande.mp3",
                                "Sounds/AbsorcionTroya.mp3",
                                "Sounds/PuntajePerdido.mp3",
                                "Sounds/PuntajeGanado1.mp3",
                                "Sounds/PuntajeGanado2.mp3",
                                "Sounds/PuntajeGanado3.mp3",
                                "Sounds/PuntajeGanado4.mp3",
                                "Sounds/PuntajeGanado5.mp3",
                                "Sounds/Pause.mp3",
                                "Sounds/AgujeroNegroDesaparece.mp3",
                                "Sounds/AgujeroNegroSuccion.mp3",
                                "Sounds/CargaEnergia.mp3",
                                "Sounds/DisparoNormal.mp3",
                                "Sounds/DisparoPerfecto.mp3",
                                "Sounds/LanzandoTirito.mp3",
                                "Sounds/ApareceTirito.mp3",
                                "Sounds/Portal.mp3",
                                "Sounds/SiguienteNivel.mp3",
                                "Sounds/SumandoPuntaje.mp3",
                                "Sounds/PuntajeBolitaA.mp3",
                                "Sounds/PuntajeBolitaB.mp3",
                                "Sounds/PuntajeBolitaC.mp3",
                                "Sounds/PauseReanudar.mp3",
                                "Sounds/YouLose.mp3",
                                "Sounds/ExplosionSideral.mp3"};

// The launch settings that depend on the difficulty; construirNivel copies them into the layer's
// fields.
struct Dificultad {
    float amplitud;
    float frecuencia;
    float factor;
};

// Amplitude, frequency and score factor grow from 0 to 2: difficulty 1 gives 15, 9 and the normal
// factor. A value out of that range plays with no amplitude and the easy factor, but with
// frequency 10 instead of 8.
Dificultad dificultad(int d) {
    switch (d) {
    case 0:
        return {0.0f, 8.0f, Level::_factorEasy};
    case 1:
        return {15.0f, 9.0f, Level::_factorNormal};
    case 2:
        return {30.0f, 12.0f, Level::_factorHard};
    default:
        return {0.0f, 10.0f, Level::_factorEasy};
    }
}

// The current level's sheets beyond kHojas: to `hojas` those its first frame shows, to `hojasDespues`
// those that may come in the background.
void hojasDelNivel(std::vector<std::string>& hojas, std::vector<std::string>& hojasDespues) {
    const int elegido = UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kTiritoSeleccionado);
    // A stored choice out of range falls back to the first ball, as Tirito::create does.
    const int hojaElegida = elegido >= 0 && elegido < Tirito::tiposTirito ? elegido / kTiritosPorHoja : 0;
    // Sheet 0 is wanted at once whatever the choice. With ball 3 chosen, 3 / 2 gives sheet 1, so
    // sheets 0 and 1 go to the first frame and sheet 2 waits; with ball 0 or 1, sheets 1 and 2
    // both wait.
    for (int i = 0; i < static_cast<int>(std::size(kHojasTiritos)); ++i) {
        (i == 0 || i == hojaElegida ? hojas : hojasDespues).push_back(kHojasTiritos[i]);
    }
    hojasDespues.push_back(kHojaTiendaTiritos);
    // Reads the static level selection, so both callers must run after it has been set to the
    // level about to be played.
    const LevelDefinition& nivel =
        Level::sharedLevel()->getDefinition(GameplayLayer::_galaxy, GameplayLayer::_level);
    // The definition has a flag for rings but none for nebulae, so the fixed elements are searched
    // for one.
    const bool nebulosas =
        std::any_of(nivel.estaticos.begin(), nivel.estaticos.end(), [](const LevelDefinition::Element& e) {
            return e.type == LevelDefinition::ElementType::Nebula;
        });
    (nebulosas ? hojas : hojasDespues).push_back(kHojaNebulosa);
    (nivel.hasTroyas ? hojas : hojasDespues).push_back(kHojaTroyas);
    hojasDespues.push_back(kHojaBolitasFuera);
}

} // namespace

// Lets a caller hold the first frame's pictures under its own `holder` before the layer exists.
// The list must match the one the constructor holds, plus the background's sheet; both get the
// level's part from hojasDelNivel so that they cannot drift apart.
void GameplayLayer::cargarPrimerCuadro(const std::string& hojaFondo, const void* holder) {
    std::vector<std::string> hojas = {hojaFondo};
    hojas.insert(hojas.end(), std::begin(kHojas), std::end(kHojas));
    std::vector<std::string> hojasDespues;
    // What lands in hojasDespues is dropped here: the constructor asks for those sheets in the
    // background.
    hojasDelNivel(hojas, hojasDespues);
    const std::vector<std::string> texturas(std::begin(kTexturas), std::end(kTexturas));
    SpriteFrameCache::getInstance()->holdSpriteFrames(SpriteFrameCache::sheetsNamed(hojas), holder, texturas);
    TextureCache::getInstance()->holdImages(texturas, holder);
}

// Null when init fails, which happens when the base layer or the ball cannot be made; the RefPtr
// then destroys the half-built layer.
RefPtr<GameplayLayer> GameplayLayer::create() {
    RefPtr<GameplayLayer> layer(new GameplayLayer());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

// The world and the sprite frames must be ready before init, because the elements it builds take
// bodies from the one and pictures from the other. Everything held here uses `this` as holder, the
// same key liberarMemoria releases.
GameplayLayer::GameplayLayer() {
    caidasAgujeroNegro = 0;
    tiempoTotal = 0.0f;
    lanzamientos = 0;
    limpiarMemoria = false;
    lanzamientoHecho = false;

    // No gravity: bodies are pulled only by the black holes.
    world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    world->SetAllowSleeping(true);
    // Continuous collision keeps a fast body from passing through a static one between two steps.
    world->SetContinuousPhysics(true);
    // The world keeps only a raw pointer to its listener. The layer owns the world, so the pointer
    // stays valid as long as the world can step.
    world->SetContactListener(this);

    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    const std::vector<std::string> texturas(std::begin(kTexturas), std::end(kTexturas));
    std::vector<std::string> hojas(std::begin(kHojas), std::end(kHojas));
    std::vector<std::string> hojasDespues(std::begin(kHojasOverlays), std::end(kHojasOverlays));
    // Adds the sheets that depend on the level and the chosen ball to both lists, after the fixed
    // ones.
    hojasDelNivel(hojas, hojasDespues);
    frames->holdSpriteFrames(SpriteFrameCache::sheetsNamed(hojas), this, texturas);
    frames->holdSpriteFramesLater(SpriteFrameCache::sheetsNamed(hojasDespues), this);
    TextureCache* textures = TextureCache::getInstance();
    textures->holdImages(texturas, this);
    for (const char* texture : kTexturasOverlays) {
        textures->holdImageLater(texture, this);
    }
    for (const char* texture : kFuentesOverlays) {
        textures->addImageLater(texture);
    }

    // Drawn even when music is already playing, so the number of random draws does not depend on
    // the sound.
    const int tema = Kestrova::Random::drawBelow(2);
    AudioEngine* audio = AudioEngine::getInstance();
    // Music that is already playing goes on without a break when another play field is built; a
    // theme starts only in silence.
    if (!audio->isBackgroundMusicPlaying()) {
        audio->stopBackgroundMusic(true);
        audio->playBackgroundMusic(tema == 0 ? "Music/MusicaInGame1.mp3" : "Music/MusicaInGame2.mp3", true);
    }
    juegoTerminado = false;
}

GameplayLayer::~GameplayLayer() {
    // The elements outlive the world only as pictures: drop their lists first, then the world and its bodies.
    bolitas.clear();
    asteroides.clear();
    agujerosNegros.clear();
    agujerosGusano.clear();
    troyas.clear();
    nebulosas.clear();
    objetos.clear();
    world.reset();
    // onExit releases only when limpiarMemoria is set; this covers the layers that left with it
    // unset.
    liberarMemoria();
}

// The ball is the one element that play cannot do without: if it is missing, init fails. Other
// elements that cannot be created are just left out, and a null asentamiento is checked for
// wherever it is used.
bool GameplayLayer::init() {
    bool ok = Layer::init();
    if (ok) {
        construirNivel(_galaxy, _level);
        ok = tirito != nullptr;
        asentamiento = AsentamientoRapido::create(this);
        if (asentamiento) {
            addChild(asentamiento, AsentamientoRapido::zPrisa);
        }
        // Made by the elements as they are built; held here so they last while play shows them.
        AnimationCache* animations = AnimationCache::getInstance();
        // Covers each kind of ball, from Tirito0Idle to Tirito5Shoot, and not just the chosen one,
        // because the shop can change the ball during play.
        for (int i = 0; i < Tirito::tiposTirito; ++i) {
            animations->holdAnimation("Tirito" + std::to_string(i) + "Idle", this);
            animations->holdAnimation("Tirito" + std::to_string(i) + "Shoot", this);
        }
        for (const char* name : kAnimaciones) {
            animations->holdAnimation(name, this);
        }
    }
    Kestrova::ScaleHelper::fitLayer(this);
    return ok;
}

// Called once, from init; later attempts reuse these nodes through reiniciar. Each element goes
// into the tree, which draws it, and into the list of its kind, which the rules and the resets
// walk. Holes sit at z-order -1, behind marbles and rocks at 0, while the ball and the nebulae are
// at 1.
void GameplayLayer::construirNivel(int g, int l) {
    int d = _difficulty;
    setTouchEnabled(true);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setKeypadEnabled(true);

    const Level* catalogue = Level::sharedLevel();
    const LevelDefinition& level = catalogue->getDefinition(g, l);

    tirito = Tirito::create(catalogue->getTirito(g, l),
                            UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kTiritoSeleccionado));
    // Leaves before scheduleUpdate, so update, which uses the ball without a check, is not
    // scheduled for a layer without one.
    if (!tirito) {
        return;
    }
    tirito->setPhysics(world.get());
    addChild(tirito, 1);

    if (level.hasTroyas) {
        for (const LevelDefinition::Ring& def : level.troyas) {
            if (RefPtr<Troya> ring = Troya::create(def.persistent, def.scale)) {
                // The position goes to the ring's sprite, not to the ring's own node; code that
                // looks for the ring must ask the sprite.
                ring->getSprite()->setPosition(def.position);
                addChild(ring);
                troyas.push_back(ring);
            }
        }
    }

    // The four marble kinds share the list `bolitas`, so onStart and the report treat them alike
    // through BolitaAbstracta. Only rocks, black holes and wormholes also go into `objetos`.
    for (const LevelDefinition::Element& def : level.estaticos) {
        using Type = LevelDefinition::ElementType;
        switch (def.type) {
        case Type::Marble:
            if (RefPtr<Bolita> marble = Bolita::create(def.position, def.color)) {
                marble->setPhysics(world.get());
                addChild(marble);
                bolitas.push_back(marble);
            }
            break;
        case Type::BigMarble:
            if (RefPtr<Bolon> marble = Bolon::create(this, def.position, def.color)) {
                addChild(marble);
                marble->setPhysics(world.get());
                bolitas.push_back(marble);
            }
            break;
        case Type::BlackMarble:
            if (RefPtr<BolitaOscura> marble = BolitaOscura::create(def.position, def.color)) {
                addChild(marble);
                marble->setPhysics(world.get());
                bolitas.push_back(marble);
            }
            break;
        case Type::BigBlackMarble:
            if (RefPtr<BolonOscuro> marble = BolonOscuro::create(this, def.position, def.color)) {
                addChild(marble);
                marble->setPhysics(world.get());
                bolitas.push_back(marble);
            }
            break;
        case Type::Asteroid:
            if (RefPtr<Asteroide> rock = Asteroide::create(this, def.position, def.size)) {
                addChild(rock);
                asteroides.push_back(rock);
                objetos.push_back(rock);
            }
            break;
        case Type::Nebula:
            if (RefPtr<Nebulosa> nebula = Nebulosa::create(def.position, def.scale)) {
                addChild(nebula, 1);
                nebulosas.push_back(nebula);
            }
            break;
        case Type::BlackHole:
            if (RefPtr<AgujeroNegro> hole = AgujeroNegro::create(def.position, def.masive)) {
                addChild(hole, -1);
                agujerosNegros.push_back(hole);
                objetos.push_back(hole);
            }
            break;
        case Type::Wormhole:
            if (RefPtr<AgujeroGusano> hole = AgujeroGusano::create(def.position, def.exit)) {
                addChild(hole, -1);
                agujerosGusano.push_back(hole);
                objetos.push_back(hole);
            }
            break;
        }
    }

    // Rocks that follow a path differ only in the extra arguments at creation; from here on they
    // share the lists of the still ones.
    for (const LevelDefinition::PathAsteroid& def : level.dinamicos) {
        if (RefPtr<Asteroide> rock = Asteroide::create(this, def.position, def.size, def.radioX, def.radioY,
                                                       def.rotation, def.velocidadAngular, def.periodo)) {
            addChild(rock);
            asteroides.push_back(rock);
            objetos.push_back(rock);
        }
    }

    crearTutoriales(g, l, d);
    UserDefault* store = UserDefault::getInstance();
    if (l == 0 && g == 0 && d == 0) {
        // A played game always has its first level open, however play was reached (the first-run
        // transition unlocks it too): the next start must not show only padlocks.
        Level* progreso = Level::sharedLevel();
        // std::max only ever raises the stored progress: 0 becomes 1, while a player who has
        // opened 7 levels keeps 7 when replaying the first.
        progreso->setNivelesDesbloqueados(0, 0, std::max(progreso->getNivelesDesbloqueados(0, 0), 1));
        store->setBoolForKey(SettingsKeys::kIsPlayed, true);
        store->flush();
    }
    // The sixth level of the first galaxy, at any difficulty. The flag is read only while the
    // level is built, so a restart does not queue the message again. The delay is an action of
    // this layer, so a pause within that second holds the message back as well.
    if (l == 5 && g == 0 && !store->getBoolForKey(SettingsKeys::heMostradoElMensaje(0))) {
        runAction(
            Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { mostrarMensaje(); })}));
    }

    Dificultad params = dificultad(d);
    amplitudLanzamiento = params.amplitud;
    // The upper limit is the same for all difficulties; only the starting amplitude differs.
    amplitudLanzamientoMaximo = amplitudLanzamientoMaximoDefecto;
    frecuenciaLanzamiento = params.frecuencia;
    factorDificultad = params.factor;

    scheduleUpdate();
}

// Only changes which ball the layer works with: the node is not added to the tree, nor is the old
// one removed.
void GameplayLayer::setTirito(Tirito* value) {
    tirito = value;
}

// May stay null: onStart checks before it resets the tally.
void GameplayLayer::setFinish(GameplayFinishLayer* value) {
    finish = value;
}

// Replaces the list and nothing else. Nodes are neither added to nor taken from the tree, so the
// caller must keep the two in step; the same goes for the list setters below.
void GameplayLayer::setBolitas(const std::vector<RefPtr<BolitaAbstracta>>& value) {
    bolitas = value;
}

// `objetos` is not rebuilt here, nor in the setters for wormholes and asteroids, so it goes on
// holding the elements it was given when the level was built.
void GameplayLayer::setAgujerosNegros(const std::vector<RefPtr<AgujeroNegro>>& value) {
    agujerosNegros = value;
}

void GameplayLayer::setAgujerosGusano(const std::vector<RefPtr<AgujeroGusano>>& value) {
    agujerosGusano = value;
}

void GameplayLayer::setAsteroides(const std::vector<RefPtr<Asteroide>>& value) {
    asteroides = value;
}

void GameplayLayer::setNebulosas(const std::vector<RefPtr<Nebulosa>>& value) {
    nebulosas = value;
}

void GameplayLayer::setTroyas(const std::vector<RefPtr<Troya>>& value) {
    troyas = value;
}

// Null unless the direct parent is a GameplayScene, as before the layer is added to one; callers
// check for that.
GameplayScene* GameplayLayer::getScene() const {
    return dynamic_cast<GameplayScene*>(getParent());
}

// Without a scene the heads-up display is assumed, so the checks in update and keyBackClicked
// behave as in plain play.
unsigned GameplayLayer::overlayActual() const {
    GameplayScene* scene = getScene();
    return scene ? scene->currentLayer() : overlayHud;
}

// Entering always begins a fresh attempt, since onRestart resets the elements, wakes the subtree
// and brings up the heads-up display.
void GameplayLayer::onEnter() {
    Layer::onEnter();
    onRestart();
    AudioEngine* audio = AudioEngine::getInstance();
    audio->preloadEffect(sonidoChoqueBolita, this);
    // The rest of play's sounds too, so that nothing is read from disk in the middle of a shot.
    for (const char* sound : kSonidos) {
        // One side is a std::string, so this compares the text and not the pointers, and the sound
        // already loaded above is skipped.
        if (sound != sonidoChoqueBolita) {
            audio->preloadEffect(sound, this);
        }
    }
    audio->preloadEffect(Tirito::sonidoVictoria, this);
}

// With limpiarMemoria unset, as the constructor leaves it, the holds outlast the exit and the
// destructor releases them.
void GameplayLayer::onExit() {
    if (limpiarMemoria) {
        liberarMemoria();
    }
    Layer::onExit();
}

void GameplayLayer::liberarMemoria() {
    // Whatever the next screen holds of the same stays; the rest goes.
    Director::releaseResourcesHeldBy(this);
}

// Puts the counters and the elements back to the start of an attempt without rebuilding anything.
// It does not resume paused nodes or change the overlay; onRestart does that around it.
void GameplayLayer::onStart() {
    int g = _galaxy, l = _level, d = _difficulty;
    lanzamientoHecho = false;
    tiempoTotal = 0.0f;
    caidasAgujeroNegro = 0;
    lanzamientos = 0;
    score = 0;
    // Starts one above the catalogue's number of shots for this level and difficulty: 5 there
    // gives 6 here.
    scoreLaunches = Level::sharedLevel()->getShoots(g, l, d) + 1;
    scoreMarblesCombo = 0;

    activarObjetos();

    // The marbles are moved while none of them can collide.
    world->ClearForces();
    // Disabling a body destroys its contacts, and Box2D reports the end of those that were
    // touching to this layer. SetEnabled is not allowed while the world is stepping, so an attempt
    // must not be restarted from inside a contact callback.
    for (const RefPtr<BolitaAbstracta>& marble : bolitas) {
        marble->getBody()->SetEnabled(false);
    }
    // The passes are kept apart on purpose. In a single loop, a marble already back in place and
    // enabled could overlap one still lying where the last attempt left it.
    for (const RefPtr<BolitaAbstracta>& marble : bolitas) {
        marble->reiniciar();
    }
    // Drops any force applied while the marbles were being put back, so the first step starts from
    // rest as far as forces go.
    world->ClearForces();
    for (const RefPtr<BolitaAbstracta>& marble : bolitas) {
        marble->getBody()->SetEnabled(true);
    }

    for (const RefPtr<Asteroide>& rock : asteroides) {
        rock->reiniciar();
    }
    for (const RefPtr<Troya>& ring : troyas) {
        ring->reiniciar();
    }
    tirito->reiniciar();
    for (const RefPtr<Nebulosa>& nebula : nebulosas) {
        nebula->reiniciar();
    }
    reiniciarTutoriales();

    if (finish) {
        finish->reiniciar();
    }
    juegoTerminado = false;
    if (asentamiento) {
        asentamiento->reiniciar();
    }
    // Comes last, so that whatever the display reads from the layer already belongs to the new
    // attempt.
    if (GameplayScene* scene = getScene()) {
        if (GameplayHUDLayer* hud = scene->getHudLayer()) {
            hud->onRestart();
        }
    }
}

// The reset comes before the resume, so no paused node wakes up in the state of the old attempt.
void GameplayLayer::onRestart() {
    onStart();
    GameplayScene* scene = getScene();
    if (scene && scene->getCortina()) {
        scene->getCortina()->setVisible(false);
    }
    RecursivelyResumeAllChildren(this);
    if (scene) {
        scene->switchTo(overlayHud);
    }
}

// The common first half of opening an overlay. Pausing covers this layer and its descendants only;
// the overlays are layers of the scene, so they stay live. As update is paused too, the world does
// not step and tiempoTotal stands still. Without a scene the field is paused but nothing is shown
// over it.
void GameplayLayer::pausarConOverlay(unsigned overlay, const std::string& sound) {
    RecursivelyPauseAllChildren(this);
    AudioEngine::getInstance()->playEffect(sound);
    GameplayScene* scene = getScene();
    if (!scene) {
        return;
    }
    if (scene->getCortina()) {
        scene->getCortina()->setVisible(true);
    }
    scene->switchTo(overlay);
}

// The overlay is activated only after the scene has switched to it. If the scene has no layer of
// the expected type in that slot, the cast gives null and the activation is skipped; the shop and
// message methods work the same way.
void GameplayLayer::onPause() {
    pausarConOverlay(overlayPause, sonidoPausa);
    if (GameplayScene* scene = getScene()) {
        if (auto* pause = dynamic_cast<GameplayPauseLayer*>(scene->getLayer(overlayPause))) {
            pause->activar();
        }
    }
}

void GameplayLayer::onShop() {
    pausarConOverlay(overlayShop, sonidoPausa);
    if (GameplayScene* scene = getScene()) {
        if (auto* shop = dynamic_cast<GameplayShopLayer*>(scene->getLayer(overlayShop))) {
            shop->activar();
        }
    }
}

void GameplayLayer::mostrarMensaje() {
    pausarConOverlay(overlayMessage, sonidoMensaje);
    if (GameplayScene* scene = getScene()) {
        if (auto* message = dynamic_cast<GameplayMessage*>(scene->getLayer(overlayMessage))) {
            // The same number 0 as in the heMostradoElMensaje key that construirNivel checks
            // before queuing this message.
            message->activar(0);
        }
    }
}

void GameplayLayer::mostrarTutorialSupernova() {
    pausarConOverlay(overlayMessage, sonidoPausa);
    if (GameplayScene* scene = getScene()) {
        if (auto* message = dynamic_cast<GameplayMessage*>(scene->getLayer(overlayMessage))) {
            message->activarTutorialSupernova();
        }
    }
}

// The counterpart of pausarConOverlay: like onRestart but without onStart, so play goes on from
// the exact state in which it stopped.
void GameplayLayer::onResume() {
    GameplayScene* scene = getScene();
    if (scene && scene->getCortina()) {
        scene->getCortina()->setVisible(false);
    }
    RecursivelyResumeAllChildren(this);
    if (scene) {
        scene->switchTo(overlayHud);
    }
}

// Walks the whole subtree because each node is paused by a call of its own; a new element needs no
// extra code as long as it is a descendant of the layer.
void GameplayLayer::RecursivelyPauseAllChildren(Node* node) {
    node->pauseSchedulerAndActions();
    for (const RefPtr<Node>& child : node->getChildren()) {
        RecursivelyPauseAllChildren(child.get());
    }
}

// Keeps no record of what was paused before: a node that had been paused for its own reasons runs
// again as well.
void GameplayLayer::RecursivelyResumeAllChildren(Node* node) {
    node->resumeSchedulerAndActions();
    for (const RefPtr<Node>& child : node->getChildren()) {
        RecursivelyResumeAllChildren(child.get());
    }
}

// The qualified ElementoJuego:: calls run the base version even where the class overrides it; the
// holes go through their own. Nebulae are not here, as onStart brings them back with reiniciar.
void GameplayLayer::activarObjetos() {
    for (const RefPtr<Troya>& ring : troyas) {
        ring->ElementoJuego::aparecer();
    }
    for (const RefPtr<Asteroide>& rock : asteroides) {
        rock->ElementoJuego::aparecer();
    }
    for (const RefPtr<AgujeroGusano>& hole : agujerosGusano) {
        hole->aparecer();
    }
    for (const RefPtr<AgujeroNegro>& hole : agujerosNegros) {
        hole->aparecer();
    }
}

void GameplayLayer::desactivarObjetos(float) {
    for (const RefPtr<Troya>& ring : troyas) {
        // Only persistent rings are made to disappear here; the others are left as they are.
        if (ring->getEsPersistente()) {
            ring->ElementoJuego::desaparecer();
        }
    }
    for (const RefPtr<Asteroide>& rock : asteroides) {
        rock->ElementoJuego::desaparecer();
    }
    for (const RefPtr<AgujeroGusano>& hole : agujerosGusano) {
        hole->desaparecer();
    }
    for (const RefPtr<AgujeroNegro>& hole : agujerosNegros) {
        hole->desaparecer();
    }
    for (const RefPtr<Nebulosa>& nebula : nebulosas) {
        nebula->ElementoJuego::desaparecer();
    }
}

// Back has three outcomes: nothing once the level is won or the tally is up, the pause overlay
// when another overlay is showing, and the way out to the menu from plain play.
void GameplayLayer::keyBackClicked() {
    // Once the level is won the field is cleared for the tally: a pause there would resume onto an empty
    // field where nothing acts. The tally's own buttons lead on.
    if (overlayActual() == overlayFinish || juegoTerminado) {
        return;
    }
    if (overlayActual() != overlayHud) {
        onPause();
        return;
    }
    // The menu comes at once; a second press before it does must not replace the scene again.
    if (!saliendo) {
        // Keeps the answer of the call: if it is false, the next press tries again.
        saliendo = Salidas::ir(Salidas::menu(), 0.0f);
    }
}

// Runs once per step of play, and does not run while an overlay has the layer paused. The rules
// look at the positions left by the previous step, then the world moves, then the hurry is judged
// on the new velocities.
void GameplayLayer::update(float dt) {
    revisarBolitasTroyas();
    if (!juegoTerminado) {
        revisarNebulosas();
    }
    int ball = tirito->getEstado();
    // A won level waits for the ball to be ready again before the tally opens, so the last shot
    // plays out in full. The overlay test keeps onFinish from being called again once the tally
    // shows.
    if ((ball == Tirito::estadoListo || ball == Tirito::estadoApuntando) && juegoTerminado &&
        overlayActual() != overlayFinish) {
        onFinish();
    }
    // Offers the supernova tutorial once per layer, on the sixth level of the first galaxy at
    // difficulty 0, to a player who has not used one. The ball must be in flight and past 45 % of
    // the design height: above 450 in a field 1000 high.
    if (tirito->getEstado() == Tirito::estadoVolando && _galaxy == 0 && _level == 5 && _difficulty == 0 &&
        !tutorialSupernovaMostrado &&
        tirito->getSprite()->getPositionY() > 0.45f * Kestrova::DesignRect::getHeight() &&
        !UserDefault::getInstance()->getBoolForKey(SettingsKeys::kHeUsadoSupernova)) {
        // Set before the overlay opens, so that later steps do not open it again. update does not
        // return here: the world still takes this step, and the pause holds from the next one.
        tutorialSupernovaMostrado = true;
        mostrarTutorialSupernova();
    }
    if (!juegoTerminado) {
        tiempoTotal += dt;
    }
    // The contact callbacks of this layer run inside this call. The world is locked meanwhile, so
    // bodies must not be created, destroyed or enabled from them.
    world->Step(dt, velocityIterations, positionIterations);
    if (asentamiento) {
        // Anything but the heads-up display counts as not playing and makes the hurry ease off.
        asentamiento->actualizar(dt, overlayActual() == overlayHud);
    }
}

// A fingerprint of the moving state, to tell whether two runs ended up the same. It uses exact
// float bits, so the smallest difference changes it and 0.0 differs from -0.0. The order of the
// body list counts too, so bodies must be created in the same order for hashes to agree.
uint64_t GameplayLayer::hashMundo() const {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        // Bytes go in from the lowest up, by shifting, so the result does not depend on the
        // machine's byte order: 1.0f is 0x3f800000 and mixes 00, 00, 80, 3f. The multiplication
        // wraps around at 64 bits, which is well defined for unsigned values.
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    for (const b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        mix(body->GetPosition().x);
        mix(body->GetPosition().y);
        mix(body->GetAngle());
        mix(body->GetLinearVelocity().x);
        mix(body->GetLinearVelocity().y);
        mix(body->GetAngularVelocity());
    }
    return hash;
}

void GameplayLayer::describeForReport(ValueMap& report) const {
    report["overlay"] = Value(static_cast<int>(overlayActual()));
    report["score"] = Value(score);
    report["launches"] = Value(lanzamientos);
    // -1 stands for no ball; the "ball" entry with its window position is then left out.
    report["ballState"] = Value(tirito ? tirito->getEstado() : -1);
    // Where the player sees a piece: window pixels, origin top left, so a run can tell it is on screen (and
    // where to touch it).
    auto putWindowPosition = [](const Node* sprite, ValueMap& entry) {
        // A sprite's position is relative to its parent, so the parent does the conversion to
        // world space; a sprite without a parent has its position taken as it is.
        const Vec2 window = Director::getInstance()->convertToUI(
            sprite->getParent() ? sprite->getParent()->convertToWorldSpace(sprite->getPosition())
                                : sprite->getPosition());
        entry["windowX"] = Value(static_cast<double>(window.x));
        entry["windowY"] = Value(static_cast<double>(window.y));
    };
    if (tirito && tirito->getSprite()) {
        ValueMap ball;
        putWindowPosition(tirito->getSprite(), ball);
        report["ball"] = Value(std::move(ball));
    }
    ValueVector marbles;
    for (const RefPtr<BolitaAbstracta>& marble : bolitas) {
        ValueMap entry;
        entry["type"] = Value(marble->getTipoElemento());
        entry["state"] = Value(marble->getEstado());
        // These are the sprite's own coordinates within its parent, unlike windowX and windowY,
        // which depend on the window.
        entry["x"] = Value(static_cast<double>(marble->getSprite()->getPositionX()));
        entry["y"] = Value(static_cast<double>(marble->getSprite()->getPositionY()));
        putWindowPosition(marble->getSprite(), entry);
        marbles.emplace_back(std::move(entry));
    }
    report["marbles"] = Value(std::move(marbles));
    // Galaxy, level and difficulty, each counted from 0: the sixth level of the first galaxy at
    // the lowest difficulty reads "0:5:0".
    report["level"] =
        Value(std::to_string(_galaxy) + ":" + std::to_string(_level) + ":" + std::to_string(_difficulty));
    report["juegoTerminado"] = Value(juegoTerminado);
    report["scoreLaunches"] = Value(scoreLaunches);
    report["bonusCoins"] = Value(bonusCoins);
    report["tiempoTotal"] = Value(static_cast<double>(tiempoTotal));
    // Without the hurry node play runs in real time, which is a rate of 1.
    report["stepRate"] = Value(static_cast<double>(asentamiento ? asentamiento->getRitmo() : 1.0f));
    // Sixteen hexadecimal digits and the terminator. Leading zeros are kept so that hashes all
    // have the same length, and the cast gives %llx the type it expects whatever uint64_t is on
    // the platform.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(hashMundo()));
    report["worldHash"] = Value(std::string(hash));
}

/*
 * Builds the screen of one level and keeps the count of marbles won in the current attempt. A text
 * such as "0:3:1" is parsed and checked against the catalogue, then stored in the static level
 * fields of GameplayLayer; these must be set before the scene is created, because init() picks the
 * background from them. init() stacks the background, the play field, the message pictures, the
 * fade layers and the overlays, and ends on the HUD. During play the field raises the counts by
 * colour; a restart clears them, and a win adds them to the stored totals.
 */
#include "gameplay/GameplayScene.h"
#include "engine/base/NumberText.h"

#include "data/Level.h"
#include "data/SettingsKeys.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"
#include "gameplay/GameplayLayer.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"
#include "kestrova/VisibleRect.h"
#include "overlays/GameplayFinishLayer.h"
#include "overlays/GameplayHUDLayer.h"
#include "overlays/GameplayMessage.h"
#include "overlays/GameplayPauseLayer.h"
#include "overlays/GameplayShopLayer.h"

#include <charconv>

using namespace engine;
using Kestrova::VisibleRect;

namespace {

// "G:L:D", three whole numbers; false for anything else.
bool leerNivel(const std::string& text, int (&values)[3]) {
    // Reads number, colon, number, colon, number in one pass. "0:3:1" gives 0, 3 and 1, while
    // "0:3" fails because the text ends where the second colon is due. On failure some values may
    // already be written, so the caller must not use them.
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, error] = engine::NumberText::fromChars(at, end, values[i]);
        // A parse that fails, overflows or consumes no characters rejects the whole text.
        if (error != std::errc() || next == at) {
            return false;
        }
        at = next;
        if (i < 2) {
            if (at == end || *at != ':') {
                return false;
            }
            ++at;
        }
    }
    // Text left after the third number, as in "0:3:1x", makes the result false.
    return at == end;
}

// Returns null for a malformed text or a level outside the catalogue, and leaves the current level
// unchanged in both cases.
RefPtr<Scene> abrirNivel(const std::string& arguments) {
    int values[3] = {0, 0, 0};
    if (!leerNivel(arguments, values)) {
        return nullptr;
    }
    const Level* catalogue = Level::sharedLevel();
    int g = values[0], l = values[1], d = values[2];
    // The order matters: the galaxy is checked before count(g) is asked about it.
    if (g < 0 || g >= catalogue->galaxyCount() || l < 0 || l >= catalogue->count(g) || d < 0 ||
        d > Level::kDifficultyHard) {
        return nullptr;
    }
    GameplayLayer::_galaxy = g;
    GameplayLayer::_level = l;
    GameplayLayer::_difficulty = d;
    return GameplayScene::scene();
}

// A namespace-scope object: constructing it is what registers the "level" entry, so nothing here
// calls it.
const SceneRegistry::Entry registro("level", abrirNivel,
                                    "level:G:L:D  a level of galaxy G, level L, difficulty D");

} // namespace

RefPtr<Scene> GameplayScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<GameplayScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

// If init() fails, the RefPtr drops the half-built scene and the caller gets null.
RefPtr<GameplayScene> GameplayScene::create() {
    RefPtr<GameplayScene> scene(new GameplayScene());
    if (!scene->init()) {
        return nullptr;
    }
    return scene;
}

GameplayScene::GameplayScene() {
    cantidadBolitas.fill(0);
    cantidadBolones.fill(0);
}

// Pairs with init(), which passes this scene along when it loads the background sheet.
GameplayScene::~GameplayScene() {
    Director::releaseResourcesHeldBy(this);
}

// A colour matches under either of its two names and gives the same index. Unknown names give -1,
// which callers must check for.
int GameplayScene::indiceColor(const std::string& name) {
    for (int i = 0; i < colores; ++i) {
        size_t k = static_cast<size_t>(i);
        if (name == nombresColores[k] || name == nombresColoresFemeninos[k]) {
            return i;
        }
    }
    return -1;
}

bool GameplayScene::init() {
    if (!KVLayerMultiplex::init()) {
        return false;
    }
    const std::string sheet = "Fondos/Universo" + std::to_string(GameplayLayer::_galaxy + 1);
    // The sheet must be loaded before its frame is looked up by name. Galaxy numbers start at 0
    // and file names at 1, so galaxy 0 uses "Universo1.png".
    GameplayLayer::cargarPrimerCuadro(sheet, this);
    RefPtr<Sprite> background =
        Sprite::createWithSpriteFrameName("Universo" + std::to_string(GameplayLayer::_galaxy + 1) + ".png");
    if (background) {
        // Over the whole window, then over the new one when it is resized.
        auto cubrir = [](engine::Node& node) {
            node.setPosition(VisibleRect::center());
            const Size& frame = node.getContentSize();
            if (frame.width > 0.0f && frame.height > 0.0f) {
                // Each axis is scaled on its own, so the picture fills the window without bars but
                // may stretch: 1000 x 500 in an 800 x 600 window is scaled by 0.8 and 1.2. The
                // size test above avoids dividing by zero.
                node.setScale(VisibleRect::getWidth() / frame.width, VisibleRect::getHeight() / frame.height);
            }
        };
        cubrir(*background);
        background->setFrameResizeHandler(cubrir);
        addChild(background, zFondo);
    }

    // Without a play field the scene cannot exist, whereas a missing background is simply left
    // out.
    gameplayLayer = GameplayLayer::create();
    if (!gameplayLayer) {
        return false;
    }
    addChild(gameplayLayer, zGameplay);

    bool spanish = Device::getLanguage() == Device::kSpanish;
    youLoose =
        Sprite::createWithSpriteFrameName(spanish ? "HUD_Game_HasPerdido.png" : "HUD_Game_YouLose.png");
    dontFall = Sprite::createWithSpriteFrameName(spanish ? "TutorialScene_DontFallEspanol.png"
                                                         : "TutorialScene_DontFall.png");
    for (RefPtr<Sprite>* picture : {&youLoose, &dontFall}) {
        // An empty sprite stands in for a picture that cannot be found, because the play field
        // runs actions on both without checking for null.
        if (!*picture) {
            *picture = Sprite::create();
        }
        // At the play field's scale, so the words fit the field's width on every window.
        (*picture)->setPosition(Kestrova::DesignRect::center());
        Kestrova::ScaleHelper::fitLayer(picture->get());
        (*picture)->setOpacity(0);
        addChild(*picture, zImagenes);
    }

    cortina = LayerColor::create(Color4B{0, 0, 0, static_cast<uint8_t>(opacidadCortina)});
    cortina->setVisible(false);
    addChild(cortina, zCortina);
    // Both squares start fully transparent; the play field fades the black one in for a restart
    // and the white one for a supernova or a win.
    cuadroNegro = LayerColor::create(Color4B{0, 0, 0, 0});
    addChild(cuadroNegro, zCuadros);
    cuadroBlanco = LayerColor::create(Color4B{255, 255, 255, 0});
    addChild(cuadroBlanco, zCuadros);

    // The play field and the scene share one finish layer: the field starts it when a level is
    // won, and the scene shows it as an overlay.
    gameplayLayer->setFinish(GameplayFinishLayer::create());
    gameplayFinishLayer = gameplayLayer->getFinish();

    hudLayer = GameplayHUDLayer::create();
    RefPtr<GameplayPauseLayer> pause = GameplayPauseLayer::create();
    RefPtr<GameplayShopLayer> shop = GameplayShopLayer::create();
    RefPtr<GameplayMessage> message = GameplayMessage::create();
    if (!hudLayer || !gameplayFinishLayer || !pause || !shop || !message) {
        return false;
    }
    addLayer(hudLayer);
    addLayer(pause);
    addLayer(gameplayFinishLayer);
    addLayer(shop);
    addLayer(message);
    switchTo(GameplayLayer::overlayHud);
    return true;
}

CampoJuego* GameplayScene::getCampo() const {
    return gameplayLayer.get();
}

void GameplayScene::setGameplayLayer(GameplayLayer* value) {
    gameplayLayer = value;
}
void GameplayScene::setHudLayer(GameplayHUDLayer* value) {
    hudLayer = value;
}
void GameplayScene::setShopLayer(GameplayShopLayer* value) {
    shopLayer = value;
}
void GameplayScene::setGameplayFinishLayer(GameplayFinishLayer* value) {
    gameplayFinishLayer = value;
}
void GameplayScene::setMessageLayer(GameplayMessage* value) {
    messageLayer = value;
}
void GameplayScene::setCortina(LayerColor* value) {
    cortina = value;
}
void GameplayScene::setCuadroNegro(LayerColor* value) {
    cuadroNegro = value;
}
void GameplayScene::setCuadroBlanco(LayerColor* value) {
    cuadroBlanco = value;
}
void GameplayScene::setYouLoose(Sprite* value) {
    youLoose = value;
}
void GameplayScene::setDontFall(Sprite* value) {
    dontFall = value;
}

// An index out of range reads as 0, and the setter ignores it, so a bad colour cannot touch memory
// outside the array.
int GameplayScene::getCantidadBolitas(int i) const {
    return indiceValido(i) ? cantidadBolitas[static_cast<size_t>(i)] : 0;
}

void GameplayScene::setCantidadBolitas(int i, int n) {
    if (indiceValido(i)) {
        cantidadBolitas[static_cast<size_t>(i)] = n;
    }
}

int GameplayScene::getCantidadBolones(int i) const {
    return indiceValido(i) ? cantidadBolones[static_cast<size_t>(i)] : 0;
}

void GameplayScene::setCantidadBolones(int i, int n) {
    if (indiceValido(i)) {
        cantidadBolones[static_cast<size_t>(i)] = n;
    }
}

// Drops what the abandoned attempt had won; only counts still held when saveLootMarbles() runs
// reach the stored totals.
void GameplayScene::onRestart() {
    cantidadBolitas.fill(0);
    cantidadBolones.fill(0);
}

// Adds the counts to the stored totals instead of replacing them: 12 stored and 3 won gives 15.
// One flush after the loop writes all the colours together.
void GameplayScene::saveLootMarbles() {
    UserDefault* store = UserDefault::getInstance();
    for (int i = 0; i < colores; ++i) {
        std::string marbles = SettingsKeys::cantidadBolitas(i);
        store->setIntegerForKey(marbles,
                                store->getIntegerForKey(marbles) + cantidadBolitas[static_cast<size_t>(i)]);
        std::string big = SettingsKeys::cantidadBolones(i);
        store->setIntegerForKey(big, store->getIntegerForKey(big) + cantidadBolones[static_cast<size_t>(i)]);
    }
    store->flush();
}

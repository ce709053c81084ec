// The in-game shot shop inside a real gameplay scene: opening from play and from the tally, equipping the
// ball in play, the heads-up display after a supernova purchase, and the store's completions.
#include "gameplay/PlayField.h"

#include "data/Economy.h"
#include "data/SettingsKeys.h"
#include "host/HostChannel.h"
#include "host/HostSettings.h"
#include "overlays/GameplayHUDLayer.h"
#include "overlays/GameplayShopLayer.h"
#include "overlays/TiendaPrueba.h"

using namespace tienda_prueba;
using engine::UserDefault;
using engine::Value;
using engine::ValueMap;

namespace {

const char* const kAppId = "com.example.orvanta";

// A completed purchase of the product "com.example.orvanta.coinstier1". The identifier begins with
// the application id that SetUp installs, so the two must stay the same.
Value compraTier1() {
    return Value(compraDe(Value(std::string(kAppId) + ".coinstier1")));
}

} // namespace

class GameplayShopLayerTest : public PlayField {
protected:
    void SetUp() override {
        PlayField::SetUp();
        host::HostSettings::setApplicationId(kAppId);
        useLevels({LevelText().ring(384, 600, 0.5f, true).marble("marble", 384, 600, "Rojo")});
    }

    // The director, the channel and the application id are reached through statics and outlive the
    // fixture. The running scene is dropped first, while the channel its shop registered with is
    // still as the test left it.
    void TearDown() override {
        engine::Director::getInstance()->reset();
        vaciarCanal();
        host::HostSettings::setApplicationId("");
        PlayField::TearDown();
    }

    GameplayShopLayer* shop() const {
        return static_cast<GameplayShopLayer*>(scene()->getLayer(GameplayLayer::overlayShop));
    }
    // The reference belongs to the shop of the current scene, so it is asked for again at each use
    // and not kept once that scene is dropped.
    TiendaTiritos& tienda() const { return shop()->getTienda(); }
};

// The store is filled before start(), because the shop is built with the scene and lights ball 1
// from it. The later writes go behind its back, so only a refresh on opening can show them.
TEST_F(GameplayShopLayerTest, StaysStillUntilPlayOpensItAndThenRefreshesFromTheStore) {
    store()->setIntegerForKey(SettingsKeys::shootsTirito(1), 1);
    store()->setIntegerForKey(SettingsKeys::kTiritoSeleccionado, 1);
    start();
    EXPECT_FALSE(shop()->isRunning());
    ASSERT_TRUE(luzSoloEn(tienda().getCarrusel(), 1));
    // Meanwhile a level's coins were awarded, and play spent the last shot of the equipped type and fell
    // back to the standard ball.
    store()->setIntegerForKey(SettingsKeys::kCoins, 345);
    store()->setIntegerForKey(SettingsKeys::shootsTirito(1), 0);
    store()->setIntegerForKey(SettingsKeys::kTiritoSeleccionado, 0);
    store()->setIntegerForKey(SettingsKeys::shootsTirito(2), 3);

    layer()->onShop();
    step();
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayShop);
    EXPECT_EQ(tienda().getVentanas().getContadorCoins().getLabel()->getString(), "345");
    EXPECT_TRUE(luzSoloEn(tienda().getCarrusel(), 0));
    EXPECT_EQ(tienda().getCarrusel().getIndicador(0)->getName(), CarruselTiritos::indicadorEquipado);
    // The carousel is taken one ball at a time, and each turn gets its frames to finish before the
    // next tap.
    tocar(tienda().getCarrusel().getBola(1));
    step(kFramesGiro);
    tocar(tienda().getCarrusel().getBola(2));
    step(kFramesGiro);
    EXPECT_EQ(tienda().getCarrusel().getTiritoActual(), 2) << "the shop's timer runs once opened";
    EXPECT_EQ(tienda().getPanel().getLabelShoots()->getString(), "3");
}

TEST_F(GameplayShopLayerTest, EquippingHandsTheTypeToTheBallInPlay) {
    store()->setIntegerForKey(SettingsKeys::shootsTirito(1), 2);
    start();
    layer()->onShop();
    step();
    tocar(tienda().getCarrusel().getBola(1));
    step(kFramesGiro);
    tocar(tienda().getPanel().getBotonShoots());
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kTiritoSeleccionado), 1);
    // The store and the ball are checked apart: writing the choice to the store alone would leave
    // the ball in play with its old type until it was next loaded.
    EXPECT_EQ(tirito()->getSeleccionTirito(), 1);

    // Buying shots of another type equips it too, and so must the ball.
    store()->setIntegerForKey(SettingsKeys::kCoins, 5000);
    // The coins were stored with the shop already open, so the purchase has to go by the store's
    // balance, not by the one read on opening.
    tocar(tienda().getCarrusel().getBola(2));
    step(kFramesGiro);
    tocar(tienda().getPanel().getBotonCompra(0));
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kTiritoSeleccionado), 2);
    EXPECT_EQ(tirito()->getSeleccionTirito(), 2);
}

TEST_F(GameplayShopLayerTest, ClosingGoesBackToPlayOrToTheTallyItCameFrom) {
    start();
    layer()->onShop();
    step();
    tocar(shop()->getBotonHome());
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
    EXPECT_FALSE(scene()->getCortina()->isVisible());
    EXPECT_EQ(vecesOido(GameplayShopLayer::sonidoVolver), 1);

    // From the tally (as its shop option does): the back key returns to it.
    scene()->switchTo(GameplayLayer::overlayFinish);
    scene()->switchTo(GameplayLayer::overlayShop);
    // Switching overlays directly does not go through onShop(), so the shop is activated by hand,
    // as its opener must do. The layer it replaced, here the tally, is the one it returns to.
    shop()->activar();
    engine::Director::getInstance()->dispatchBackKey();
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayFinish);
}

TEST_F(GameplayShopLayerTest, TheHomeButtonRestsWhileAWindowIsOpen) {
    start();
    layer()->onShop();
    step();
    tocar(tienda().getVentanas().getBotonSupernovas());
    // This tap must have no effect: the shop may not close under an open window. The same tap is
    // taken once the window is closed.
    tocar(shop()->getBotonHome());
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayShop);
    tocar(tienda().getVentanas().getBotonCerrar());
    tocar(shop()->getBotonHome());
    EXPECT_EQ(scene()->currentLayer(), GameplayLayer::overlayHud);
}

TEST_F(GameplayShopLayerTest, BuyingSupernovasRefreshesTheHeadsUpDisplay) {
    const Economy* economy = Economy::sharedEconomy();
    // Exactly the price of the smallest index, so the purchase also shows that a balance equal to
    // the price is enough.
    store()->setIntegerForKey(SettingsKeys::kCoins, static_cast<int>(economy->getSupernovasPrice(0)));
    start();
    layer()->onShop();
    step();
    tocar(tienda().getVentanas().getBotonSupernovas());
    tocar(tienda().getVentanas().getBotonSupernova(0));
    // Gives the display's count time to finish rolling. It starts from no stored supernovas, so
    // the quantity bought is also the total expected.
    step(30);
    EXPECT_EQ(scene()->getHudLayer()->getSupernovasLabel()->getString(),
              std::to_string(economy->getSupernovasQuantity(0)));
}

TEST_F(GameplayShopLayerTest, TheShopHearsTheStoreUntilItIsFirstClosed) {
    start();
    // Three identical deliveries follow. The first two are credited, giving one pack and then two;
    // the third arrives after the shop has closed and must leave the total at two.
    const int pack = Economy::sharedEconomy()->getCoinsQuantity(0);
    // Registered at creation: heard even before the shop was ever opened.
    host::HostChannel::shared().deliver(host::HostChannel::kCompleteTransaction, compraTier1());
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), pack);

    layer()->onShop();
    step();
    host::HostChannel::shared().deliver(host::HostChannel::kCompleteTransaction, compraTier1());
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), 2 * pack);
    // An open shop has to update its own counter too, not just the store.
    EXPECT_EQ(tienda().getVentanas().getContadorCoins().getLabel()->getString(), std::to_string(2 * pack));

    // Closing gives up the callback although the shop still exists in the scene. With nobody
    // listening, the channel holds the completion instead of crediting it.
    shop()->goBack();
    host::HostChannel::shared().deliver(host::HostChannel::kCompleteTransaction, compraTier1());
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), 2 * pack) << "no longer the shop's";
    EXPECT_EQ(host::HostChannel::shared().keptCount(), 1u) << "kept for the next screen, not lost";
}

TEST_F(GameplayShopLayerTest, AShopDroppedWithItsSceneLeavesNoCallbackBehind) {
    start();
    EXPECT_TRUE(host::HostChannel::shared().hasCallback(host::HostChannel::kCompleteTransaction));
    engine::Director::getInstance()->reset();
    // The fixture's own pointer is cleared too, so that it does not keep or name a scene the
    // director has let go.
    m_scene = nullptr;
    EXPECT_FALSE(host::HostChannel::shared().hasCallback(host::HostChannel::kCompleteTransaction));
    // A callback left behind would run here on a destroyed shop; the coins staying at 0 shows that
    // nothing took the purchase.
    host::HostChannel::shared().deliver(host::HostChannel::kCompleteTransaction, compraTier1());
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), 0);
}

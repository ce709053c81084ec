// The stand-alone shot shop on a real scene, headless: the carousel's drags, taps and turns, the panel of
// each type, equipping, buying shots and supernovas, the counters' rolls, the store's coin-pack completions
// and the way back to the menu.
#include "gameplay/PlayField.h"

#include "data/Balance.h"
#include "data/Economy.h"
#include "data/SettingsKeys.h"
#include "data/Tiritos.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/SceneRegistry.h"
#include "engine/platform/Device.h"
#include "engine/transitions/TransitionFade.h"
#include "host/HostChannel.h"
#include "host/HostSettings.h"
#include "overlays/GameplayShopLayer.h"
#include "overlays/Salidas.h"
#include "overlays/TiendaPrueba.h"
#include "scenes/MenuScene.h"
#include "scenes/ShopScene.h"
#include "support/PantallaVigilada.h"

#include <cmath>

using namespace tienda_prueba;
using engine::UserDefault;
using engine::Value;
using engine::ValueMap;

namespace {

// The application identifier the shop runs under in these tests. Coin-pack products are built from
// it, as in kAppId + ".coinstier1", so it has to be the same string that SetUp hands to
// HostSettings or no completion would be credited.
const char* const kAppId = "com.example.orvanta";

} // namespace

// Drives a real ShopScene frame by frame. A test fills the store, opens the shop with abrir or
// abrirCon, sends touches through the tienda_prueba helpers, steps frames, then reads the result
// from the store and from the shop's own parts. The accessors below start from m_scene on each
// call, so after a reopening they reach the new shop; a reference kept from before it must not be
// used.
class ShopSceneTest : public PlayField {
protected:
    void SetUp() override {
        // The base fixture goes first because the store and the stage come with it. The list of
        // missing assets is cleared last, so that what TearDown finds there was missed by this
        // test and not by an earlier one.
        PlayField::SetUp();
        host::HostSettings::setApplicationId(kAppId);
        engine::MissingAssets::clear();
    }

    void TearDown() override {
        // The message after << is evaluated on failure alone, so front() is not called on an empty
        // list.
        EXPECT_TRUE(engine::MissingAssets::list().empty()) << engine::MissingAssets::list().front();
        // The director lets the scene go before the channel is emptied: a shop that leaves gives
        // up its completion callback. The identifier and the language are set through static calls
        // and would outlast this fixture, so they are put back here, before the base fixture comes
        // down.
        engine::Director::getInstance()->reset();
        vaciarCanal();
        host::HostSettings::setApplicationId("");
        engine::Device::setLanguage("");
        PlayField::TearDown();
    }

    // A fresh shop over what the store holds now.
    void abrir() {
        engine::Director* director = engine::Director::getInstance();
        // A test may open the shop several times, once per case. The director then starts again,
        // and as the reset clears the stage, the frame size and the design resolution are given
        // again before the next scene is built.
        if (director->getRunningScene()) {
            director->reset();
            director->setFrameSize(engine::Size(768.0f, 1024.0f));
            director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
        }
        // The fixture keeps its own reference to the scene, so shop() stays valid even after the
        // director has moved on to another one.
        m_scene = ShopScene::scene();
        ASSERT_TRUE(m_scene);
        director->runWithScene(m_scene);
        // One frame, so that the shop has entered and is laid out before a test touches it.
        step();
    }

    void abrirCon(int equipado) {
        // Written before the scene is built, because the shop reads the equipped type when it
        // opens and puts that type at the front.
        store()->setIntegerForKey(SettingsKeys::kTiritoSeleccionado, equipado);
        abrir();
    }

    // An unchecked cast: it holds because ShopScene::scene() puts the shop as the scene's first
    // child. Call it only after abrir() or abrirCon() has succeeded.
    ShopScene* shop() const { return static_cast<ShopScene*>(m_scene->getChildren().front().get()); }
    TiendaTiritos& tienda() const { return shop()->getTienda(); }
    CarruselTiritos& carrusel() const { return tienda().getCarrusel(); }
    PanelTirito& panel() const { return tienda().getPanel(); }
    VentanasTienda& ventanas() const { return tienda().getVentanas(); }

    // Turns to `tipo` one tap on a neighbour at a time, and waits for the carousel to settle.
    void llevarAlFrente(int tipo) {
        // The loop makes at most as many taps as there are types. A carousel that stopped turning
        // therefore ends in the failed assertion below instead of an endless loop. From 0 to type
        // 2 it taps twice, on ball 1 and then on ball 2.
        for (int i = 0; i < CarruselTiritos::cantidadTiritos && carrusel().getTiritoActual() != tipo; ++i) {
            tocar(carrusel().getBola(CarruselTiritos::siguiente(carrusel().getTiritoActual())));
            step(kFramesGiro);
        }
        ASSERT_EQ(carrusel().getTiritoActual(), tipo);
    }

    // Prices come from Economy as floats, while coins and labels are whole numbers, so the tests
    // cast a price to int before comparing it. Taking prices and quantities from Economy keeps the
    // tests valid when the balance data changes.
    static float precio(int tipo, int pack) { return Economy::sharedEconomy()->getTiritoPrice(tipo, pack); }
    static int cantidad(int tipo, int pack) {
        return Economy::sharedEconomy()->getTiritoQuantity(tipo, pack);
    }
};

// The threshold is 20 units and is exclusive: 20 stays, 21 turns. Length beyond it adds nothing,
// so a drag of three screen widths still moves a single step.
TEST_F(ShopSceneTest, OnlyADragLongerThanTheThresholdTurnsAndAnyDragTurnsOneStep) {
    abrirCon(2);
    const float ancho = Kestrova::ScaleHelper::visibleOutterBox().size.width;
    // How far the finger goes, and where the front type is after the carousel settles: 0 stays, -1 the
    // previous type, +1 the next.
    const struct Case {
        float dx;
        int paso;
    } cases[] = {{19.0f, 0},         {-19.0f, 0},        {20.0f, 0},   {-20.0f, 0},
                 {21.0f, -1},        {-21.0f, 1},        {300.0f, -1}, {-300.0f, 1},
                 {3.0f * ancho, -1}, {-3.0f * ancho, 1}, {ancho, -1},  {-ancho, 1}};
    for (const Case& c : cases) {
        // The cases run on one shop, each starting where the last one left it. From type 2 the
        // first four stay, +21 goes to 1, -21 returns to 2, and so on.
        int antes = carrusel().getTiritoActual();
        arrastrar(c.dx);
        step(kFramesGiro);
        // The count is added before the remainder because % keeps the sign of a negative number in
        // C++. With six types, a step back from 0 gives (0 - 1 + 6) % 6 = 5.
        int esperado = (antes + c.paso + CarruselTiritos::cantidadTiritos) % CarruselTiritos::cantidadTiritos;
        EXPECT_EQ(carrusel().getTiritoActual(), esperado) << "dx " << c.dx;
        EXPECT_EQ(carrusel().getTiritoMostrado(), esperado) << "dx " << c.dx;
        EXPECT_FALSE(carrusel().getArrastrando()) << "dx " << c.dx;
        // Once at rest the angle is exactly the type's resting angle, with no leftover from the
        // drag.
        EXPECT_FLOAT_EQ(carrusel().getAngulo(), CarruselTiritos::anguloReposo(esperado)) << "dx " << c.dx;
    }
}

// Type 5 is the last, so a drag to the left has to reach 0 and the drag back has to reach 5. The
// angle is compared too: after the wrap it must be the plain resting angle, not one that has grown
// or shrunk by a full turn.
TEST_F(ShopSceneTest, TheCarouselWrapsBetweenTheLastTypeAndTheFirst) {
    abrirCon(5);
    arrastrar(-100.0f);
    step(kFramesGiro);
    EXPECT_EQ(carrusel().getTiritoActual(), 0);
    EXPECT_FLOAT_EQ(carrusel().getAngulo(), 0.0f);

    arrastrar(100.0f);
    step(kFramesGiro);
    EXPECT_EQ(carrusel().getTiritoActual(), 5);
    EXPECT_FLOAT_EQ(carrusel().getAngulo(), CarruselTiritos::anguloReposo(5));
}

TEST_F(ShopSceneTest, TapsOnANeighbourTurnToItAndATapOnTheFrontBallEquipsIt) {
    // Type 1 needs shots in the store, since a type with neither shots nor unlimited use cannot be
    // equipped. The first tap then brings ball 1 forward, and the second, on the same ball now in
    // front, equips it.
    store()->setIntegerForKey(SettingsKeys::shootsTirito(1), 5);
    abrirCon(0);
    tocar(carrusel().getBola(1));
    step(kFramesGiro);
    EXPECT_EQ(carrusel().getTiritoActual(), 1);

    tocar(carrusel().getBola(1));
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kTiritoSeleccionado), 1);
    EXPECT_TRUE(luzSoloEn(carrusel(), 1));
    // A count of one after two taps: the tap that turned the carousel did not play this sound.
    EXPECT_EQ(vecesOido(TiendaTiritos::sonidoCompra), 1);
    // The indicators change as a pair. The type equipped before goes back to inactive, so two
    // balls are not marked as equipped together.
    EXPECT_EQ(carrusel().getIndicador(1)->getName(), CarruselTiritos::indicadorEquipado);
    EXPECT_EQ(carrusel().getIndicador(0)->getName(), CarruselTiritos::indicadorInactivo);
    EXPECT_EQ(carrusel().getTiritoActual(), 1);

    tocar(carrusel().getBola(0));
    step(kFramesGiro);
    EXPECT_EQ(carrusel().getTiritoActual(), 0);

    // A tap on nothing leaves the carousel where it is.
    presionar({60.0f, 650.0f});
    soltar({60.0f, 650.0f});
    step(kFramesGiro);
    EXPECT_EQ(carrusel().getTiritoActual(), 0);
}

TEST_F(ShopSceneTest, ATurnRefusesTouchesAndEndsWithTheNewTypesStatistics) {
    abrirCon(0);
    // Five frames after the release the turn is still under way, which is the state the next
    // checks are about.
    arrastrar(-100.0f);
    step(5);
    ASSERT_TRUE(carrusel().getGirando());
    // Two different ideas of the front type: getTiritoActual() changes as soon as the turn begins,
    // getTiritoMostrado() only when it has settled. Purchases go by the second one.
    EXPECT_EQ(carrusel().getTiritoActual(), 1);
    EXPECT_EQ(carrusel().getTiritoMostrado(), 0);
    // The panel shows the type coming to the front at once; the bars travel towards its statistics.
    EXPECT_EQ(panel().getPrecioCompra(0)->getString(), std::to_string(static_cast<int>(precio(1, 0))));
    const Tiritos* tiritos = Tiritos::sharedTiritos();
    float viaje = panel().getBarra(1)->getPercentage();
    // Both comparisons are strict, so they need type 1's statistic 1 to be higher than type 0's.
    // If the data changes that, pick another bar or another pair of types.
    EXPECT_GT(viaje, tiritos->getStats(0, 1));
    EXPECT_LT(viaje, tiritos->getStats(1, 1));

    float angulo = carrusel().getAngulo();
    arrastrar(-100.0f);
    EXPECT_EQ(carrusel().getTiritoActual(), 1) << "a touch during the turn starts nothing";
    step();
    // The angle keeps falling, so the refused drag neither stopped nor reversed the turn already
    // in progress.
    EXPECT_LT(carrusel().getAngulo(), angulo);

    step(kFramesGiro);
    EXPECT_FALSE(carrusel().getArrastrando());
    EXPECT_EQ(carrusel().getTiritoMostrado(), 1);
    // After settling, each bar stands exactly on the new type's figure and has no speed left, so
    // it cannot drift past it in later frames.
    for (int j = 0; j < PanelTirito::barras; ++j) {
        EXPECT_FLOAT_EQ(panel().getBarra(j)->getPercentage(), tiritos->getStats(1, j)) << "bar " << j;
        EXPECT_EQ(panel().getVelocidadBarra(j), 0.0f);
    }
}

TEST_F(ShopSceneTest, TheFrontBallIsLargestAndBrightestAndTheNamesSlideWithTheDrag) {
    abrirCon(3);
    step(10);
    // With type 3 in front, the ball at the back is three places away: (3 + 3) % 6 = 0. That is
    // why ball 0 is the one checked afterwards for the lowest opacity and the rearmost order.
    for (int i = 0; i < CarruselTiritos::cantidadTiritos; ++i) {
        engine::Sprite* bola = carrusel().getBola(i);
        if (i == 3) {
            EXPECT_FLOAT_EQ(bola->getScale(), 1.0f);
            EXPECT_EQ(bola->getOpacity(), 255);
            EXPECT_EQ(bola->getZOrder(), CarruselTiritos::zBolaFrente);
            EXPECT_TRUE(carrusel().getNombre(i)->isVisible());
        } else {
            EXPECT_LT(bola->getScale(), 1.0f) << i;
            EXPECT_GE(bola->getScale(), 0.3f) << i;
            EXPECT_LT(bola->getOpacity(), 255) << i;
            EXPECT_FALSE(carrusel().getNombre(i)->isVisible()) << i;
        }
    }
    EXPECT_EQ(carrusel().getBola(0)->getOpacity(), CarruselTiritos::opacidadMinima) << "the ball at the back";
    EXPECT_EQ(carrusel().getBola(0)->getZOrder(), CarruselTiritos::zBolaAtras);

    // Half way through a drag to the left, the front name has slid one outer width left and the next one
    // is on its way in from the right.
    const float ancho = Kestrova::ScaleHelper::visibleOutterBox().size.width;
    const float exterior = Kestrova::ScaleHelper::outterBox().size.width;
    presionar(kInicioArrastre);
    // The names travel farther than the finger: half of ancho to the left moves them one full
    // exterior. Name 3 is then at x - exterior and name 4 at x + exterior, two outer widths apart,
    // so the two do not overlap.
    mover(kInicioArrastre + engine::Vec2(-0.5f * ancho, 0.0f));
    step();
    const float x = TiendaTiritos::centroCarrusel().x;
    EXPECT_NEAR(carrusel().getNombre(3)->getPositionX(), x - exterior, 0.01f);
    EXPECT_NEAR(carrusel().getNombre(4)->getPositionX(), x + exterior, 0.01f);
    // During a drag both neighbours of the front name are visible, whichever way the finger goes,
    // while the name at the far side stays hidden.
    EXPECT_TRUE(carrusel().getNombre(2)->isVisible());
    EXPECT_FALSE(carrusel().getNombre(0)->isVisible());
    // Half a screen width is well past the 20-unit threshold, so letting go here completes the
    // turn to type 4.
    soltar(kInicioArrastre + engine::Vec2(-0.5f * ancho, 0.0f));
    step(kFramesGiro);
    EXPECT_EQ(carrusel().getTiritoActual(), 4);
}

// Type 0 is unlimited whatever the store says, and another type is unlimited once unlocked, even
// with shots stored. Otherwise the count decides: 0 shows the blocked image and an empty label, 7
// shows the shots image and "7".
TEST_F(ShopSceneTest, ThePanelShowsUnlimitedBlockedOrTheShotsOwned) {
    const struct Case {
        const char* what;
        int tipo;
        bool desbloqueado;
        int tiros;
        bool sinLimite;
        const char* boton;
        const char* label;
    } cases[] = {
        {"type 0 unlimited though never unlocked", 0, false, 0, true, PanelTirito::imagenIlimitado, ""},
        {"type 0 with shots stored", 0, false, 9, true, PanelTirito::imagenIlimitado, ""},
        {"unlocked type", 3, true, 4, true, PanelTirito::imagenIlimitado, ""},
        {"no shots", 2, false, 0, false, PanelTirito::imagenBloqueado, ""},
        {"shots left", 2, false, 7, false, PanelTirito::imagenShoots, "7"},
    };
    for (const Case& c : cases) {
        // Each case writes both the flag and the count for its type before opening the shop. The
        // store is shared by the cases, so leaving one of them out would let a value from an
        // earlier case for the same type decide the result.
        store()->setBoolForKey(SettingsKeys::tiritoDesbloqueado(c.tipo), c.desbloqueado);
        store()->setIntegerForKey(SettingsKeys::shootsTirito(c.tipo), c.tiros);
        abrirCon(c.tipo);
        EXPECT_EQ(panel().getNodoIlimitado()->isVisible(), c.sinLimite) << c.what;
        // The unlimited node and the purchase node exclude each other: a type that is already
        // unlimited offers no packs.
        EXPECT_EQ(panel().getNodoCompra()->isVisible(), !c.sinLimite) << c.what;
        EXPECT_EQ(imagenNormal(panel().getBotonShoots()), c.boton) << c.what;
        EXPECT_EQ(panel().getLabelShoots()->getString(), c.label) << c.what;
        if (!c.sinLimite) {
            for (int p = 0; p < PanelTirito::packs; ++p) {
                EXPECT_EQ(panel().getPrecioCompra(p)->getString(),
                          std::to_string(static_cast<int>(precio(c.tipo, p))))
                    << c.what;
            }
            // Packs 0 to 2 hold a number of shots and show it in their text. Pack 3 is the
            // unlimited one and its text has no number.
            EXPECT_EQ(panel().getTextoCompra(0)->getString(),
                      std::to_string(cantidad(c.tipo, 0)) + " Shoots");
            EXPECT_EQ(panel().getTextoCompra(3)->getString(), "Unlimited Shoots");
        }
    }
}

TEST_F(ShopSceneTest, PackTextsAreSpanishOnASpanishDevice) {
    // The language is set before the shop opens so that its texts are made in Spanish. TearDown
    // puts it back for the tests that follow.
    engine::Device::setLanguage(engine::Device::kSpanish);
    abrirCon(1);
    EXPECT_EQ(panel().getTextoCompra(1)->getString(), std::to_string(cantidad(1, 1)) + " Tiros");
    EXPECT_EQ(panel().getTextoCompra(3)->getString(), "Tiros ilimitados");
}

TEST_F(ShopSceneTest, ATypeWithNeitherShotsNorUnlimitedCannotBeEquipped) {
    abrirCon(0);
    llevarAlFrente(2);
    // Both ways to equip are tried, the panel's button and a tap on the front ball, and both must
    // be refused. Type 0 keeps the light and the stored selection, and no purchase sound is heard.
    tocar(panel().getBotonShoots());
    tocar(carrusel().getBola(2));
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kTiritoSeleccionado), 0);
    EXPECT_TRUE(luzSoloEn(carrusel(), 0));
    EXPECT_EQ(vecesOido(TiendaTiritos::sonidoCompra), 0);
    EXPECT_EQ(imagenNormal(panel().getBotonShoots()), PanelTirito::imagenBloqueado);
}

TEST_F(ShopSceneTest, BuyingAShotPackPaysItsPriceAddsItsShotsAndEquipsTheType) {
    // The three packs with a count; the unlimited one behaves differently and has its own test
    // below.
    for (int pack = 0; pack < 3; ++pack) {
        store()->setIntegerForKey(SettingsKeys::shootsTirito(4), 2);
        // Five coins more than the price, so the balance left must be exactly 5: a wrong price, or
        // a price charged twice, would show. The shots start at 2 to prove that the pack is added
        // to them and does not replace them.
        store()->setIntegerForKey(SettingsKeys::kCoins, static_cast<int>(precio(4, pack)) + 5);
        // Opening with type 0 equipped makes the later value 4 a real change, on each pass of the
        // loop.
        abrirCon(0);
        llevarAlFrente(4);
        tocar(panel().getBotonCompra(pack));
        EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), 5) << "pack " << pack;
        EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::shootsTirito(4)), 2 + cantidad(4, pack));
        EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kTiritoSeleccionado), 4);
        EXPECT_TRUE(luzSoloEn(carrusel(), 4));
        EXPECT_EQ(carrusel().getIndicador(4)->getName(), CarruselTiritos::indicadorEquipado);
        EXPECT_EQ(panel().getLabelShoots()->getString(), std::to_string(2 + cantidad(4, pack)));
        EXPECT_EQ(imagenNormal(panel().getBotonShoots()), PanelTirito::imagenShoots);
        // The roll's length in seconds at 60 frames a second, and two frames to spare, so that the
        // counter has come to rest before it is read.
        step(ContadorRodante::duracionRodar * 60 + 2);
        EXPECT_EQ(ventanas().getContadorCoins().getLabel()->getString(), "5");
    }
}

TEST_F(ShopSceneTest, TheUnlimitedPackSwitchesToTheUnlimitedTextAndKeepsTheCountStored) {
    store()->setIntegerForKey(SettingsKeys::shootsTirito(1), 4);
    // Exactly the price: a balance equal to the price is enough and ends at 0. One coin less is
    // the case of TooFewCoinsChangeNothingButThePress.
    store()->setIntegerForKey(SettingsKeys::kCoins, static_cast<int>(precio(1, 3)));
    abrirCon(1);
    tocar(panel().getBotonCompra(3));
    EXPECT_TRUE(store()->getBoolForKey(SettingsKeys::tiritoDesbloqueado(1)));
    // Unlocking leaves the 4 shots in the store; only the label stops showing them.
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::shootsTirito(1)), 4);
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), 0);
    EXPECT_TRUE(panel().getNodoIlimitado()->isVisible());
    EXPECT_FALSE(panel().getNodoCompra()->isVisible());
    EXPECT_EQ(imagenNormal(panel().getBotonShoots()), PanelTirito::imagenIlimitado);
    EXPECT_EQ(panel().getLabelShoots()->getString(), "");
}

TEST_F(ShopSceneTest, TooFewCoinsChangeNothingButThePress) {
    store()->setIntegerForKey(SettingsKeys::shootsTirito(3), 1);
    // One coin short of the cheapest check that matters here, the price of the pack being pressed.
    // Coins, shots and the equipped type must all stay as they were.
    store()->setIntegerForKey(SettingsKeys::kCoins, static_cast<int>(precio(3, 0)) - 1);
    abrirCon(0);
    llevarAlFrente(3);
    tocar(panel().getBotonCompra(0));
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), static_cast<int>(precio(3, 0)) - 1);
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::shootsTirito(3)), 1);
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kTiritoSeleccionado), 0);
    EXPECT_EQ(vecesOido(TiendaTiritos::sonidoCompra), 0);
    EXPECT_GT(panel().getBotonCompra(0)->getNumberOfRunningActions(), 0u) << "the button still dips";
}

TEST_F(ShopSceneTest, APurchaseDuringATurnPaysForTheTypeWhosePanelWasSettled) {
    // A precondition on the data: if types 1 and 2 cost the same, the coins left could not tell
    // which of them was paid for.
    ASSERT_NE(precio(1, 0), precio(2, 0));
    store()->setIntegerForKey(SettingsKeys::kCoins, 1000);
    abrirCon(1);
    arrastrar(-100.0f);
    step(3);
    ASSERT_TRUE(carrusel().getGirando());
    ASSERT_EQ(carrusel().getTiritoActual(), 2);
    // At this moment the carousel's current type is already 2 while the settled one is still 1.
    // The price, the shots and the equipping must all use 1; mixing the two would charge for one
    // type and deliver another.
    tocar(panel().getBotonCompra(0));
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), 1000 - static_cast<int>(precio(1, 0)));
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::shootsTirito(1)), cantidad(1, 0));
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::shootsTirito(2)), 0);
    // The type that got the shots is the one equipped, never the one with none.
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kTiritoSeleccionado), 1);
    step(kFramesGiro);
    // The purchase does not interrupt the turn. Type 2 arrives with no shots of its own, so its
    // panel must show blocked, not the shots just bought for type 1.
    EXPECT_EQ(carrusel().getTiritoActual(), 2);
    EXPECT_EQ(imagenNormal(panel().getBotonShoots()), PanelTirito::imagenBloqueado);
    EXPECT_EQ(panel().getLabelShoots()->getString(), "");
}

// Mid-turn the buttons are the incoming panel's; a settled type with unlimited shots has nothing to buy, so
// no coins go for the press (the unlimited pack, or shots it could never use).
TEST_F(ShopSceneTest, APurchaseDuringATurnAwayFromAnUnlimitedTypeTakesNoCoins) {
    store()->setIntegerForKey(SettingsKeys::kCoins, 10000);
    store()->setBoolForKey(SettingsKeys::tiritoDesbloqueado(1), true);
    // The unlimited pack and a counted pack are both pressed, each in a newly opened shop with
    // type 1 settled and already unlocked.
    for (int pack : {Economy::kUnlimitedPack, 0}) {
        SCOPED_TRACE(pack);
        abrirCon(1);
        arrastrar(-100.0f);
        step(3);
        ASSERT_TRUE(carrusel().getGirando());
        tocar(panel().getBotonCompra(pack));
        EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), 10000);
        EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::shootsTirito(1)), 0);
        // Neither the settled type nor the incoming one may gain anything. Checking both catches a
        // purchase that is credited to the wrong side of the turn as well as one that should not
        // happen.
        EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::shootsTirito(2)), 0);
        EXPECT_FALSE(store()->getBoolForKey(SettingsKeys::tiritoDesbloqueado(2)));
        step(kFramesGiro);
    }
}

TEST_F(ShopSceneTest, TheSupernovaWindowSellsPacksAndRollsTheCountersOppositeWays) {
    const Economy* economy = Economy::sharedEconomy();
    const int precioPack = static_cast<int>(economy->getSupernovasPrice(1));
    // The coins cover pack 1 exactly, so the same purchase also leaves the balance at 0 for the
    // refusal tested further down.
    store()->setIntegerForKey(SettingsKeys::kCoins, precioPack);
    store()->setIntegerForKey(SettingsKeys::kSupernovas, 2);
    abrirCon(0);
    tocar(ventanas().getBotonSupernovas());
    ASSERT_EQ(ventanas().getVentanaAbierta(), VentanasTienda::abiertaSupernovas);
    EXPECT_TRUE(ventanas().getVentanaSupernovas()->isVisible());
    EXPECT_EQ(ventanas().getFondoNegro()->getOpacity(), VentanasTienda::opacidadFondo);
    EXPECT_EQ(vecesOido(VentanasTienda::sonidoAbrir), 1);

    // While the window is open the carousel and the shop's buttons rest.
    arrastrar(-100.0f);
    EXPECT_FALSE(carrusel().getArrastrando());
    step(kFramesGiro);

    tocar(ventanas().getBotonSupernova(1));
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), 0);
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kSupernovas), 2 + economy->getSupernovasQuantity(1));
    // Each counter has two labels: getLabel() carries the new total and getAnterior() the old one
    // on its way out. Right after the purchase the new labels are still off their resting line,
    // before the roll has brought them in.
    const ContadorRodante& supernovas = ventanas().getContadorSupernovas();
    const ContadorRodante& coins = ventanas().getContadorCoins();
    EXPECT_LT(supernovas.getLabel()->getPositionY(), supernovas.getReposoY()) << "a gain comes in from below";
    EXPECT_GT(coins.getLabel()->getPositionY(), coins.getReposoY()) << "a spending comes in from above";
    EXPECT_EQ(supernovas.getAnterior()->getString(), "2");
    // Three frames into the roll the old figures have moved away in the direction of travel: up
    // and out for the gain in supernovas, down and out for the coins spent.
    step(3);
    EXPECT_GT(supernovas.getAnterior()->getPositionY(), supernovas.getReposoY());
    EXPECT_LT(coins.getAnterior()->getPositionY(), coins.getReposoY());
    // Long enough for the roll to end. The new figure is on the line and opaque, and the old one
    // is transparent, so the two totals are not drawn over each other.
    step(20);
    EXPECT_FLOAT_EQ(supernovas.getLabel()->getPositionY(), supernovas.getReposoY());
    EXPECT_FLOAT_EQ(coins.getLabel()->getPositionY(), coins.getReposoY());
    EXPECT_EQ(supernovas.getLabel()->getString(), std::to_string(2 + economy->getSupernovasQuantity(1)));
    EXPECT_EQ(supernovas.getLabel()->getOpacity(), 255);
    EXPECT_EQ(supernovas.getAnterior()->getOpacity(), 0);

    // Now too poor for any pack: nothing is bought.
    tocar(ventanas().getBotonSupernova(0));
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kSupernovas), 2 + economy->getSupernovasQuantity(1));

    tocar(ventanas().getBotonCerrar());
    // Closing undoes the whole opening: the window state, its visibility and the black
    // background's opacity, which would otherwise go on darkening the shop.
    EXPECT_EQ(ventanas().getVentanaAbierta(), VentanasTienda::abiertaNinguna);
    EXPECT_FALSE(ventanas().getVentanaSupernovas()->isVisible());
    EXPECT_EQ(ventanas().getFondoNegro()->getOpacity(), 0);
    EXPECT_EQ(vecesOido(VentanasTienda::sonidoCerrar), 1);
}

TEST_F(ShopSceneTest, ASecondRollWithinTheFirstEndsOnTheCountersLine) {
    store()->setIntegerForKey(SettingsKeys::kCoins, 10000);
    abrirCon(0);
    tocar(ventanas().getBotonSupernovas());
    tocar(ventanas().getBotonSupernova(0));
    // Five frames leave the first roll unfinished, so the second purchase finds the label away
    // from its line.
    step(5);
    tocar(ventanas().getBotonSupernova(0));
    const ContadorRodante& coins = ventanas().getContadorCoins();
    step(1);
    // A single running action means that the second roll replaced the first. Two moves acting on
    // the same label at once could leave it off its resting line.
    EXPECT_EQ(coins.getLabel()->getNumberOfRunningActions(), 1u) << "the first roll was stopped";
    step(20);
    EXPECT_FLOAT_EQ(coins.getLabel()->getPositionY(), coins.getReposoY());
    EXPECT_EQ(coins.getAnterior()->getOpacity(), 0);
    // The label shows the balance after both purchases, not the total that the interrupted roll
    // was bringing in.
    EXPECT_EQ(coins.getLabel()->getString(), std::to_string(store()->getIntegerForKey(SettingsKeys::kCoins)));
}

// A damaged or hand-edited store shows the totals the game spends from, within 0 and the ceiling, and a
// purchase is refused on them as it would be on those totals.
TEST_F(ShopSceneTest, StoredTotalsOutOfRangeShowAsTheGameCountsThem) {
    // One total below the range and one above it: -40 must show as 0 and 2147483000 as 999999999.
    store()->setIntegerForKey(SettingsKeys::kCoins, -40);
    store()->setIntegerForKey(SettingsKeys::kSupernovas, 2147483000);
    abrirCon(0);
    EXPECT_EQ(ventanas().getContadorCoins().getLabel()->getString(), "0");
    EXPECT_EQ(ventanas().getContadorSupernovas().getLabel()->getString(), "999999999");
    // The counters are written both when the shop opens and when they are refreshed, so the limits
    // are checked on both paths.
    ventanas().refrescarContadores();
    EXPECT_EQ(ventanas().getContadorCoins().getLabel()->getString(), "0");
    EXPECT_EQ(ventanas().getContadorSupernovas().getLabel()->getString(), "999999999");
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), -40) << "showing changes nothing stored";
}

// The product must be this application's identifier followed by a known tier, with nothing before
// or after. Tier numbers are not indexes into the quantities: as tier 3 is not sold, tiers 1, 2
// and 4 map to 0, 1 and 2. The malformed payloads must be ignored without a credit or a sound.
TEST_F(ShopSceneTest, OnlyThisApplicationsCoinPacksAreCredited) {
    abrirCon(0);
    const Economy* economy = Economy::sharedEconomy();
    const std::string app(kAppId);
    const struct Case {
        const char* what;
        Value payload;
        int monedas;
    } cases[] = {
        {"tier 1", Value(compraDe(Value(app + ".coinstier1"))), economy->getCoinsQuantity(0)},
        {"tier 2", Value(compraDe(Value(app + ".coinstier2"))), economy->getCoinsQuantity(1)},
        {"tier 4", Value(compraDe(Value(app + ".coinstier4"))), economy->getCoinsQuantity(2)},
        {"tier 3 is not sold", Value(compraDe(Value(app + ".coinstier3"))), 0},
        {"another application", Value(compraDe(Value("com.other.game.coinstier1"))), 0},
        {"the suffix alone", Value(compraDe(Value("coinstier1"))), 0},
        {"the identifier as a prefix", Value(compraDe(Value(app + ".coinstier1.extra"))), 0},
        {"no payload", Value(), 0},
        {"a payload that is not a dictionary", Value("com.example.orvanta.coinstier1"), 0},
        {"no purchase entry", Value(ValueMap{{"other", Value(1)}}), 0},
        {"purchase entry of the wrong type", Value(ValueMap{{"sample_dictionary", Value("x")}}), 0},
        {"product of the wrong type", Value(compraDe(Value(1))), 0},
    };
    for (const Case& c : cases) {
        // Coins and sounds pile up from case to case in the same shop, so each case is measured
        // against the values just before it.
        int antes = store()->getIntegerForKey(SettingsKeys::kCoins);
        int oido = vecesOido(VentanasTienda::sonidoCompra);
        host::HostChannel::shared().post(host::HostChannel::kCompleteTransaction, c.payload);
        // post() leaves the message in the channel's queue, and drain() hands it to the shop's
        // callback here, so the result can be read without running a frame.
        host::HostChannel::shared().drain();
        EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), antes + c.monedas) << c.what;
        EXPECT_EQ(vecesOido(VentanasTienda::sonidoCompra), oido + (c.monedas > 0 ? 1 : 0)) << c.what;
        if (c.monedas > 0) {
            const ContadorRodante& coins = ventanas().getContadorCoins();
            EXPECT_LT(coins.getLabel()->getPositionY(), coins.getReposoY()) << c.what << ": rolls up";
            // The label already carries the new total while it is still rolling in, so no frames
            // are needed before reading its text.
            EXPECT_EQ(coins.getLabel()->getString(), std::to_string(antes + c.monedas)) << c.what;
        }
    }
}

TEST_F(ShopSceneTest, ACompletionWhileTheShopFadesOutIsCreditedOnce) {
    PantallaVigilada menu(Salidas::kMenu);
    abrirCon(0);
    const int pack = Economy::sharedEconomy()->getCoinsQuantity(0);
    shop()->keyBackClicked();
    shop()->keyBackClicked();
    // Ten frames after leaving, then the completion is posted; the 60 frames that follow take the
    // director past the shop.
    step(10);
    host::HostChannel::shared().post(host::HostChannel::kCompleteTransaction,
                                     Value(compraDe(Value(std::string(kAppId) + ".coinstier1"))));
    step(60);
    // The pointers can be compared because m_scene still holds the old shop; without that
    // reference shop() would read a scene already gone.
    EXPECT_NE(dynamic_cast<ShopScene*>(
                  engine::Director::getInstance()->getRunningScene()->getChildren().front().get()),
              shop());
    // Wherever it is heard (the shop fading out, or the next screen that takes completions), it is heard
    // once.
    host::HostChannel::shared().drain();
    // Two outcomes are accepted. If the completion is still kept, nothing may have been credited
    // yet, and a new shop must receive it. If it is not kept, it was credited already. Either way
    // the balance must end at exactly one pack.
    if (host::HostChannel::shared().keptCount() > 0) {
        EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), 0);
        engine::Director::getInstance()->reset();
        m_scene = ShopScene::scene();
        engine::Director::getInstance()->runWithScene(m_scene);
        host::HostChannel::shared().drain();
    }
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), pack);
    EXPECT_EQ(host::HostChannel::shared().keptCount(), 0u);
}

// A shop or a level handed to the director after the shop on show but replaced before it took the stage
// never enters nor leaves it: it goes with its callbacks all the same, so it cannot take, and lose, the
// next coin pack.
TEST_F(ShopSceneTest, AScreenReplacedBeforeItEnteredTakesNoCoinPack) {
    abrirCon(0);
    engine::Director* director = engine::Director::getInstance();
    // Both kinds of screen that take completions are tried, a second shop and a level.
    for (const char* name : {ShopScene::nombreRegistro, "level:0:0:0"}) {
        SCOPED_TRACE(name);
        const int antes = store()->getIntegerForKey(SettingsKeys::kCoins);
        engine::RefPtr<engine::Scene> dropped = engine::SceneRegistry::create(name);
        ASSERT_TRUE(dropped);
        director->replaceScene(engine::TransitionFade::create(0.5f, dropped));
        // The test gives up its own reference, leaving the transition as the scene's holder.
        // Otherwise the scene would outlive the next replaceScene() and the test would not see
        // what happens when it is destroyed.
        dropped.reset();
        // Thought better of: the shop on show stays.
        director->replaceScene(m_scene);
        step();
        ASSERT_EQ(director->getRunningScene(), m_scene.get());
        host::HostChannel::shared().deliver(host::HostChannel::kCompleteTransaction,
                                            Value(compraDe(Value(std::string(kAppId) + ".coinstier1"))));
        const int ahora = store()->getIntegerForKey(SettingsKeys::kCoins);
        // One pack exactly. Less would mean that the dropped screen's callback took the
        // completion, more that two screens credited it.
        EXPECT_EQ(ahora, antes + Economy::sharedEconomy()->getCoinsQuantity(0));
        EXPECT_EQ(ventanas().getContadorCoins().getLabel()->getString(), std::to_string(ahora))
            << "the shop on show took it";
    }
}

TEST_F(ShopSceneTest, AfterTheShopLeftItsCompletionsWaitForTheNextScreen) {
    abrirCon(0);
    // Resetting the director takes the shop off the stage, and its callback must go with it,
    // although m_scene still refers to the scene.
    engine::Director::getInstance()->reset();
    EXPECT_FALSE(host::HostChannel::shared().hasCallback(host::HostChannel::kCompleteTransaction));
    host::HostChannel::shared().deliver(host::HostChannel::kCompleteTransaction,
                                        Value(compraDe(Value(std::string(kAppId) + ".coinstier2"))));
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), 0);
    // With no callback registered, the channel keeps the completion instead of dropping it, so a
    // paid pack is not lost between screens.
    EXPECT_EQ(host::HostChannel::shared().keptCount(), 1u);

    m_scene = ShopScene::scene();
    engine::Director::getInstance()->runWithScene(m_scene);
    // The new shop has registered its callback by now, so draining gives it the kept completion.
    // The count returns to 0, which means that a later screen cannot credit it again.
    host::HostChannel::shared().drain();
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), Economy::sharedEconomy()->getCoinsQuantity(1));
    EXPECT_EQ(host::HostChannel::shared().keptCount(), 0u);
}

TEST_F(ShopSceneTest, TheHomeButtonFadesOutToTheMenu) {
    PantallaVigilada menu(Salidas::kMenu);
    abrirCon(0);
    tocar(shop()->getBotonHome());
    EXPECT_EQ(vecesOido(ShopScene::sonidoHome), 1);
    // The black background is raised as soon as the button is tapped, so that it covers the shop
    // during the way out.
    EXPECT_EQ(ventanas().getFondoNegro()->getZOrder(), ShopScene::zFondoNegroSalida);
    EXPECT_FALSE(carrusel().getArrastrando()) << "the home touch is not the carousel's";
    // The back key during the fade-out is the same leave, not a second one.
    shop()->keyBackClicked();
    step(ShopScene::esperaTransicion * 60 + 2);
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(fade);
    // The incoming scene is remembered to be compared with the one on stage after the fade. If the
    // back key had started a second leave, a different scene would have arrived.
    engine::Scene* llegando = fade->getInScene();
    step(ShopScene::duracionTransicion * 60 + 5);
    engine::Scene* llegada = engine::Director::getInstance()->getRunningScene();
    EXPECT_EQ(llegada, llegando) << "one scene change";
    EXPECT_TRUE(menu.es(llegada));
}

TEST_F(ShopSceneTest, WhenTheMenuRefusesToOpenTheShopStaysUncovered) {
    // The game's menu stands aside for one that refuses, and comes back after.
    const bool real = engine::SceneRegistry::contains(Salidas::kMenu);
    engine::SceneRegistry::remove(Salidas::kMenu);
    // A factory that returns null stands for a menu that cannot be opened. The name stays
    // registered, so the shop does begin to leave and finds out only when it asks for the scene.
    engine::SceneRegistry::add(Salidas::kMenu, [](const std::string&) { return nullptr; });
    abrirCon(0);
    tocar(shop()->getBotonHome());
    step(ShopScene::esperaTransicion * 60 + 30);
    // The registry is shared by all tests, so the entry is restored by hand before the checks. The
    // real menu is added again only if it was there at the start.
    engine::SceneRegistry::remove(Salidas::kMenu);
    if (real) {
        engine::SceneRegistry::add(Salidas::kMenu, [](const std::string&) { return MenuScene::scene(); });
    }
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_scene.get());
    // The leave is undone completely: the background is transparent again and back at its normal
    // order. Left raised, it would cover the shop the next time a window darkened the screen.
    EXPECT_EQ(ventanas().getFondoNegro()->getOpacity(), 0);
    EXPECT_EQ(ventanas().getFondoNegro()->getZOrder(), VentanasTienda::zFondoNegro);
    arrastrar(-100.0f);
    step(kFramesGiro);
    // A drag that still turns the carousel shows that touches were given back as well, not just
    // the picture.
    EXPECT_EQ(carrusel().getTiritoActual(), 1) << "the shop still works";
}

// A stored 2147483000 plus a coin pack once wrapped to a negative balance: the pack is credited up to the
// ceiling instead.
TEST_F(ShopSceneTest, ACoinPackAtTheCeilingIsCreditedUpToIt) {
    store()->setIntegerForKey(SettingsKeys::kCoins, 2147483000);
    abrirCon(0);
    host::HostChannel::shared().post(host::HostChannel::kCompleteTransaction,
                                     Value(compraDe(Value(std::string(kAppId) + ".coinstier2"))));
    host::HostChannel::shared().drain();
    // The stored figure was above the ceiling, so it ends lower than it began: the result is held
    // to the ceiling instead of being added to the raw 2147483000, and the label shows the same
    // number.
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::kCoins), Balance::kCeiling);
    EXPECT_EQ(ventanas().getContadorCoins().getLabel()->getString(), std::to_string(Balance::kCeiling));
}

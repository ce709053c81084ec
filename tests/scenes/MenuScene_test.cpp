// The main menu on a real scene, headless: the orbit, the buttons and the one way out, the supernova
// window and counters, the shop badge, the store's coin packs, the back key, and the daily gift of the
// social buttons with its cool-down per channel.
#include "scenes/PantallaPrueba.h"

#include "data/Balance.h"
#include "data/Economy.h"
#include "data/SettingsKeys.h"
#include "engine/2d/SpriteFrameCache.h"
#include "kestrova/Random.h"
#include "scenes/CreditsScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ShopScene.h"

#include <cmath>
#include <fstream>

using namespace tienda_prueba;
using engine::Value;
using engine::ValueMap;

namespace {

// The cool-down is taken from the menu, in seconds like the test clock, so the cases around it
// move with the constant.
constexpr double kDia = MenuScene::esperaRegalo;

// Frames until every button has grown in (the last delay, 1.1 s, and 1 s of growth) and settled.
constexpr int kFramesAparicion = 150;
// Frames from a choice until the next screen has fully taken over.
constexpr int kFramesSalidaMenu =
    static_cast<int>((MenuScene::esperaTransicion + MenuScene::duracionTransicion) * 60) + 10;

} // namespace

// The tests drive the menu by touches and by messages from a pretend host, then check the store,
// the labels and the logs of sounds and messages. Balances, last post times, language and economy
// are set before abrir wherever the menu must open with them.
class MenuSceneTest : public PantallaPrueba {
protected:
    // The economy is one shared object, so a file loaded by economiaDeUnPack would carry over into
    // the next test. Loading without a path brings the shipped one back, and the assertion stops a
    // failed reload from passing unseen.
    void TearDown() override {
        PantallaPrueba::TearDown();
        // Tests that loaded an economy of their own give the shipped one back.
        ASSERT_TRUE(Economy::sharedEconomy()->load().ok());
    }

    void abrir() {
        // A second abrir in one test, as in the loops over languages, finds a scene running and
        // sets the screen up again before the new menu is built.
        if (engine::Director::getInstance()->getRunningScene()) {
            pantalla(768.0f, 1024.0f);
        }
        correr(MenuScene::scene());
        step();
    }

    // Takes the first child of the scene the test started, with an unchecked cast, so the menu
    // must stay its first child. After a change of screen use pantallaActual, because m_scene
    // still names the old scene.
    MenuScene* menu() const { return static_cast<MenuScene*>(m_scene->getChildren().front().get()); }
    VentanasTienda& ventanas() const { return menu()->getVentanas(); }

    // Plays the host's part: it reports a finished post to the callback the menu registered, with
    // an empty value.
    void postear(const char* callback) { host::HostChannel::shared().deliver(callback, Value()); }

    // Reads the stored balance and not the label, so a test can tell a wrong purchase from a wrong
    // display.
    int coins() const { return store()->getIntegerForKey(SettingsKeys::kCoins); }
    int supernovas() const { return store()->getIntegerForKey(SettingsKeys::kSupernovas); }

    // An economy of the test's own: only shot type 1's first pack costs 600 coins or less.
    void economiaDeUnPack() {
        std::string tiritos;
        for (int t = 0; t < Economy::kShotTypeCount; ++t) {
            tiritos += "<array>";
            for (int p = 0; p < Economy::kPacksPerShotType; ++p) {
                // Type 0 is free, and the badge tests expect it not to be counted. Type 1 costs
                // 500 for its first pack and the rest start at 1000, rising by 100 a pack, so 600
                // coins afford one pack and 450 none.
                int precio = t == 0 ? 0 : (t == 1 && p == 0 ? 500 : 1000 + 100 * p);
                tiritos += pack(precio, 3);
            }
            tiritos += "</array>";
        }
        // The supernova pack costs 150 coins, and the first coin pack gives 600. The badge tests
        // rest on these two numbers: 600 is enough for the 500 pack, and 600 - 150 = 450 is not.
        std::filesystem::path file = m_root / "economy.plist";
        std::ofstream(file) << plist("<dict><key>supernovas</key><array>" + pack(150, 3) +
                                     "</array><key>coins</key><array>" + pack(1, 600) + pack(2, 1500) +
                                     pack(4, 4000) + "</array><key>tiritos</key><array>" + tiritos +
                                     "</array></dict>");
        // This replaces the shared economy, so it must run before abrir for the menu to open with
        // these prices. TearDown undoes it.
        ASSERT_TRUE(Economy::sharedEconomy()->load(file.string()).ok());
    }

    static std::string pack(int precio, int cantidad) {
        return "<dict><key>price</key><integer>" + std::to_string(precio) +
               "</integer><key>quantity</key><integer>" + std::to_string(cantidad) + "</integer></dict>";
    }
};

TEST_F(MenuSceneTest, TheButtonsOrbitTheLogoFromTheFirstFrame) {
    abrir();
    const engine::Vec2 centro = menu()->getLogo()->getPosition();
    const float radio = menu()->radioOrbita();
    // The radius is half the logo plus three quarters of the play button's width, so it changes
    // when either picture does.
    EXPECT_FLOAT_EQ(radio, 0.5f * menu()->getLogo()->getContentSize().width +
                               0.75f * menu()->getBoton(MenuScene::botonPlay)->getContentSize().width);
    // Starts at 1 because abrir has already run one frame. The first round therefore steps 0
    // frames, and the next one 59 to reach frame 60.
    int hecho = 1;
    for (int frame : {1, 60, 300, 1000}) {
        step(frame - hecho);
        hecho = frame;
        // The orbit turns 0.3 radians a second: 0.3 at frame 60, 1.5 at frame 300 and 5 at frame
        // 1000.
        const float theta = 0.3f * static_cast<float>(frame) / 60.0f;
        for (int i = 0; i < MenuScene::cantidadBotones; ++i) {
            // Five buttons share the circle, so each stands 72 degrees after the one before it, in
            // the order of the enum.
            const float phi = theta + static_cast<float>(i) * 2.0f * 3.14159265f / 5.0f;
            const engine::Vec2 p = menu()->getBoton(static_cast<MenuScene::Boton>(i))->getPosition();
            EXPECT_NEAR(p.x, centro.x + radio * std::cos(phi), 0.05f) << "frame " << frame << " button " << i;
            EXPECT_NEAR(p.y, centro.y + radio * std::sin(phi), 0.05f) << "frame " << frame << " button " << i;
        }
    }
}

TEST_F(MenuSceneTest, EveryButtonGrowsInAfterItsDelayAndPlayBreathes) {
    abrir();
    const struct Case {
        MenuScene::Boton boton;
        float espera;
    } cases[] = {{MenuScene::botonPlay, 0.8f},
                 {MenuScene::botonOptions, 0.9f},
                 {MenuScene::botonCredits, 1.0f},
                 {MenuScene::botonShop, 1.1f},
                 {MenuScene::botonLeaderboard, 1.0f}};
    // With the frame from abrir this is frame 45, or 0.75 seconds, just short of the first delay
    // of 0.8.
    step(44);
    for (const Case& c : cases) {
        EXPECT_EQ(menu()->getBoton(c.boton)->getScale(), 0.0f) << c.boton;
        // A button that has not appeared yet is hidden by its scale of zero and not by its
        // opacity, which the exit fades separately.
        EXPECT_EQ(menu()->getBoton(c.boton)->getOpacity(), 255) << c.boton;
    }
    // Forty-five frames have passed, so this brings the total to kFramesAparicion, when the button
    // with the longest delay has settled.
    step(kFramesAparicion - 45);
    for (const Case& c : cases) {
        EXPECT_NEAR(menu()->getBoton(c.boton)->getScale(), MenuScene::escalaBoton, 0.01f) << c.boton;
    }
    // Three seconds in, play dips towards 0.6; the others stay.
    step(3 * 60 + 10 - kFramesAparicion);
    EXPECT_LT(menu()->getBoton(MenuScene::botonPlay)->getScale(), MenuScene::escalaBoton - 0.02f);
    EXPECT_NEAR(menu()->getBoton(MenuScene::botonOptions)->getScale(), MenuScene::escalaBoton, 0.01f);
}

// The orbit radius comes from the pictures' sizes; all five buttons stay whole on the screen all the way
// round, on a 3:4 and a 9:16 screen.
TEST_F(MenuSceneTest, AllFiveButtonsStayOnScreenAllTheWayRound) {
    for (engine::Size frame : {engine::Size(768.0f, 1024.0f), engine::Size(720.0f, 1280.0f)}) {
        // The screen size has to be in place before the menu is built, since the layout and the
        // visible box depend on it.
        pantalla(frame.width, frame.height);
        correr(MenuScene::scene());
        const engine::Rect visible = Kestrova::ScaleHelper::visibleOutterBox();
        // One full turn at the orbit's speed, in frames. At 0.3 radians a second that is about
        // 1256, looked at every 20 frames.
        const int vuelta = static_cast<int>(2.0f * 3.14159265f / MenuScene::velocidadOrbita * 60.0f);
        for (int f = 0; f < vuelta; f += 20) {
            for (int i = 0; i < MenuScene::cantidadBotones; ++i) {
                engine::Sprite* boton = menu()->getBoton(static_cast<MenuScene::Boton>(i));
                // Half the button's width at its final scale is used from the first frame on, even
                // while the button is still growing, so the check is never easier than the settled
                // picture. The same half width serves for both directions.
                const float r = 0.5f * MenuScene::escalaBoton * boton->getContentSize().width;
                const engine::Vec2 p = boton->getPosition();
                EXPECT_TRUE(p.x - r >= visible.getMinX() && p.x + r <= visible.getMaxX() &&
                            p.y - r >= visible.getMinY() && p.y + r <= visible.getMaxY())
                    << frame.width << "x" << frame.height << " frame " << f << " button " << i;
            }
            step(20);
        }
    }
}

TEST_F(MenuSceneTest, PlayOpensTheGalaxiesWithTheFirstGalaxyInFront) {
    // Takes the place of the galaxy screen and counts how often it is asked for. It must exist
    // before the button is pressed.
    PantallaVigilada galaxias("galaxies");
    // A value other than 0, so that the reset to the first galaxy can be seen, and so can its
    // moment.
    GameplayLayer::_galaxy = 2;
    abrir();
    step(kFramesAparicion);
    tocar(menu()->getBoton(MenuScene::botonPlay));
    EXPECT_TRUE(menu()->getLeaving());
    EXPECT_EQ(vecesOido(MenuScene::sonidoBoton), 1);
    // The dimmer is lifted above its usual layer for the exit, because it must cover the buttons
    // and not just lie behind the windows.
    EXPECT_EQ(ventanas().getFondoNegro()->getZOrder(), MenuScene::zDimmerSalida);
    // Stops a few frames before the change of scene. By then the fade is complete, but the galaxy
    // must still be the old one.
    step(static_cast<int>(MenuScene::esperaTransicion * 60) - 3);
    EXPECT_EQ(GameplayLayer::_galaxy, 2) << "the galaxy is chosen when the screen changes";
    EXPECT_FALSE(enTransicion());
    EXPECT_EQ(menu()->getBoton(MenuScene::botonOptions)->getOpacity(), 0);
    EXPECT_EQ(menu()->getBadge()->getOpacity(), 0);
    EXPECT_EQ(ventanas().getFondoNegro()->getOpacity(), 255);
    step(kFramesSalidaMenu);
    EXPECT_EQ(GameplayLayer::_galaxy, 0);
    EXPECT_EQ(pantallaActual<MenuScene>(), nullptr);
    EXPECT_EQ(galaxias.pedidas(), 1);
}

TEST_F(MenuSceneTest, WhileLeavingNoOtherButtonOrTheLogoDoesAnything) {
    PantallaVigilada opciones("options");
    PantallaVigilada galaxias("galaxies");
    PantallaVigilada tienda("shop");
    // Play would set this to 0, so a 3 at the end shows that the tap on play had no effect.
    GameplayLayer::_galaxy = 3;
    abrir();
    step(kFramesAparicion);
    tocar(menu()->getBoton(MenuScene::botonOptions));
    // Two frames into the exit the buttons are still on screen, which makes this the moment when a
    // second tap could land.
    step(2);
    tocar(menu()->getBoton(MenuScene::botonPlay));
    tocar(menu()->getBoton(MenuScene::botonShop));
    tocar(menu()->getBoton(MenuScene::botonLeaderboard));
    tocar(menu()->getLogo());
    EXPECT_EQ(vecesOido(MenuScene::sonidoBoton), 1);
    EXPECT_EQ(vecesOido(MenuScene::sonidoLogo), 0);
    EXPECT_EQ(vecesEnviado(MenuScene::showScoresName), 0);
    // Runs past the change of scene, since a second choice would show up there as another
    // requested screen.
    step(kFramesSalidaMenu);
    EXPECT_EQ(GameplayLayer::_galaxy, 3) << "play was never taken";
    EXPECT_EQ(opciones.pedidas(), 1);
    EXPECT_EQ(galaxias.pedidas() + tienda.pedidas(), 0);
}

TEST_F(MenuSceneTest, TheLeaderboardAndTheLogoBounceWithoutLeaving) {
    abrir();
    step(kFramesAparicion);
    tocar(menu()->getBoton(MenuScene::botonLeaderboard));
    EXPECT_EQ(vecesEnviado(MenuScene::showScoresName), 1);
    EXPECT_EQ(vecesOido(MenuScene::sonidoBoton), 1);
    // Three frames in, the bounce is on its way down, so the scale must be under its resting
    // value.
    step(3);
    EXPECT_LT(menu()->getBoton(MenuScene::botonLeaderboard)->getScale(), MenuScene::escalaBoton);
    // The second tap falls within the first bounce and sound. It must be heard too, not dropped.
    tocar(menu()->getLogo());
    tocar(menu()->getLogo());
    EXPECT_EQ(vecesOido(MenuScene::sonidoLogo), 2);
    // The first logo sound was stopped before the second began.
    int paradas = 0;
    // Adds up the stops in the audio log. At least one is asked for, not an exact number, because
    // two taps need one stop between them and others do no harm.
    for (const engine::AudioEvent& e : engine::AudioEngine::getInstance()->getLog()) {
        paradas += e.kind == engine::AudioEvent::Kind::EffectStop ? 1 : 0;
    }
    EXPECT_GE(paradas, 1);
    step(3);
    EXPECT_LT(menu()->getLogoRing()->getScale(), 1.0f);
    EXPECT_FALSE(menu()->getLeaving());
    // A second and a half lets both bounces end. The logo must be back at full size, with no
    // shrinking left over from the tap that interrupted the first.
    step(90);
    EXPECT_NEAR(menu()->getLogo()->getScale(), 1.0f, 0.01f);
}

TEST_F(MenuSceneTest, TheBackKeyEndsTheSessionAndTheGame) {
    abrir();
    engine::Director::getInstance()->dispatchBackKey();
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    // The analytics session ends together with the game, and a second back key must not report it
    // again.
    EXPECT_EQ(analytics.ended, 1);
    engine::Director::getInstance()->dispatchBackKey();
    EXPECT_EQ(analytics.ended, 1) << "one session, ended once";
}

// In the moment between a chosen button and its change of scene the back key still quits, and the scene
// the button chose never opens.
TEST_F(MenuSceneTest, TheBackKeyEndsTheGameEvenWhileAChosenButtonLeadsAway) {
    PantallaVigilada opciones("options");
    abrir();
    step(kFramesAparicion);
    tocar(menu()->getBoton(MenuScene::botonOptions));
    step(2);
    ASSERT_TRUE(menu()->getLeaving());
    engine::Director::getInstance()->dispatchBackKey();
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    EXPECT_EQ(analytics.ended, 1);
    // Keeps the frames running beyond the moment when the options would have opened, because a
    // change that was still pending would happen here.
    step(kFramesSalidaMenu);
    EXPECT_EQ(opciones.pedidas(), 0);
}

TEST_F(MenuSceneTest, TooFewCoinsForAPackChangeNothingAndPlayNothing) {
    // One coin less than the price is the closest balance that must be refused.
    const int precio = static_cast<int>(Economy::sharedEconomy()->getSupernovasPrice(0));
    store()->setIntegerForKey(SettingsKeys::kCoins, precio - 1);
    store()->setIntegerForKey(SettingsKeys::kSupernovas, 4);
    abrir();
    tocar(ventanas().getBotonSupernovas());
    ASSERT_EQ(menu()->getOpenWindow(), MenuScene::openSupernovas);
    // Opening the window makes a sound of its own, so the log is emptied after it and before the
    // refused tap.
    engine::AudioEngine::getInstance()->clearLog();
    tocar(ventanas().getBotonSupernova(0));
    EXPECT_EQ(coins(), precio - 1);
    EXPECT_EQ(supernovas(), 4);
    EXPECT_TRUE(engine::AudioEngine::getInstance()->getLog().empty());
    // A refused purchase must not roll the counter, and a roll would show as an action running on
    // its label.
    EXPECT_EQ(ventanas().getContadorCoins().getLabel()->getNumberOfRunningActions(), 0u);
}

TEST_F(MenuSceneTest, AnExactPricePurchaseRollsTheCountersInOppositeDirections) {
    const Economy* economy = Economy::sharedEconomy();
    const int precio = static_cast<int>(economy->getSupernovasPrice(1));
    // The balance equals the price, which must be enough and leave exactly 0.
    store()->setIntegerForKey(SettingsKeys::kCoins, precio);
    store()->setIntegerForKey(SettingsKeys::kSupernovas, 2);
    abrir();
    tocar(ventanas().getBotonSupernovas());
    EXPECT_EQ(ventanas().getFondoNegro()->getOpacity(), VentanasTienda::opacidadFondo);
    EXPECT_EQ(vecesOido(VentanasTienda::sonidoAbrir), 1);
    tocar(ventanas().getBotonSupernova(1));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(supernovas(), 2 + economy->getSupernovasQuantity(1));
    EXPECT_EQ(vecesOido(VentanasTienda::sonidoCompra), 1);
    const ContadorRodante& sn = ventanas().getContadorSupernovas();
    const ContadorRodante& cn = ventanas().getContadorCoins();
    // Checked before the roll has had time to end. Supernovas go up and coins go down in one
    // purchase, so the two labels must start on opposite sides of their resting lines.
    EXPECT_LT(sn.getLabel()->getPositionY(), sn.getReposoY()) << "a gain comes in from below";
    EXPECT_GT(cn.getLabel()->getPositionY(), cn.getReposoY()) << "a spending comes in from above";
    // Twenty frames are enough for the roll to finish, so the labels must be exactly on their
    // lines and not just close.
    step(20);
    EXPECT_FLOAT_EQ(sn.getLabel()->getPositionY(), sn.getReposoY());
    EXPECT_FLOAT_EQ(cn.getLabel()->getPositionY(), cn.getReposoY());
    EXPECT_EQ(cn.getLabel()->getString(), "0");
    EXPECT_EQ(sn.getLabel()->getString(), std::to_string(2 + economy->getSupernovasQuantity(1)));

    tocar(ventanas().getBotonCerrar());
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openNone);
    EXPECT_EQ(ventanas().getFondoNegro()->getOpacity(), 0);
    EXPECT_EQ(vecesOido(VentanasTienda::sonidoCerrar), 1);
}

// A second change while the first roll still runs starts from the label's resting line.
TEST_F(MenuSceneTest, ASecondRollWithinTheFirstStartsFromTheRestingLine) {
    abrir();
    menu()->animacionAgregarCoins(100);
    // Six frames leave the first roll unfinished; the assertion below makes sure of it, or the
    // second roll would prove nothing.
    step(6);
    const ContadorRodante& cn = ventanas().getContadorCoins();
    ASSERT_NE(cn.getLabel()->getPositionY(), cn.getReposoY());
    menu()->animacionAgregarCoins(50);
    // The distance a label travels in a roll, measured from its own height. A gain starts this far
    // below the resting line.
    const float h = ContadorRodante::alturaRodar * cn.getLabel()->getContentSize().height;
    EXPECT_FLOAT_EQ(cn.getLabel()->getPositionY(), cn.getReposoY() - h);
    EXPECT_FLOAT_EQ(cn.getAnterior()->getPositionY(), cn.getReposoY());
    // The outgoing label holds the total from before the second gain, 100, and leaves from the
    // resting line while 150 comes in.
    EXPECT_EQ(cn.getAnterior()->getString(), "100");
    // If the second roll had taken the halfway position as its line, the label would come to rest
    // too low here.
    step(14);
    EXPECT_FLOAT_EQ(cn.getLabel()->getPositionY(), cn.getReposoY());
    EXPECT_EQ(cn.getLabel()->getString(), "150");
    EXPECT_EQ(coins(), 150);
}

TEST_F(MenuSceneTest, TheBadgeShowsOneAfterACoinPackMakesAPackAffordable) {
    economiaDeUnPack();
    abrir();
    // With no coins the badge hides together with its number, although the free packs of type 0
    // cost nothing.
    EXPECT_FALSE(menu()->getBadge()->isVisible());
    EXPECT_FALSE(menu()->getBadgeLabel()->isVisible());
    // Delivers a paid coin pack the way the host does. The last part of the product name picks the
    // pack, here the first, which gives 600 coins.
    host::HostChannel::shared().deliver(host::HostChannel::kCompleteTransaction,
                                        Value(compraDe("com.example.orvanta.coinstier1")));
    EXPECT_EQ(coins(), 600);
    EXPECT_TRUE(menu()->getBadge()->isVisible());
    // The badge counts the packs the balance can pay for: 600 covers the 500 pack and not the ones
    // from 1000 up.
    EXPECT_EQ(menu()->getBadgeLabel()->getString(), "1");
    EXPECT_EQ(vecesOido(VentanasTienda::sonidoCompra), 1);
    const ContadorRodante& cn = ventanas().getContadorCoins();
    EXPECT_LT(cn.getLabel()->getPositionY(), cn.getReposoY()) << "the coins roll up";

    // Another application's product changes nothing.
    host::HostChannel::shared().deliver(host::HostChannel::kCompleteTransaction,
                                        Value(compraDe("com.other.game.coinstier1")));
    EXPECT_EQ(coins(), 600);
}

TEST_F(MenuSceneTest, BuyingSupernovasRefreshesTheBadge) {
    economiaDeUnPack();
    store()->setIntegerForKey(SettingsKeys::kCoins, 600);
    abrir();
    ASSERT_EQ(menu()->getBadgeLabel()->getString(), "1");
    tocar(ventanas().getBotonSupernovas());
    tocar(ventanas().getBotonSupernova(0));
    // 600 - 150 leaves 450, which is under the cheapest counted price of 500, so the badge has to
    // go without the menu being opened again.
    EXPECT_EQ(coins(), 450);
    EXPECT_FALSE(menu()->getBadge()->isVisible());
}

TEST_F(MenuSceneTest, TheSocialButtonsAskTheHostToPostInTheDevicesLanguage) {
    for (const char* lengua : {engine::Device::kEnglish, engine::Device::kSpanish}) {
        engine::Device::setLanguage(lengua);
        // The list of sent messages lasts through the whole test, so it is emptied for each
        // language before its menu is opened.
        enviados.clear();
        abrir();
        tocar(menu()->getTwitterButton());
        tocar(menu()->getFacebookButton());
        ASSERT_EQ(enviados.size(), 2u) << lengua;
        EXPECT_EQ(enviados[0].first, MenuScene::postTweetName);
        EXPECT_EQ(enviados[0].second.at("text"), std::string(lengua) == engine::Device::kSpanish
                                                     ? MenuScene::textoTweetEspanol
                                                     : MenuScene::textoTweet);
        EXPECT_EQ(enviados[1].first, MenuScene::openFacebookName);
        // The Facebook request carries no text, unlike the tweet, whose text follows the language.
        EXPECT_TRUE(enviados[1].second.empty());
        // Posting alone rewards nothing.
        EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openNone);
        // Asking for a post does not start the cool-down. The time is written when the host
        // reports the post as completed.
        EXPECT_EQ(store()->getDoubleForKey(SettingsKeys::kTiempoAnteriorTwitter), 0.0);
    }
    // With a window open they do nothing.
    tocar(ventanas().getBotonSupernovas());
    // Opening the window comes first and the list is emptied after it, so an entry here could come
    // from the tweet button alone.
    enviados.clear();
    tocar(menu()->getTwitterButton());
    EXPECT_TRUE(enviados.empty());
}

TEST_F(MenuSceneTest, TheFirstPostOnAFreshInstallIsRewardedWithNoIconShownBefore) {
    abrir();
    // Two seconds pass so that an icon wrongly offered on a fresh install would have had time to
    // appear.
    step(120);
    EXPECT_FALSE(menu()->getFacebookGift()->isVisible());
    EXPECT_FALSE(menu()->getTwitterGift()->isVisible());
    postear(MenuScene::completePostFacebookName);
    // The reward writes the current time for its channel, and the next cool-down is measured from
    // it.
    EXPECT_EQ(store()->getDoubleForKey(SettingsKeys::kTiempoAnteriorFacebook), reloj.seconds());
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openGift);
    EXPECT_TRUE(menu()->getGiftWindow()->isVisible());
    EXPECT_EQ(ventanas().getFondoNegro()->getOpacity(), VentanasTienda::opacidadFondo);
    EXPECT_EQ(vecesOido(MenuScene::sonidoRegalo), 1);
    // A second later the icon is still hidden, since the channel has just been used.
    step(60);
    EXPECT_FALSE(menu()->getFacebookGift()->isVisible());

    tocar(menu()->getGiftClose());
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openNone);
    EXPECT_FALSE(menu()->getGiftWindow()->isVisible());
    EXPECT_EQ(ventanas().getFondoNegro()->getOpacity(), 0);
}

TEST_F(MenuSceneTest, APostADaySecondShortOfTheCoolDownGrantsNothingAndOneAtTheFullDayAGift) {
    // One second less than the cool-down has passed, so the post comes at the last whole second
    // that must be refused.
    const double anterior = reloj.seconds() - (kDia - 1.0);
    store()->setDoubleForKey(SettingsKeys::kTiempoAnteriorTwitter, anterior);
    abrir();
    postear(MenuScene::completePostTwitterName);
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openNone);
    // A refused post leaves the stored time alone. Writing the current time instead would push the
    // gift back with each early post.
    EXPECT_EQ(store()->getDoubleForKey(SettingsKeys::kTiempoAnteriorTwitter), anterior);
    EXPECT_EQ(coins() + supernovas(), 0);
    EXPECT_EQ(vecesOido(MenuScene::sonidoRegalo), 0);
    step();
    EXPECT_FALSE(menu()->getTwitterGift()->isVisible());

    // Now exactly the full cool-down has passed, and the limit itself counts as ready.
    reloj.advanceSeconds(1.0);
    // The icons are brought up to date by the menu's frames, so the clock alone does not change
    // them.
    step();
    EXPECT_TRUE(menu()->getTwitterGift()->isVisible()) << "the gift is ready a full day on";
    EXPECT_GT(menu()->getTwitterGift()->getNumberOfRunningActions(), 0u) << "and pulses";
    EXPECT_FALSE(menu()->getFacebookGift()->isVisible());
    postear(MenuScene::completePostTwitterName);
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openGift);
    EXPECT_EQ(store()->getDoubleForKey(SettingsKeys::kTiempoAnteriorTwitter), reloj.seconds());
    EXPECT_FALSE(menu()->getTwitterGift()->isVisible());
    // The pulse must stop as well as hide, or it would go on running on an icon nobody sees.
    EXPECT_EQ(menu()->getTwitterGift()->getNumberOfRunningActions(), 0u);
}

TEST_F(MenuSceneTest, TheTwoChannelsCoolDownApart) {
    abrir();
    postear(MenuScene::completePostTwitterName);
    ASSERT_EQ(menu()->getOpenWindow(), MenuScene::openGift);
    tocar(menu()->getGiftClose());
    // Ten seconds part the two channels, which makes their stored times differ and shows which one
    // was written.
    reloj.advanceSeconds(10.0);
    postear(MenuScene::completePostTwitterName);
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openNone) << "twitter cools down";
    postear(MenuScene::completePostFacebookName);
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openGift) << "facebook does not";
    EXPECT_EQ(store()->getDoubleForKey(SettingsKeys::kTiempoAnteriorFacebook), reloj.seconds());
    // Still the time of the first post: the refused one ten seconds later did not move it.
    EXPECT_EQ(store()->getDoubleForKey(SettingsKeys::kTiempoAnteriorTwitter), reloj.seconds() - 10.0);
    EXPECT_EQ(vecesOido(MenuScene::sonidoRegalo), 2);
}

// A clock set back leaves a stored time in the future; it counts as now, so the channel waits one day at
// most rather than until the clock catches up.
TEST_F(MenuSceneTest, AClockSetBackBlocksAChannelForADayAtMost) {
    // Thirty days ahead of the clock. Measured plainly from this time, the channel would stay
    // closed for thirty-one days.
    store()->setDoubleForKey(SettingsKeys::kTiempoAnteriorFacebook, reloj.seconds() + 30.0 * kDia);
    abrir();
    postear(MenuScene::completePostFacebookName);
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openNone);
    // The future time has been replaced by the current one, so a normal cool-down starts from
    // here.
    EXPECT_EQ(store()->getDoubleForKey(SettingsKeys::kTiempoAnteriorFacebook), reloj.seconds());
    reloj.advanceSeconds(kDia - 1.0);
    step();
    // One second short of the day must still be refused, so the correction gives no early gift
    // either.
    postear(MenuScene::completePostFacebookName);
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openNone);
    reloj.advanceSeconds(1.0);
    step();
    EXPECT_TRUE(menu()->getFacebookGift()->isVisible());
    postear(MenuScene::completePostFacebookName);
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openGift);
}

// A gift arriving over the open supernova window takes its place: no window is left showing without
// taking the touches once the gift is closed.
TEST_F(MenuSceneTest, AGiftOverTheSupernovaWindowClosesIt) {
    PantallaVigilada opciones("options");
    abrir();
    step(kFramesAparicion);
    tocar(ventanas().getBotonSupernovas());
    ASSERT_TRUE(ventanas().getVentanaSupernovas()->isVisible());
    postear(MenuScene::completePostTwitterName);
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openGift);
    EXPECT_FALSE(ventanas().getVentanaSupernovas()->isVisible());
    EXPECT_TRUE(menu()->getGiftWindow()->isVisible());
    // The background stays dark through the exchange, because one window takes over from the
    // other.
    EXPECT_EQ(ventanas().getFondoNegro()->getOpacity(), VentanasTienda::opacidadFondo);
    tocar(menu()->getGiftClose());
    EXPECT_FALSE(ventanas().getVentanaSupernovas()->isVisible());
    EXPECT_FALSE(menu()->getGiftWindow()->isVisible());
    EXPECT_EQ(ventanas().getFondoNegro()->getOpacity(), 0);
    // The supernova box opens its window over the gift's too.
    postear(MenuScene::completePostFacebookName);
    tocar(ventanas().getBotonSupernovas());
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openSupernovas);
    EXPECT_FALSE(menu()->getGiftWindow()->isVisible());
    tocar(ventanas().getBotonCerrar());
    // A tap that reaches the orbit again shows that closing the last window gave the touches back
    // to the menu.
    tocar(menu()->getBoton(MenuScene::botonOptions));
    EXPECT_TRUE(menu()->getLeaving());
}

TEST_F(MenuSceneTest, WhileAWindowIsOpenTheOrbitingButtonsAndTheLogoRest) {
    abrir();
    step(kFramesAparicion);
    tocar(ventanas().getBotonSupernovas());
    // Straight to the menu's own touch handler: the window's buttons may lie over the orbit.
    for (engine::Node* node : {static_cast<engine::Node*>(menu()->getBoton(MenuScene::botonPlay)),
                               static_cast<engine::Node*>(menu()->getBoton(MenuScene::botonLeaderboard)),
                               static_cast<engine::Node*>(menu()->getLogo())}) {
        // The touch is made by hand and given to the menu's handler alone, in view and in scene
        // coordinates. A false answer means the menu does not claim it.
        engine::RefPtr<engine::Touch> touch = engine::Touch::create();
        const engine::Vec2 p = centroEnPantalla(node);
        touch->setTouchInfo(0, vista(p), p);
        EXPECT_FALSE(menu()->touchBegan(touch.get()));
    }
    EXPECT_EQ(menu()->getOpenWindow(), MenuScene::openSupernovas);
    EXPECT_FALSE(menu()->getLeaving());
    EXPECT_EQ(vecesEnviado(MenuScene::showScoresName), 0);
    EXPECT_EQ(vecesOido(MenuScene::sonidoLogo), 0);
}

TEST_F(MenuSceneTest, GiftsFollowTheTableAndCentreTheirIconAndText) {
    store()->setIntegerForKey(SettingsKeys::kCoins, 10);
    store()->setIntegerForKey(SettingsKeys::shootsTirito(5), 2);
    abrir();
    // Hands over the gift for a given number directly, without the random draw, so each row of the
    // table can be reached.
    menu()->entregarRegalo(73);
    EXPECT_EQ(coins(), 5010);
    EXPECT_EQ(menu()->getPrizeLabel()->getString(), "x 5000");
    EXPECT_EQ(
        menu()->getPrizeIcon()->getSpriteFrame(),
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("Premios_CofreMonedas.png").get());
    const ContadorRodante& cn = ventanas().getContadorCoins();
    EXPECT_LT(cn.getLabel()->getPositionY(), cn.getReposoY()) << "coins roll up";
    // Lets the coins finish rolling. Otherwise the first roll would still be moving when the next
    // gift is checked for causing none.
    step(20);

    menu()->entregarRegalo(74);
    // The store held 2 shots of type 5, and number 74, the single number that gives this gift,
    // adds one.
    EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::shootsTirito(5)), 3);
    EXPECT_EQ(coins(), 5010);
    EXPECT_EQ(menu()->getPrizeLabel()->getString(), "x 1");
    EXPECT_EQ(menu()->getPrizeIcon()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("Premios_TiritoBall.png").get());
    EXPECT_FLOAT_EQ(cn.getLabel()->getPositionY(), cn.getReposoY()) << "a shot gift rolls no counter";
    EXPECT_EQ(ventanas().getContadorSupernovas().getLabel()->getNumberOfRunningActions(), 0u);

    // The icon and text are centred as a pair.
    const float ancho = menu()->getGiftWindow()->getContentSize().width;
    const float izquierda = menu()->getPrizeIcon()->getPositionX();
    const float derecha =
        menu()->getPrizeLabel()->getPositionX() + menu()->getPrizeLabel()->getContentSize().width;
    // The space left of the icon must equal the space right of the text. In a window 400 wide, an
    // icon starting at 100 needs a text that ends at 300.
    EXPECT_NEAR(izquierda, ancho - derecha, 0.01f);

    // Each edge of the table, with what it grants.
    const struct Case {
        int r;
        const char* texto;
        int coins;
        int supernovas;
        int tipo;
        int tiros;
    } cases[] = {{0, "x 500", 500, 0, 0, 0},
                 {39, "x 500", 500, 0, 0, 0},
                 {40, "x 3 Supernovas!", 0, 3, 0, 0},
                 {59, "x 3 Supernovas!", 0, 3, 0, 0},
                 {60, "x 1000", 1000, 0, 0, 0},
                 {69, "x 1000", 1000, 0, 0, 0},
                 {70, "x 5000", 5000, 0, 0, 0},
                 {75, "x 3", 0, 0, 4, 3},
                 {79, "x 3", 0, 0, 4, 3},
                 {80, "x 5", 0, 0, 1, 5},
                 {89, "x 5", 0, 0, 1, 5},
                 {90, "x 5", 0, 0, 2, 5},
                 {94, "x 5", 0, 0, 2, 5},
                 {95, "x 3", 0, 0, 3, 3},
                 {99, "x 3", 0, 0, 3, 3}};
    for (const Case& c : cases) {
        // The gifts pile up in one store through the loop, so each row compares with the balance
        // just before it.
        const int antesCoins = coins();
        const int antesSupernovas = supernovas();
        // The type means something only in rows that give shots. In the others it is a plain 0 and
        // is not looked up.
        const int antesTiros = c.tiros ? store()->getIntegerForKey(SettingsKeys::shootsTirito(c.tipo)) : 0;
        menu()->entregarRegalo(c.r);
        EXPECT_EQ(menu()->getPrizeLabel()->getString(), c.texto) << c.r;
        EXPECT_EQ(coins(), antesCoins + c.coins) << c.r;
        EXPECT_EQ(supernovas(), antesSupernovas + c.supernovas) << c.r;
        if (c.tiros) {
            EXPECT_EQ(store()->getIntegerForKey(SettingsKeys::shootsTirito(c.tipo)), antesTiros + c.tiros)
                << c.r;
        }
    }
}

TEST_F(MenuSceneTest, ACompletedPostDrawsItsGiftFromTheProcessWideGenerator) {
    // The first number after this seed is drawn here to learn what the menu will get, and then the
    // seed is set again. If building the menu drew from the generator, the two would no longer
    // match.
    Kestrova::Random::setSeed(97);
    // The same range as the gift table, 0 to 99.
    const int r = static_cast<int>(lrand48() % 100);
    Kestrova::Random::setSeed(97);
    abrir();
    postear(MenuScene::completePostTwitterName);
    EXPECT_EQ(menu()->getPrizeLabel()->getString(), MenuScene::regaloPara(r).texto) << r;
    // The generator belongs to the whole process, so the test resets it and does not leave its
    // seed to those after it.
    Kestrova::Random::resetForTesting();
}

TEST_F(MenuSceneTest, TheGiftWindowHeadingFollowsTheLanguage) {
    for (const char* lengua : {engine::Device::kEnglish, engine::Device::kSpanish}) {
        engine::Device::setLanguage(lengua);
        abrir();
        const bool espanol = std::string(lengua) == engine::Device::kSpanish;
        // The heading is a picture named after its file, and each language has its own. One must
        // be there and the other must not, so two headings on top of each other would fail as
        // well.
        EXPECT_NE(menu()->getGiftWindow()->getChildByName(espanol ? "Tutorial_HasGanado.png"
                                                                  : "Tutorial_YouEarn.png"),
                  nullptr)
            << lengua;
        EXPECT_EQ(menu()->getGiftWindow()->getChildByName(espanol ? "Tutorial_YouEarn.png"
                                                                  : "Tutorial_HasGanado.png"),
                  nullptr)
            << lengua;
    }
}

TEST_F(MenuSceneTest, AMenuDestroyedBeforeItEnteredTakesNoCallbacksWithIt) {
    {
        // The scene is held by this pointer alone and is never run. The end of the block destroys
        // it, so the menu gets no chance to clean up on leaving the screen.
        engine::RefPtr<engine::Scene> nunca = MenuScene::scene();
        // The callbacks exist as soon as the menu is built, before it enters, which is why
        // destroying it has to remove them.
        ASSERT_TRUE(host::HostChannel::shared().hasCallback(MenuScene::completePostTwitterName));
    }
    EXPECT_FALSE(host::HostChannel::shared().hasCallback(MenuScene::completePostTwitterName));
    EXPECT_FALSE(host::HostChannel::shared().hasCallback(host::HostChannel::kCompleteTransaction));
    // A coin pack paid meanwhile waits for the next screen rather than vanishing with the menu.
    host::HostChannel::shared().deliver(host::HostChannel::kCompleteTransaction,
                                        Value(compraDe("com.example.orvanta.coinstier2")));
    // With nobody registered the channel keeps the message, so a paid pack is not lost between two
    // screens.
    EXPECT_EQ(host::HostChannel::shared().keptCount(), 1u);
    abrir();
    // The kept message is handed out on drain, now that the new menu listens. The second tier is
    // index 1 in the economy.
    host::HostChannel::shared().drain();
    EXPECT_EQ(coins(), Economy::sharedEconomy()->getCoinsQuantity(1));
}

TEST_F(MenuSceneTest, EveryTouchableHasANameOfItsOwn) {
    abrir();
    std::map<std::string, int> nombres;
    // A lambda cannot call itself by name, so it goes through a std::function that it captures by
    // reference. It visits the whole scene, hidden nodes included.
    std::function<void(const engine::Node*)> recorrer = [&](const engine::Node* node) {
        if (node->isTouchable()) {
            ++nombres[node->getName()];
        }
        for (const auto& child : node->getChildren()) {
            recorrer(child.get());
        }
    };
    recorrer(m_scene.get());
    for (const char* nombre : {"play", "options", "credits", "shop", "leaderboard", "logo", "facebook",
                               "twitter", "supernovas", "coins", "window.close", "pack0", "gift.close"}) {
        // Looking up a missing name in the map adds it with a count of 0, so an absent button
        // fails here and does not go unnoticed.
        EXPECT_EQ(nombres[nombre], 1) << nombre;
    }
    // The second pass covers the touchables that the list above does not name, so a new button
    // without a name or with a repeated one fails too.
    for (const auto& [nombre, veces] : nombres) {
        EXPECT_FALSE(nombre.empty());
        EXPECT_EQ(veces, 1) << nombre;
    }
}

// The menu and the shop share the counters' sheet: each holds it, so the round trip leaves every frame
// in place for the screen that arrives, and the menu's own sheet goes while the shop is shown.
TEST_F(MenuSceneTest, ToTheShopAndBackEveryScreenFindsItsFrames) {
    abrir();
    step(kFramesAparicion);
    tocar(menu()->getBoton(MenuScene::botonShop));
    step(kFramesSalidaMenu);
    // By now the menu has been destroyed and has released its sheets. The next checks tell the
    // sheet shared with the shop from the one the menu held alone.
    ASSERT_NE(pantallaActual<ShopScene>(), nullptr);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(frames->hasSpriteFrame("CoinsScene_ReturnCuadro.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("menu_play.png"));
    // The way back overlaps in the same manner: the new menu is built before the shop lets go of
    // its frames.
    pantallaActual<ShopScene>()->keyBackClicked();
    step(static_cast<int>((ShopScene::esperaTransicion + ShopScene::duracionTransicion) * 60) + 10);
    // This is a new menu. The helper menu() still goes through the scene the test began with, so
    // the pointer is taken from the running screen.
    MenuScene* vuelta = pantallaActual<MenuScene>();
    ASSERT_NE(vuelta, nullptr);
    EXPECT_TRUE(frames->hasSpriteFrame("CoinsScene_ReturnCuadro.png"));
    EXPECT_TRUE(frames->hasSpriteFrame("menu_play.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("ShopScene_Home.png"));
    EXPECT_TRUE(engine::MissingAssets::list().empty());
}

// A screen whose factory refuses: the menu uncovers itself and works on rather than stay black.
TEST_F(MenuSceneTest, WhenTheChosenScreenRefusesTheMenuUncoversAndWorksOn) {
    // The registry is shared by the process, so the test notes whether a real entry exists and
    // puts it back afterwards.
    const bool real = engine::SceneRegistry::contains(CreditsScene::nombreRegistro);
    engine::SceneRegistry::remove(CreditsScene::nombreRegistro);
    // A factory that answers null stands for a screen that cannot be built. The name is still
    // registered, so the menu learns of it when it asks for the scene.
    engine::SceneRegistry::add(CreditsScene::nombreRegistro, [](const std::string&) { return nullptr; });
    abrir();
    step(kFramesAparicion);
    tocar(menu()->getBoton(MenuScene::botonCredits));
    step(kFramesSalidaMenu);
    // The refusing factory is taken out before the checks, so a failure among them does not leave
    // it behind for other tests.
    engine::SceneRegistry::remove(CreditsScene::nombreRegistro);
    if (real) {
        engine::SceneRegistry::add(
            CreditsScene::nombreRegistro, [](const std::string&) { return CreditsScene::scene(); },
            "the credits roll, as after the last level");
    }
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_scene.get());
    EXPECT_FALSE(menu()->getLeaving());
    EXPECT_EQ(ventanas().getFondoNegro()->getOpacity(), 0);
    // The exit had raised the dimmer above the buttons. Unless it goes back to its own layer, the
    // next window's background would cover them in the wrong order.
    EXPECT_EQ(ventanas().getFondoNegro()->getZOrder(), VentanasTienda::zFondoNegro);
    for (int i = 0; i < MenuScene::cantidadBotones; ++i) {
        EXPECT_EQ(menu()->getBoton(static_cast<MenuScene::Boton>(i))->getOpacity(), 255) << i;
    }
    EXPECT_EQ(menu()->getBadge()->getOpacity(), 255);
    tocar(menu()->getBoton(MenuScene::botonLeaderboard));
    EXPECT_EQ(vecesEnviado(MenuScene::showScoresName), 1) << "the menu works on";
}

// Both totals may reach nine digits; the numbers shrink to stay inside their buttons, and a short one is
// shown at its own size, rolls included.
TEST_F(MenuSceneTest, CountersOfNineDigitsStayInsideTheirButtons) {
    // One counter starts at the ceiling and the other at a single digit, so shrinking and full
    // size are tested side by side.
    store()->setIntegerForKey(SettingsKeys::kCoins, Balance::kCeiling);
    store()->setIntegerForKey(SettingsKeys::kSupernovas, 7);
    abrir();
    step(30);
    struct Case {
        const char* name;
        // A reference, because the counters belong to the menu's windows and are not copied. It
        // holds while that menu lives.
        const ContadorRodante& contador;
        engine::MenuItemSprite* boton;
    };
    for (const Case& c :
         {Case{"coins", ventanas().getContadorCoins(), ventanas().getBotonCoins()},
          Case{"supernovas", ventanas().getContadorSupernovas(), ventanas().getBotonSupernovas()}}) {
        SCOPED_TRACE(c.name);
        // The bounding box includes the label's scale and is given in its parent's coordinates, so
        // its right edge can be compared with the button's width.
        const engine::Rect label = c.contador.getLabel()->boundingBox();
        EXPECT_LE(label.getMaxX(), c.boton->getContentSize().width);
    }
    EXPECT_LT(ventanas().getContadorCoins().getLabel()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(ventanas().getContadorSupernovas().getLabel()->getScaleX(), 1.0f);
    // The short counter now becomes a long one through a roll, so the new text has to be fitted
    // again and not keep the scale of 1 it had for the 7.
    menu()->animacionAgregarSupernovas(Balance::kCeiling);
    step(30);
    EXPECT_LE(ventanas().getContadorSupernovas().getLabel()->boundingBox().getMaxX(),
              ventanas().getBotonSupernovas()->getContentSize().width);
}

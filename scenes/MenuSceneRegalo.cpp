// The menu's social buttons and daily gift: a completed post on a channel rewards a random gift at most
// once in any 24 hours, and the gift icon beside the channel's button shows when the next one is ready.
#include "scenes/MenuScene.h"

#include "data/Balance.h"
#include "data/SettingsKeys.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"
#include "host/HostChannel.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"

#include <cstdlib>

using namespace engine;
using Kestrova::ScaleHelper;

const std::string MenuScene::sonidoRegalo = "Sounds/PuntajeGanado5.mp3";
const std::string MenuScene::fuenteRegalo = "TutorialRecompensas/FuenteTutoriales.fnt";
// openURLTwitter picks between these two texts through espanol(): the Spanish one when the device
// language is Spanish, this one for any other language.
const std::string MenuScene::textoTweet = "Try now this amazing physics-puzzle game! #OrvantaGame";
const std::string MenuScene::textoTweetEspanol =
    "Revive el origen del universo con Orvanta! JUEGA GRATIS #OrvantaGame";
// Sent as message names through HostChannel, so the spelling is an agreement with the receiving
// side and not free to change here alone.
const std::string MenuScene::postTweetName = "postTweet";
const std::string MenuScene::openFacebookName = "openFacebook";
const std::string MenuScene::showScoresName = "showScores";

// Chances in hundredths: 40 % 500 coins, 20 % three supernovas, 10 % 1000 coins, 4 % 5000 coins, and shots
// of the special types, the alien ball rarest.
const std::vector<MenuScene::Regalo> MenuScene::regalos = {
    {0, 39, "Premios_Monedas.png", "x 500", 500, 0, 0, 0},
    {40, 59, "Premios_Supernova.png", "x 3 Supernovas!", 0, 3, 0, 0},
    {60, 69, "Premios_BolsaMonedas.png", "x 1000", 1000, 0, 0, 0},
    {70, 73, "Premios_CofreMonedas.png", "x 5000", 5000, 0, 0, 0},
    {74, 74, "Premios_TiritoBall.png", "x 1", 0, 0, 5, 1},
    {75, 79, "Premios_HeavyBall.png", "x 3", 0, 0, 4, 3},
    {80, 89, "Premios_AccuracyBall.png", "x 5", 0, 0, 1, 5},
    {90, 94, "Premios_BouncyBall.png", "x 5", 0, 0, 2, 5},
    {95, 99, "Premios_SpeedBall.png", "x 3", 0, 0, 3, 3},
};

namespace {

// What the gift window holds between being built and the first prize. completePost draws a prize
// before it opens the window, and entregarRegalo replaces both picture and text, so this pair
// matches no row of the table and needs to match none.
constexpr const char* kPremioInicial = "Premios_Supernova.png";
constexpr const char* kTextoInicial = "x 5 Supernovas!";
// Gift window layout, in shares of the window's size: the close button at the right edge, the heading
// centred, both at 0.85 of the height; the icon and text below.
constexpr float kAlturaCabecera = 0.85f;
constexpr Vec2 kPremioIcono{0.14f, 0.4f};
constexpr Vec2 kPremioTexto{0.62f, 0.3f};

// Uses the same frame for both sprites of the item, so the picture itself does not change under a
// press; the social buttons bounce through rebotar instead. Gives null when the item cannot be
// created, and both builders then stop and return false.
RefPtr<MenuItemSprite> boton(const std::string& frame, const char* nombre, std::function<void()> handler) {
    RefPtr<MenuItemSprite> item = MenuItemSprite::create(
        Sprite::createNamed(frame), Sprite::createNamed(frame), [handler](MenuItem*) { handler(); });
    if (item) {
        item->setName(nombre);
    }
    return item;
}

bool espanol() {
    return Device::getLanguage() == Device::kSpanish;
}

} // namespace

// Takes the first row whose range holds r, both ends included: r = 72 passes over the first three
// rows and stops at 70 to 73, the 5000 coins. The ranges have to cover 0 to 99 without gaps or
// overlaps, because an overlap goes to the earlier row and a gap falls through to the line after
// the loop, and either one shifts the odds.
const MenuScene::Regalo& MenuScene::regaloPara(int r) {
    for (const Regalo& regalo : regalos) {
        if (r >= regalo.desde && r <= regalo.hasta) {
            return regalo;
        }
    }
    // Reached only when no row holds r, such as -1 or 100. The caller gets a reference, so the
    // fallback has to be an entry of the static table and not a temporary.
    return regalos.front();
}

// Both buttons must exist before anything is measured or placed: the margins and the gift icons'
// offsets are multiples of the buttons' own sizes. On a false return nothing has been added to the
// scene yet.
bool MenuScene::construirSocial() {
    facebookButton = boton("menu_Facebook.png", nombreFacebook, [this] { openURLFacebook(); });
    twitterButton = boton("menu_Twitter.png", nombreTwitter, [this] { openURLTwitter(); });
    if (!facebookButton || !twitterButton) {
        return false;
    }
    const Size f = facebookButton->getContentSize();
    const Size t = twitterButton->getContentSize();
    // Measured from the corner of the visible box towards the middle of the screen, so x is added
    // here and subtracted for the right-hand button, while y goes down for both.
    facebookButton->setPosition(ScaleHelper::visibleOutterboxLeftTop() +
                                Vec2(margenSocial * f.width, -margenSocial * f.height));
    twitterButton->setPosition(ScaleHelper::visibleOutterboxRightTop() +
                               Vec2(-margenSocial * t.width, -margenSocial * t.height));
    RefPtr<Menu> menu = Menu::create({facebookButton, twitterButton});
    addChild(menu, zSocial);

    // The icons are children of the scene and not of the buttons, so a button's bounce does not
    // carry its icon along. Their positions are worked out once from the buttons', which must
    // therefore be placed first.
    facebookGift = Sprite::createNamed("menu_Gift.png");
    twitterGift = Sprite::createNamed("menu_Gift.png");
    facebookGift->setPosition(facebookButton->getPosition() +
                              Vec2(desplazamientoRegalo * f.width, -desplazamientoRegalo * f.height));
    twitterGift->setPosition(twitterButton->getPosition() +
                             Vec2(-desplazamientoRegalo * t.width, -desplazamientoRegalo * t.height));
    // Hidden, and still, until their channel's gift is ready.
    for (Sprite* regalo : {facebookGift.get(), twitterGift.get()}) {
        regalo->setScale(escalaPulsoAlta);
        regalo->setVisible(false);
        addChild(regalo, zSocial);
    }
    return true;
}

// Builds the window hidden, with its parts as children placed in the window's own coordinates, so
// showing or moving the window takes them all along. Returns false when the close button or the
// label cannot be made.
bool MenuScene::construirVentanaRegalo() {
    giftWindow = Sprite::createNamed("Tutorial_Cuadro.png");
    giftWindow->setPosition(ScaleHelper::visibleOutterboxCenter());
    giftWindow->setVisible(false);
    addChild(giftWindow, zVentanas);
    const Size size = giftWindow->getContentSize();

    giftClose = boton("Tutorial_Cerrar.png", nombreCerrarRegalo, [this] { closeWindow(); });
    if (!giftClose) {
        return false;
    }
    giftClose->setPosition(Vec2(size.width, kAlturaCabecera * size.height));
    giftWindow->addChild(Menu::create({giftClose}), zVentanas);

    RefPtr<Sprite> cabecera =
        Sprite::createNamed(espanol() ? "Tutorial_HasGanado.png" : "Tutorial_YouEarn.png");
    cabecera->setPosition(Vec2(0.5f * size.width, kAlturaCabecera * size.height));
    giftWindow->addChild(cabecera);

    prizeIcon = Sprite::createNamed(kPremioInicial);
    // Anchored at the middle of the left edge, like the label below: entregarRegalo computes left
    // edges and sets them as x positions directly.
    prizeIcon->setAnchorPoint(Vec2(0.0f, 0.5f));
    prizeIcon->setPosition(Vec2(kPremioIcono.x * size.width, kPremioIcono.y * size.height));
    giftWindow->addChild(prizeIcon);
    prizeLabel = LabelBMFont::create(kTextoInicial, fuenteRegalo);
    if (!prizeLabel) {
        return false;
    }
    prizeLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
    prizeLabel->setPosition(Vec2(kPremioTexto.x * size.width, kPremioTexto.y * size.height));
    giftWindow->addChild(prizeLabel);
    return true;
}

// Only sends the request to the host. No prize is given here; that happens in completePostTwitter,
// so a tap alone neither rewards nor restarts the wait.
void MenuScene::openURLTwitter() {
    if (getOpenWindow() != openNone) {
        return;
    }
    rebotar(twitterButton.get(), escalaSocialPulsado, 1.0f);
    host::HostChannel::shared().send(postTweetName, {{"text", espanol() ? textoTweetEspanol : textoTweet}});
    AudioEngine::getInstance()->playEffect(sonidoBoton);
}

void MenuScene::openURLFacebook() {
    if (getOpenWindow() != openNone) {
        return;
    }
    rebotar(facebookButton.get(), escalaSocialPulsado, 1.0f);
    host::HostChannel::shared().send(openFacebookName);
    AudioEngine::getInstance()->playEffect(sonidoBoton);
}

// Ties a channel's stored time to its icon, so completePost and actualizarRegalos serve both
// channels with one piece of code. The icon pointer is null until construirSocial has run.
MenuScene::Canal MenuScene::twitter() const {
    return {SettingsKeys::kTiempoAnteriorTwitter, twitterGift.get()};
}

MenuScene::Canal MenuScene::facebook() const {
    return {SettingsKeys::kTiempoAnteriorFacebook, facebookGift.get()};
}

void MenuScene::completePostTwitter() {
    completePost(twitter());
}

void MenuScene::completePostFacebook() {
    completePost(facebook());
}

double MenuScene::now() {
    return Clock::current().seconds();
}

// Time of the channel's last gift, never later than `ahora`. If the device clock was set back, a
// stored 5000 against a current 4000 is rewritten as 4000, so the wait starts over from now
// instead of lasting until the clock passes 5000 again.
double MenuScene::tiempoAnterior(const char* clave, double ahora) {
    UserDefault* store = UserDefault::getInstance();
    const double anterior = store->getDoubleForKey(clave);
    if (anterior > ahora) {
        store->setDoubleForKey(clave, ahora);
        store->flush();
        return ahora;
    }
    return anterior;
}

// The whole reward path of a channel: check the wait, record the time, hide the icon, draw and
// hand out the prize, then open the window that shows it.
void MenuScene::completePost(const Canal& canal) {
    const double ahora = now();
    const double anterior = tiempoAnterior(canal.clave, ahora);
    // A stored 0.0 counts as no earlier gift and passes at once. Otherwise a post inside the wait
    // ends here with no window or sound, and leaves the running wait as it is.
    if (anterior != 0.0 && ahora - anterior < esperaRegalo) {
        return;
    }
    UserDefault* store = UserDefault::getInstance();
    // Saved and flushed before the prize is handed out, so leaving the game in between cannot
    // bring a second gift for the same wait.
    store->setDoubleForKey(canal.clave, ahora);
    store->flush();
    // Hiding the icon also re-arms actualizarRegalos, which passes over channels whose icon is
    // visible.
    canal.regalo->stopActionByTag(tagPulso);
    canal.regalo->setVisible(false);
    escogerRegalo();
    ventanas->abrirVentana(giftWindow.get(), openGift);
    AudioEngine::getInstance()->playEffect(sonidoRegalo);
}

void MenuScene::escogerRegalo() {
    entregarRegalo(Kestrova::Random::drawBelow(100));
}

// Hands out the prize for a draw r from 0 to 99. Kept apart from the draw, so a given r leads to
// the same row each time: 45 gives three supernovas, 77 three shots of type 4.
void MenuScene::entregarRegalo(int r) {
    const Regalo& regalo = regaloPara(r);
    prizeIcon->setSpriteFrame(regalo.icono);
    prizeLabel->setString(regalo.texto);
    if (regalo.coins > 0) {
        animacionAgregarCoins(regalo.coins);
    }
    if (regalo.supernovas > 0) {
        animacionAgregarSupernovas(regalo.supernovas);
    }
    // Shots are kept as one stored count per ball type, and the new ones are added to what is
    // there. Rows without shots skip this, so their type 0 is never turned into a key.
    if (regalo.tiros > 0) {
        UserDefault* store = UserDefault::getInstance();
        const std::string clave = SettingsKeys::shootsTirito(regalo.tipoTirito);
        store->setIntegerForKey(clave, Balance::add(store->getIntegerForKey(clave), regalo.tiros));
        store->flush();
    }
    // Centres icon, gap and text as one group. It has to follow the new picture and text, whose
    // widths differ from prize to prize. In a window 600 wide with an icon of 100, a text of 200
    // and a gap of 20, the group is 320 wide, the icon starts at 140 and the text at 260.
    const float ancho = giftWindow->getContentSize().width;
    const float icono = prizeIcon->getContentSize().width;
    const float texto = prizeLabel->getContentSize().width;
    const float hueco = separacionPremio * ancho;
    const float x = (ancho - (icono + texto + hueco)) / 2.0f;
    prizeIcon->setPositionX(x);
    prizeLabel->setPositionX(x + icono + hueco);
    verificarNotificaciones();
}

// Shows the icon of each channel whose wait is over. It never hides one; completePost does that.
void MenuScene::actualizarRegalos() {
    const double ahora = now();
    for (const Canal& canal : {twitter(), facebook()}) {
        // An icon already showing is pulsing too, so skipping it keeps a second pulse from being
        // started on top.
        if (canal.regalo->isVisible()) {
            continue;
        }
        const double anterior = tiempoAnterior(canal.clave, ahora);
        // The same limit as in completePost: at exactly esperaRegalo the icon appears and a post
        // is rewarded. With no gift recorded (0.0) the icon stays hidden, although a post would be
        // rewarded.
        if (anterior != 0.0 && ahora - anterior >= esperaRegalo) {
            canal.regalo->setVisible(true);
            pulsar(canal.regalo);
        }
    }
}

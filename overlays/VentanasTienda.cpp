/*
 * Builds the two currency counters and the two pack windows into a layer, and runs the purchases
 * that change the stored totals. The totals live in Balance and the packs in Economy; after a
 * change the counters are rolled or set to the total Balance then holds. A button press opens a
 * window through abrirVentana, a pack press goes to botonCallback, and a store completion arrives
 * in completeTransactionIAP. ventanaAbierta ties these together: it says which window takes the
 * place over the shared cover and whether a pack press may sell. The counters exist only once
 * construir has succeeded, so the other methods rely on that.
 */
#include "overlays/VentanasTienda.h"

#include "data/Balance.h"
#include "data/Economy.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "host/HostChannel.h"
#include "host/StoreCompletion.h"
#include "kestrova/ScaleHelper.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

using namespace engine;
using Kestrova::ScaleHelper;

const std::string VentanasTienda::sonidoAbrir = "Sounds/Pause.mp3";
const std::string VentanasTienda::sonidoCerrar = "Sounds/PauseReanudar.mp3";
const std::string VentanasTienda::sonidoCompra = "Sounds/pandero1.mp3";

namespace {

// Counter labels start at this share of the counter button's width, half way up.
constexpr float kLabelX = 0.28f;
// and end this share of the button's width before its right edge.
constexpr float kMargenLabel = 0.08f;
// A window opens at nine tenths of its size and springs to full size over 0.7 s.
constexpr float kEscalaAbrir = 0.9f;
constexpr float kDuracionAbrir = 0.7f;

// Supernova window: the pack column at (0.7, 0.5) of the window, packs 0.9 of a pack's height apart; the
// price at 0.4 of a pack's width; the icon 0.3 of the window's width to the pack's left, its count 10 points
// right of it.
constexpr Vec2 kMenuSupernovas{0.7f, 0.5f};
constexpr float kSeparacionSupernovas = 0.9f;
constexpr float kPrecioSupernovaX = 0.4f;
constexpr float kIconoSupernovaX = -0.3f;
constexpr float kSeparacionCantidad = 10.0f;

// Coin window: the column at (0.71, 0.45), packs 1.3 of a pack's height apart; the price at 0.13 of a pack's
// width; the icon 0.25 of the window's width to the pack's left, its count 30 points above its foot.
constexpr Vec2 kMenuCoins{0.71f, 0.45f};
constexpr float kSeparacionCoins = 1.3f;
constexpr float kPrecioCoinX = 0.13f;
constexpr float kIconoCoinX = -0.25f;
constexpr float kCantidadCoinY = 30.0f;

UserDefault* store() {
    return UserDefault::getInstance();
}

// Formats one number with a printf pattern that must hold a single floating-point conversion. The
// result is cut at 63 characters, as snprintf keeps the last of the 64 bytes for the terminator.
std::string formato(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Packs are numbered from 0; pack 2 and any later one share the third drawing, so a longer list in
// Economy still finds an icon.
const char* iconoSupernova(int pack) {
    return pack == 0   ? "Supernovas_Supernova1.png"
           : pack == 1 ? "Supernovas_Supernova2.png"
                       : "Supernovas_Supernova3.png";
}

const char* iconoCoins(int pack) {
    return pack == 0 ? "Monedas_Monedas.png" : pack == 1 ? "Monedas_Bolsa.png" : "Monedas_Cofre.png";
}

} // namespace

// The callback is stored first, then everything is built, and the store is listened to last. That
// order matters: a completion rolls the coin counter, which does not exist until construir has
// succeeded. A failed build returns before anything is registered.
std::unique_ptr<VentanasTienda> VentanasTienda::crear(Node* capa, const std::string& grupo,
                                                      std::function<void()> alComprarSupernovas) {
    std::unique_ptr<VentanasTienda> ventanas(new VentanasTienda());
    ventanas->alComprarSupernovas = std::move(alComprarSupernovas);
    if (!ventanas->construir(capa)) {
        return nullptr;
    }
    if (grupo.empty()) {
        return ventanas;
    }
    VentanasTienda* self = ventanas.get();
    // Removed with the windows at the latest, so a shop that never reached the stage takes no coin pack.
    ventanas->registro.emplace(grupo, self);
    ventanas->registro->add(host::HostChannel::kCompleteTransaction,
                            [self](const ValueMap* datos) { self->completeTransactionIAP(datos); });
    return ventanas;
}

VentanasTienda::~VentanasTienda() = default;

// Does nothing when the windows were created without a group, since no registration was made then.
void VentanasTienda::quitarRegistro() {
    if (registro) {
        registro->remove();
    }
}

// The cover is added once, fully transparent, and stays in the layer; opening and closing windows
// only change its opacity. It lies at a lower z than the counters and the windows, so both remain
// visible above it. The three parts are built in turn and the first failure ends the work.
bool VentanasTienda::construir(Node* capa) {
    fondoNegro = LayerColor::create(Color4B{0, 0, 0, 0});
    ScaleHelper::spanOuterBox(fondoNegro.get());
    fondoNegro->setTouchBlocker(true);
    capa->addChild(fondoNegro, zFondoNegro);
    return construirContadores(capa) && construirVentanaSupernovas(capa) && construirVentanaCoins(capa);
}

bool VentanasTienda::construirContadores(Node* capa) {
    botonSupernovas = MenuItemSprite::create(Sprite::createNamed("CoinsScene_ReturnCuadro.png"),
                                             Sprite::createNamed("CoinsScene_ReturnCuadro.png"),
                                             [this](MenuItem*) { supernovasAdd(); });
    botonCoins = MenuItemSprite::create(Sprite::createNamed("CoinsScene_MonedaCuadro.png"),
                                        Sprite::createNamed("CoinsScene_MonedaCuadro.png"),
                                        [this](MenuItem*) { coinsAdd(); });
    botonSupernovas->setName(nombreSupernovas);
    botonCoins->setName(nombreCoins);
    // Each currency gets two labels with the same starting text: the one on show, and a second for
    // the previous value that begins at opacity 0. Both are handed to that currency's rolling
    // counter.
    std::string cuentaSupernovas = std::to_string(Balance::supernovas());
    std::string cuentaCoins = std::to_string(Balance::coins());
    RefPtr<LabelBMFont> supernovasLabel = LabelBMFont::create(cuentaSupernovas, fuente);
    RefPtr<LabelBMFont> oldSupernovasLabel = LabelBMFont::create(cuentaSupernovas, fuente);
    RefPtr<LabelBMFont> coinsLabel = LabelBMFont::create(cuentaCoins, fuente);
    RefPtr<LabelBMFont> oldCoinsLabel = LabelBMFont::create(cuentaCoins, fuente);
    if (!botonSupernovas || !botonCoins || !supernovasLabel || !oldSupernovasLabel || !coinsLabel ||
        !oldCoinsLabel) {
        return false;
    }
    const Size boton = botonSupernovas->getContentSize();
    botonSupernovas->setPosition(Vec2(0.5f * boton.width, 0.5f * boton.height));
    const Size botonC = botonCoins->getContentSize();
    // The menu's origin is the lower left corner of the visible area, so the coin button is placed
    // from the far edge: with 480 visible points and a button 100 wide, its centre lies at 430.
    botonCoins->setPosition(
        Vec2(ScaleHelper::visibleOutterBox().size.width - 0.5f * botonC.width, 0.5f * botonC.height));
    RefPtr<Menu> menu = Menu::create({botonSupernovas, botonCoins});
    menu->setPosition(ScaleHelper::visibleOutterboxLeftBottom());
    capa->addChild(menu, zVentanas);

    // Both counters sit at the same place inside their buttons, measured on the supernova button.
    const Vec2 lugar(kLabelX * boton.width, 0.5f * boton.height);
    for (LabelBMFont* label :
         {supernovasLabel.get(), oldSupernovasLabel.get(), coinsLabel.get(), oldCoinsLabel.get()}) {
        // Anchored at their left edge, the numbers grow to the right as digits are added and their
        // start stays put.
        label->setAnchorPoint(Vec2(0.0f, 0.5f));
        label->setPosition(lugar);
    }
    oldSupernovasLabel->setOpacity(0);
    oldCoinsLabel->setOpacity(0);
    botonSupernovas->addChild(supernovasLabel, 0, tagLabel);
    botonSupernovas->addChild(oldSupernovasLabel, 0, tagLabelAnterior);
    botonCoins->addChild(coinsLabel, 0, tagLabel);
    botonCoins->addChild(oldCoinsLabel, 0, tagLabelAnterior);
    supernovas.emplace(supernovasLabel, oldSupernovasLabel, lugar.y);
    coins.emplace(coinsLabel, oldCoinsLabel, lugar.y);
    // Nine digits (the ceiling of both totals) would run past the button, or off the screen.
    supernovas->setAnchoMaximo((1.0f - kLabelX - kMargenLabel) * boton.width);
    // The width left for digits is 1 - 0.28 - 0.08 = 0.64 of the button. On a button 200 wide the
    // label starts at 56 and may take 128, ending at 184, which leaves 16 before the edge.
    coins->setAnchoMaximo((1.0f - kLabelX - kMargenLabel) * botonCoins->getContentSize().width);
    return true;
}

// Both windows use the same closeWindow, which closes whichever window is open. Only the supernova
// window's button is kept for getBotonCerrar, and it is recognised by comparing pointers, so
// ventanaSupernovas must be assigned before this is called.
void VentanasTienda::agregarCerrar(Sprite* ventana, const char* nombre) {
    RefPtr<MenuItemSprite> cerrar = MenuItemSprite::create(Sprite::createNamed("CoinsScene_Cerrar.png"),
                                                           Sprite::createNamed("CoinsScene_Cerrar.png"),
                                                           [this](MenuItem*) { closeWindow(); });
    cerrar->setName(nombre);
    RefPtr<Menu> menu = Menu::create({cerrar});
    const Size size = ventana->getContentSize();
    menu->setPosition(Vec2(size.width, size.height));
    ventana->addChild(menu, zVentanas);
    if (ventana == ventanaSupernovas.get()) {
        botonCerrar = cerrar;
    }
}

// Built hidden, with one button per supernova pack that Economy lists; abrirVentana makes it
// visible later. Everything inside is placed in shares of the window's or the pack's own size, so
// new artwork moves the layout with it.
bool VentanasTienda::construirVentanaSupernovas(Node* capa) {
    ventanaSupernovas = Sprite::createNamed("CoinsScene_CuadroNegro.png");
    ventanaSupernovas->setPosition(ScaleHelper::visibleOutterboxCenter());
    ventanaSupernovas->setVisible(false);
    capa->addChild(ventanaSupernovas, zVentanas);
    const Size size = ventanaSupernovas->getContentSize();
    agregarCerrar(ventanaSupernovas.get(), nombreCerrar);

    RefPtr<Sprite> titulo = Sprite::createNamed("Supernovas_Supernovas.png");
    titulo->setAnchorPoint(Vec2(0.5f, 0.0f));
    titulo->setPosition(Vec2(0.5f * size.width, size.height));
    ventanaSupernovas->addChild(titulo);

    const Economy* economy = Economy::sharedEconomy();
    std::vector<RefPtr<MenuItem>> items;
    // Keeps the height of the last pack built, from which the column's padding is taken; it stays
    // 0 when there are no packs.
    float altoItem = 0.0f;
    for (int j = 0; j < economy->countSupernovas(); ++j) {
        RefPtr<MenuItemSprite> item =
            MenuItemSprite::create(Sprite::createNamed("Supernovas_CuadroMoneda.png"),
                                   Sprite::createNamed("Supernovas_CuadroMonedaHold.png"),
                                   [this](MenuItem* boton) { botonCallback(boton); });
        RefPtr<LabelBMFont> precio =
            LabelBMFont::create(formato("%.0f", economy->getSupernovasPrice(j)), fuente);
        RefPtr<LabelBMFont> cantidad =
            LabelBMFont::create(std::to_string(economy->getSupernovasQuantity(j)), fuente);
        if (!item || !precio || !cantidad) {
            return false;
        }
        // The tag is the pack's index in Economy. botonCallback reads it back to find the price
        // and the quantity, so it must stay equal to j.
        item->setTag(j);
        item->setName(nombrePack + std::to_string(j));
        const Size pack = item->getContentSize();
        altoItem = pack.height;
        precio->setAnchorPoint(Vec2(0.0f, 0.5f));
        precio->setPosition(Vec2(kPrecioSupernovaX * pack.width, 0.5f * pack.height));
        item->addChild(precio);
        RefPtr<Sprite> icono = Sprite::createNamed(iconoSupernova(j));
        // The icon is a child of the button but is offset by the window's width: in a window 600
        // wide it is centred 180 points left of the button's left edge.
        icono->setPosition(Vec2(kIconoSupernovaX * size.width, 0.5f * pack.height));
        const Size dibujo = icono->getContentSize();
        cantidad->setAnchorPoint(Vec2(0.0f, 0.5f));
        // The count is a child of the icon, so this position is measured from the icon's lower
        // left corner and the count follows the drawing's width.
        cantidad->setPosition(Vec2(dibujo.width + kSeparacionCantidad, 0.5f * dibujo.height));
        icono->addChild(cantidad);
        item->addChild(icono);
        items.push_back(item);
        // Filled in pack order, so that the position in this list is the pack number
        // getBotonSupernova looks up.
        botonesSupernovas.push_back(item);
    }
    RefPtr<Menu> menu = Menu::createWithItems(items);
    // With packs 100 high the padding is 90.
    menu->alignItemsVerticallyWithPadding(kSeparacionSupernovas * altoItem);
    // In a window of 600 by 400 the column is centred at (420, 200).
    menu->setPosition(Vec2(kMenuSupernovas.x * size.width, kMenuSupernovas.y * size.height));
    ventanaSupernovas->addChild(menu, zVentanas);
    return true;
}

// Follows the supernova window's construction, with prices shown as dollars with two decimals,
// such as "US $0.99". Its buttons share botonCallback, which ignores them because the supernova
// window is not the one open. No list of these buttons is kept.
bool VentanasTienda::construirVentanaCoins(Node* capa) {
    ventanaCoins = Sprite::createNamed("CoinsScene_CuadroNegro.png");
    ventanaCoins->setPosition(ScaleHelper::visibleOutterboxCenter());
    ventanaCoins->setVisible(false);
    capa->addChild(ventanaCoins, zVentanas);
    const Size size = ventanaCoins->getContentSize();
    agregarCerrar(ventanaCoins.get(), nombreCerrarCoins);

    const Economy* economy = Economy::sharedEconomy();
    std::vector<RefPtr<MenuItem>> items;
    float altoItem = 0.0f;
    for (int j = 0; j < economy->countCoins(); ++j) {
        RefPtr<MenuItemSprite> item = MenuItemSprite::create(
            Sprite::createNamed("Monedas_Buy1.png"), Sprite::createNamed("Monedas_Buy2.png"),
            [this](MenuItem* boton) { botonCallback(boton); });
        RefPtr<LabelBMFont> precio =
            LabelBMFont::create(formato("US $%.2f", economy->getCoinsPrice(j)), fuente);
        RefPtr<LabelBMFont> cantidad =
            LabelBMFont::create(std::to_string(economy->getCoinsQuantity(j)), fuente);
        if (!item || !precio || !cantidad) {
            return false;
        }
        item->setTag(j);
        item->setName(nombrePackCoins + std::to_string(j));
        const Size pack = item->getContentSize();
        altoItem = pack.height;
        precio->setAnchorPoint(Vec2(0.0f, 0.5f));
        precio->setPosition(Vec2(kPrecioCoinX * pack.width, 0.5f * pack.height));
        item->addChild(precio);
        RefPtr<Sprite> icono = Sprite::createNamed(iconoCoins(j));
        // Anchored at its foot, the icon stands on the pack's lower edge whatever its height.
        icono->setAnchorPoint(Vec2(0.5f, 0.0f));
        icono->setPosition(Vec2(kIconoCoinX * size.width, 0.0f));
        cantidad->setAnchorPoint(Vec2(0.5f, 0.0f));
        cantidad->setPosition(Vec2(0.5f * icono->getContentSize().width, kCantidadCoinY));
        icono->addChild(cantidad);
        item->addChild(icono);
        items.push_back(item);
    }
    RefPtr<Menu> menu = Menu::createWithItems(items);
    menu->alignItemsVerticallyWithPadding(kSeparacionCoins * altoItem);
    menu->setPosition(Vec2(kMenuCoins.x * size.width, kMenuCoins.y * size.height));
    ventanaCoins->addChild(menu, zVentanas);
    return true;
}

// A number outside the packs built, negative ones included, gives null, so callers can probe
// without knowing the count.
MenuItemSprite* VentanasTienda::getBotonSupernova(int pack) const {
    return pack >= 0 && pack < static_cast<int>(botonesSupernovas.size()) ? botonesSupernovas[pack].get()
                                                                          : nullptr;
}

// Any value other than the three named ones stands for the screen's own window, so the answer then
// depends on what ventanaPropia holds at that moment.
Sprite* VentanasTienda::ventanaDe(int abierta) const {
    switch (abierta) {
    case abiertaNinguna:
        return nullptr;
    case abiertaCoins:
        return ventanaCoins.get();
    case abiertaSupernovas:
        return ventanaSupernovas.get();
    default:
        return ventanaPropia.get();
    }
}

// Switches straight from one window to another without closing in between: the cover is darkened
// only when nothing was open, and the earlier window is hidden. A null window leaves everything as
// it was. No sound is played here; supernovasAdd adds its own.
void VentanasTienda::abrirVentana(Sprite* ventana, int abierta) {
    if (!ventana) {
        return;
    }
    if (ventanaAbierta == abiertaNinguna) {
        fondoNegro->setOpacity(opacidadFondo);
    }
    // Must be looked up before ventanaPropia is replaced below. If the screen goes from its own
    // window 3 to its own window 4, a later lookup would return the new window and the old one
    // would stay visible.
    Sprite* anterior = ventanaDe(ventanaAbierta);
    if (anterior && anterior != ventana) {
        anterior->setVisible(false);
    }
    // Held only for a window of the screen's own; for the two built here it is cleared, as
    // ventanaDe finds those by their value.
    ventanaPropia = abierta == abiertaCoins || abierta == abiertaSupernovas ? nullptr : ventana;
    ventana->setScale(kEscalaAbrir);
    ventana->setVisible(true);
    // Ends a pop still running from an earlier opening, so that two scale actions never work on
    // the window at once.
    ventana->stopAllActions();
    ventana->runAction(EaseElasticOut::create(ScaleTo::create(kDuracionAbrir, 1.0f)));
    ventanaAbierta = abierta;
}

void VentanasTienda::supernovasAdd() {
    abrirVentana(ventanaSupernovas.get(), abiertaSupernovas);
    AudioEngine::getInstance()->playEffect(sonidoAbrir);
}

// With nothing open it returns at once, without a sound. Otherwise the window is looked up while
// ventanaAbierta and ventanaPropia still describe it; both are reset only afterwards.
void VentanasTienda::closeWindow() {
    if (ventanaAbierta == abiertaNinguna) {
        return;
    }
    fondoNegro->setOpacity(0);
    if (Sprite* ventana = ventanaDe(ventanaAbierta)) {
        ventana->setVisible(false);
    }
    ventanaPropia = nullptr;
    AudioEngine::getInstance()->playEffect(sonidoCerrar);
    ventanaAbierta = abiertaNinguna;
}

// Sells a supernova pack for coins: checks the balance, stores both changes, rolls the counters to
// the new totals and then tells the screen. A press while any other window is open, or none,
// changes nothing.
void VentanasTienda::botonCallback(MenuItem* boton) {
    if (ventanaAbierta != abiertaSupernovas || !boton) {
        return;
    }
    const Economy* economy = Economy::sharedEconomy();
    int pack = boton->getTag();
    int monedas = Balance::coins();
    float precio = economy->getSupernovasPrice(pack);
    // Too few coins ends the purchase before anything is stored or any sound is played.
    if (static_cast<float>(monedas) < precio) {
        coinsAdd();
        return;
    }
    {
        // The supernovas and the coins paid for them are stored together or not at all.
        UserDefault::Batch compra(*store());
        Balance::addSupernovas(economy->getSupernovasQuantity(pack));
        // Coins are whole, so a fractional price is rounded up. At 99.5, a balance of 99 is turned
        // away above, while 100 passes and pays 100, leaving 0.
        Balance::addCoins(-static_cast<std::int64_t>(std::ceil(precio)));
    }
    // The batch's block has ended by now, and the totals are read back from Balance instead of
    // being worked out here, so the counters show what is really held.
    supernovas->rodarArriba(Balance::supernovas());
    coins->rodarAbajo(Balance::coins());
    if (alComprarSupernovas) {
        alComprarSupernovas();
    }
    AudioEngine::getInstance()->playEffect(sonidoCompra);
}

// Works whichever window is open, since it does not look at ventanaAbierta. Without a recognised
// pack it returns before touching the balance, the counter or the sound.
bool VentanasTienda::completeTransactionIAP(const ValueMap* datos) {
    std::optional<int> pack = host::StoreCompletion::coinPack(datos);
    if (!pack) {
        return false;
    }
    // Credited up to the ceiling: a pack paid for is never lost to an overflow.
    int monedas = Balance::addCoins(Economy::sharedEconomy()->getCoinsQuantity(*pack));
    coins->rodarArriba(monedas);
    AudioEngine::getInstance()->playEffect(sonidoCompra);
    return true;
}

void VentanasTienda::rodarCoinsAbajo() {
    coins->rodarAbajo(Balance::coins());
}

void VentanasTienda::rodarCoinsArriba() {
    coins->rodarArriba(Balance::coins());
}

void VentanasTienda::rodarSupernovasArriba() {
    supernovas->rodarArriba(Balance::supernovas());
}

// Sets the numbers without rolling, for totals that may have changed while this screen was not the
// one changing them.
void VentanasTienda::refrescarContadores() {
    supernovas->mostrar(Balance::supernovas());
    coins->mostrar(Balance::coins());
}

/*
 * Builds and refreshes the two shop boxes for one shot type: the upper with its statistics bars
 * and shot count, the lower with either the purchase buttons or the unlimited notice. crear loads
 * the pictures, builds both boxes and shows the first type; later calls to mostrar read the stored
 * state and swap texts and pictures in place. The bars move separately: iniciarGiroBarras sets a
 * speed for each, avanzarBarras applies it every step, and fijarBarras ends the movement on exact
 * values.
 */
#include "overlays/PanelTirito.h"

#include "data/Economy.h"
#include "data/SettingsKeys.h"
#include "data/Tiritos.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"

#include <string>
#include <utility>

using namespace engine;

namespace {

// The statistics caption sits this many points in from the top box's left edge.
constexpr float kMargenCaption = 7.0f;
// Bars: x at this share of the box width; the first at this share of its height, the next ones lower.
constexpr float kBarraX = 0.47f;
// Bar j sits at 0.82 - 0.215 * j of the box height: bar 0 at 0.82, bar 1 at 0.605.
constexpr float kBarraPrimeraY = 0.82f;
constexpr float kBarraPaso = 0.215f;
constexpr Vec2 kBotonShootsEnCuadro{0.83f, 0.5f};
// The four pack buttons in the bottom box, in units of its size.
constexpr Vec2 kLugaresCompra[PanelTirito::packs] = {
    {0.26f, 0.71f}, {0.74f, 0.71f}, {0.26f, 0.29f}, {0.74f, 0.29f}};
constexpr Vec2 kTextoEnBoton{0.5f, 0.7f};
constexpr Vec2 kPrecioEnBoton{0.33f, 0.35f};
// The unlimited pack has a longer caption than a count such as "50 Shoots", so it is drawn smaller
// on the same button.
constexpr float kEscalaTextoIlimitado = 0.75f;
constexpr float kPopCuadro = 0.9f;
constexpr float kPopTiros = 0.8f;
constexpr float kDuracionPop = 0.7f;

bool espanol() {
    return Device::getLanguage() == Device::kSpanish;
}

std::string textoPack(int tipo, int pack) {
    if (pack == Economy::kUnlimitedPack) {
        return espanol() ? "Tiros ilimitados" : "Unlimited Shoots";
    }
    return std::to_string(Economy::sharedEconomy()->getTiritoQuantity(tipo, pack)) + " " +
           (espanol() ? "Tiros" : "Shoots");
}

// The cast cuts off any fraction rather than rounding it. Without it, to_string would print a
// floating-point price with six decimals, such as 250.000000.
std::string textoPrecio(int tipo, int pack) {
    return std::to_string(static_cast<int>(Economy::sharedEconomy()->getTiritoPrice(tipo, pack)));
}

// Turns shares of a size into points: {0.83, 0.5} in a box of 200 by 100 gives (166, 50).
Vec2 enTamano(const Size& size, const Vec2& unidades) {
    return {size.width * unidades.x, size.height * unidades.y};
}

void resaltar(Node* node, float desde) {
    // A pop may still be running from an earlier call; stopping it keeps two scale actions from
    // working on one node. This also stops any other action the node has.
    node->stopAllActions();
    node->setScale(desde);
    node->runAction(EaseElasticOut::create(ScaleTo::create(kDuracionPop, 1.0f)));
}

} // namespace

std::unique_ptr<PanelTirito> PanelTirito::crear(Node* capa, const Vec2& alto, const Vec2& bajo, int tipo,
                                                AlPulsar alSeleccionar, AlPulsar alComprar) {
    std::unique_ptr<PanelTirito> panel(new PanelTirito());
    // The pictures are collected before the boxes are built, because dibujo looks them up in
    // frames. One that is missing is passed over here and becomes an empty sprite there.
    for (const char* frame :
         {imagenIlimitado, imagenShoots, imagenBloqueado, imagenCompra, imagenCompraHold}) {
        if (RefPtr<SpriteFrame> found = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
            panel->frames[frame] = found;
        }
    }
    if (!panel->construirCuadroAlto(capa, alto, tipo, std::move(alSeleccionar)) ||
        !panel->construirCuadroBajo(capa, bajo, std::move(alComprar))) {
        return nullptr;
    }
    panel->fijarBarras(tipo);
    panel->mostrar(tipo);
    return panel;
}

bool PanelTirito::construirCuadroAlto(Node* capa, const Vec2& alto, int tipo, AlPulsar alSeleccionar) {
    cuadroAlto = Sprite::createNamed("ShopScene_CuadroAlto.png");
    cuadroAlto->setPosition(alto);
    capa->addChild(cuadroAlto, zCuadros);
    const Size caja = cuadroAlto->getContentSize();

    RefPtr<Sprite> caption =
        Sprite::createNamed(espanol() ? "ShopScene_StatsEspanol.png" : "ShopScene_StatsEnglish.png");
    // Anchored by its left edge, the caption keeps the same margin whatever the width of the
    // translation.
    caption->setAnchorPoint(Vec2(0.0f, 0.5f));
    caption->setPosition(Vec2(kMargenCaption, 0.5f * caja.height));
    cuadroAlto->addChild(caption);

    // Normal and pressed use two separate sprites of the same picture, so a press does not change
    // the look. The lambda holds its own copy of the callback, which therefore outlives this call.
    botonShoots = MenuItemSprite::create(dibujo(imagenShoots), dibujo(imagenShoots),
                                         [alSeleccionar](MenuItem* boton) { alSeleccionar(boton); });
    labelShoots = LabelBMFont::create("", fuentePrecio);
    if (!botonShoots || !labelShoots) {
        return false;
    }
    botonShoots->setTag(tagBotonShoots);
    botonShoots->setPosition(enTamano(caja, kBotonShootsEnCuadro));
    const Size boton = botonShoots->getContentSize();
    labelShoots->setPosition(Vec2(0.5f * boton.width, 0.5f * boton.height));
    botonShoots->addChild(labelShoots, 0, tagLabelShoots);
    RefPtr<Menu> menu = Menu::create({botonShoots});
    menu->setPosition(Vec2(0.0f, 0.0f));
    cuadroAlto->addChild(menu, 0, tagMenu);

    for (int j = 0; j < barras; ++j) {
        RefPtr<Sprite> fondo = Sprite::createNamed("ShopScene_FondoBarra.png");
        fondo->setPosition(Vec2(kBarraX * caja.width, (kBarraPrimeraY - j * kBarraPaso) * caja.height));
        cuadroAlto->addChild(fondo);
        barrasStats[j] = ProgressTimer::create(Sprite::createNamed("ShopScene_BarraStat.png"));
        barrasStats[j]->setType(ProgressTimer::Type::Bar);
        // The bar fills from its left edge, and the change rate below lets it grow in width only.
        barrasStats[j]->setMidpoint(Vec2(0.0f, 0.5f));
        barrasStats[j]->setBarChangeRate(Vec2(1.0f, 0.0f));
        barrasStats[j]->setPercentage(Tiritos::sharedTiritos()->getStats(tipo, j));
        const Size marco = fondo->getContentSize();
        barrasStats[j]->setPosition(Vec2(0.5f * marco.width, 0.5f * marco.height));
        fondo->addChild(barrasStats[j]);
    }
    return true;
}

bool PanelTirito::construirCuadroBajo(Node* capa, const Vec2& bajo, AlPulsar alComprar) {
    cuadroBajo = Sprite::createNamed("ShopScene_CuadroBajo.png");
    cuadroBajo->setPosition(bajo);
    capa->addChild(cuadroBajo, zCuadros);
    const Size caja = cuadroBajo->getContentSize();

    // This node and nodoCompra share the box; mostrar and mostrarIlimitado keep just one of them
    // visible.
    nodoIlimitado = Node::create();
    RefPtr<Sprite> texto = Sprite::createNamed(espanol() ? "ShopScene_TirosIlimitados.png"
                                                         : "ShopScene_UnlimitedShootsTexto.png");
    texto->setPosition(Vec2(0.5f * caja.width, 0.5f * caja.height));
    nodoIlimitado->addChild(texto);
    cuadroBajo->addChild(nodoIlimitado);

    nodoCompra = Node::create();
    std::vector<RefPtr<MenuItem>> items;
    for (int p = 0; p < packs; ++p) {
        botonesCompra[p] = MenuItemSprite::create(dibujo(imagenCompra), dibujo(imagenCompraHold),
                                                  [alComprar](MenuItem* boton) { alComprar(boton); });
        textosCompra[p] = LabelBMFont::create("", fuenteTexto);
        preciosCompra[p] = LabelBMFont::create("", fuentePrecio);
        if (!botonesCompra[p] || !textosCompra[p] || !preciosCompra[p]) {
            return false;
        }
        // The tag is the pack index, which lets the one callback shared by all the buttons tell
        // which pack was pressed.
        botonesCompra[p]->setTag(p);
        botonesCompra[p]->setPosition(enTamano(caja, kLugaresCompra[p]));
        const Size boton = botonesCompra[p]->getContentSize();
        textosCompra[p]->setPosition(enTamano(boton, kTextoEnBoton));
        if (p == Economy::kUnlimitedPack) {
            textosCompra[p]->setScale(kEscalaTextoIlimitado);
        }
        botonesCompra[p]->addChild(textosCompra[p]);
        // Anchored on the left, a longer price grows to the right and its first digit stays in
        // place.
        preciosCompra[p]->setAnchorPoint(Vec2(0.0f, 0.5f));
        preciosCompra[p]->setPosition(enTamano(boton, kPrecioEnBoton));
        botonesCompra[p]->addChild(preciosCompra[p]);
        items.push_back(botonesCompra[p]);
    }
    RefPtr<Menu> menu = Menu::createWithItems(items);
    menu->setPosition(Vec2(0.0f, 0.0f));
    nodoCompra->addChild(menu, 0, tagMenu);
    cuadroBajo->addChild(nodoCompra);
    return true;
}

void PanelTirito::mostrar(int tipo) {
    UserDefault* store = UserDefault::getInstance();
    // Type 0 counts as unlimited without a look at the store; other types need their stored unlock
    // flag. The early return leaves the old prices and captions in nodoCompra, which is hidden by
    // then.
    if (tipo == 0 || store->getBoolForKey(SettingsKeys::tiritoDesbloqueado(tipo))) {
        mostrarIlimitado();
        return;
    }
    nodoCompra->setVisible(true);
    nodoIlimitado->setVisible(false);
    mostrarTiros(store->getIntegerForKey(SettingsKeys::shootsTirito(tipo)));
    labelShoots->setScale(1.0f);

    for (int p = 0; p < packs; ++p) {
        preciosCompra[p]->setString(textoPrecio(tipo, p));
        preciosCompra[p]->setScale(1.0f);
        preciosCompra[p]->setAnchorPoint(Vec2(0.0f, 0.5f));
        textosCompra[p]->setString(textoPack(tipo, p));
    }
    imagenes(botonesCompra[Economy::kUnlimitedPack].get(), imagenCompra, imagenCompraHold);
}

void PanelTirito::mostrarIlimitado() {
    nodoCompra->setVisible(false);
    nodoIlimitado->setVisible(true);
    imagenBotonShoots(imagenIlimitado);
    labelShoots->setString("");
}

void PanelTirito::mostrarTiros(int tiros) {
    // Zero and negative counts both show the locked picture with no number.
    if (tiros > 0) {
        labelShoots->setString(std::to_string(tiros));
        imagenBotonShoots(imagenShoots);
    } else {
        labelShoots->setString("");
        imagenBotonShoots(imagenBloqueado);
    }
}

void PanelTirito::resaltarCuadroBajo() {
    resaltar(cuadroBajo.get(), kPopCuadro);
}

void PanelTirito::resaltarTiros() {
    resaltar(labelShoots.get(), kPopTiros);
}

void PanelTirito::iniciarGiroBarras(int desde, int hasta, float duracion) {
    const Tiritos* tiritos = Tiritos::sharedTiritos();
    for (int j = 0; j < barras; ++j) {
        // Speed in percentage points per second: from 40 to 70 in 0.5 seconds gives 60. duracion
        // must not be zero. The bars are not moved here, so they should already stand at the
        // values of desde.
        velocidadBarras[j] = (tiritos->getStats(hasta, j) - tiritos->getStats(desde, j)) / duracion;
    }
}

void PanelTirito::avanzarBarras(float dt) {
    for (int j = 0; j < barras; ++j) {
        if (velocidadBarras[j] != 0.0f) {
            // Nothing stops at the target here: the speed applies until fijarBarras clears it. At
            // 60 points per second a step of 0.05 seconds adds 3.
            barrasStats[j]->setPercentage(barrasStats[j]->getPercentage() + velocidadBarras[j] * dt);
        }
    }
}

void PanelTirito::fijarBarras(int tipo) {
    const Tiritos* tiritos = Tiritos::sharedTiritos();
    for (int j = 0; j < barras; ++j) {
        // Clearing the speed first makes the exact value below final; otherwise the next
        // avanzarBarras would push the bar past it.
        velocidadBarras[j] = 0.0f;
        barrasStats[j]->setPercentage(tiritos->getStats(tipo, j));
    }
}

void PanelTirito::imagenBotonShoots(const char* frame) {
    imagenes(botonShoots.get(), frame, frame);
    // The pictures differ in size; the count stays centred on whichever shows.
    const Size boton = botonShoots->getContentSize();
    labelShoots->setPosition(Vec2(0.5f * boton.width, 0.5f * boton.height));
}

RefPtr<Sprite> PanelTirito::dibujo(const char* frame) const {
    auto found = frames.find(frame);
    RefPtr<Sprite> picture = found != frames.end() ? Sprite::createWithSpriteFrame(found->second) : nullptr;
    if (!picture) {
        picture = Sprite::create();
    }
    // The name is set even on the empty fallback sprite, because imagenes compares names to decide
    // whether a picture has to change. Without it every refresh would build new sprites.
    picture->setName(frame);
    return picture;
}

// Swaps a button's pictures only when they change, so refreshing an unchanged panel builds nothing.
void PanelTirito::imagenes(MenuItemSprite* boton, const char* normal, const char* seleccionada) const {
    // A button without a picture also gets one. The normal and pressed images are compared
    // separately, so a change in one leaves the other alone.
    if (!boton->getNormalImage() || boton->getNormalImage()->getName() != normal) {
        boton->setNormalImage(dibujo(normal));
    }
    if (!boton->getSelectedImage() || boton->getSelectedImage()->getName() != seleccionada) {
        boton->setSelectedImage(dibujo(seleccionada));
    }
}

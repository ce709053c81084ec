// The two boxes under the shop's carousel for the shot type in front: the top one with its four statistic
// bars and the shots button, the bottom one with the four shot packs for sale or the unlimited-shots text.
#pragma once

#include "engine/2d/Sprite.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"

#include <array>
#include <functional>
#include <map>
#include <memory>

class PanelTirito {
public:
    static constexpr int packs = 4;
    static constexpr int barras = 4;
    static constexpr int zCuadros = 5;
    static constexpr int tagBotonShoots = 0;
    static constexpr int tagLabelShoots = 0;
    static constexpr int tagMenu = 1;

    static constexpr const char* fuentePrecio = "ShopScene/ShopFontMoney.fnt";
    static constexpr const char* fuenteTexto = "ShopScene/ShopFont.fnt";
    static constexpr const char* imagenIlimitado = "ShopScene_InfinityShoots.png";
    static constexpr const char* imagenShoots = "ShopScene_Shoots.png";
    static constexpr const char* imagenBloqueado = "ShopScene_Blocked.png";
    static constexpr const char* imagenCompra = "ShopScene_ShootsBuy1.png";
    static constexpr const char* imagenCompraHold = "ShopScene_ShootsBuy1Hold.png";

    using AlPulsar = std::function<void(engine::MenuItem* boton)>;

    // Adds both boxes to `capa`: the top one at `alto`, the bottom one at `bajo`, showing type `tipo`.
    // `alSeleccionar` answers the shots button, `alComprar` the four pack buttons (their tags are the packs).
    // Null when a font cannot be loaded.
    static std::unique_ptr<PanelTirito> crear(engine::Node* capa, const engine::Vec2& alto,
                                              const engine::Vec2& bajo, int tipo, AlPulsar alSeleccionar,
                                              AlPulsar alComprar);

    // The prices, pack texts and shots button of type `tipo`; the bars are left alone.
    void mostrar(int tipo);
    // The unlimited text instead of the packs, and the infinity button without a count.
    void mostrarIlimitado();
    // The shots button with this many shots, or blocked when there are none.
    void mostrarTiros(int tiros);
    // The bottom box pops after the unlimited pack is bought; the count pops after shots are.
    void resaltarCuadroBajo();
    void resaltarTiros();

    // The bars move from one type's statistics to another's over `duracion` seconds while the carousel
    // turns, and land exactly on a type's statistics when it stops.
    void iniciarGiroBarras(int desde, int hasta, float duracion);
    void avanzarBarras(float dt);
    void fijarBarras(int tipo);

    engine::Sprite* getCuadroAlto() const { return cuadroAlto.get(); }
    engine::Sprite* getCuadroBajo() const { return cuadroBajo.get(); }
    engine::MenuItemSprite* getBotonShoots() const { return botonShoots.get(); }
    engine::LabelBMFont* getLabelShoots() const { return labelShoots.get(); }
    engine::ProgressTimer* getBarra(int j) const { return barrasStats[j].get(); }
    engine::Node* getNodoCompra() const { return nodoCompra.get(); }
    engine::Node* getNodoIlimitado() const { return nodoIlimitado.get(); }
    engine::MenuItemSprite* getBotonCompra(int p) const { return botonesCompra[p].get(); }
    engine::LabelBMFont* getPrecioCompra(int p) const { return preciosCompra[p].get(); }
    engine::LabelBMFont* getTextoCompra(int p) const { return textosCompra[p].get(); }
    float getVelocidadBarra(int j) const { return velocidadBarras[j]; }

private:
    PanelTirito() = default;
    bool construirCuadroAlto(engine::Node* capa, const engine::Vec2& alto, int tipo, AlPulsar alSeleccionar);
    bool construirCuadroBajo(engine::Node* capa, const engine::Vec2& bajo, AlPulsar alComprar);
    void imagenBotonShoots(const char* frame);
    // The pictures the panel swaps later are kept from the start, so the panel stays whole even if the
    // sheet is dropped from the cache while it lives (a screen leaving unloads the sheets it loaded).
    engine::RefPtr<engine::Sprite> dibujo(const char* frame) const;
    void imagenes(engine::MenuItemSprite* boton, const char* normal, const char* seleccionada) const;

    std::map<std::string, engine::RefPtr<engine::SpriteFrame>> frames;

    engine::RefPtr<engine::Sprite> cuadroAlto;
    engine::RefPtr<engine::Sprite> cuadroBajo;
    engine::RefPtr<engine::MenuItemSprite> botonShoots;
    engine::RefPtr<engine::LabelBMFont> labelShoots;
    std::array<engine::RefPtr<engine::ProgressTimer>, barras> barrasStats;
    engine::RefPtr<engine::Node> nodoCompra;
    engine::RefPtr<engine::Node> nodoIlimitado;
    std::array<engine::RefPtr<engine::MenuItemSprite>, packs> botonesCompra;
    std::array<engine::RefPtr<engine::LabelBMFont>, packs> preciosCompra;
    std::array<engine::RefPtr<engine::LabelBMFont>, packs> textosCompra;
    std::array<float, barras> velocidadBarras{};
};

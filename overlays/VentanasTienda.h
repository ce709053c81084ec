// The currency of the shops and the main menu: the supernova and coin counters at the bottom of the screen,
// the supernova window where supernova packs are bought with coins, the coin window, and the store's
// coin-pack completions. A screen can show windows of its own over the same cover (the menu's gift).
#pragma once

#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Value.h"
#include "engine/ui/MenuItemSprite.h"
#include "host/HostCallbacks.h"
#include "overlays/ContadorRodante.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VentanasTienda {
public:
    // Values of ventanaAbierta.
    static constexpr int abiertaNinguna = 0;
    static constexpr int abiertaCoins = 1;
    static constexpr int abiertaSupernovas = 2;

    static constexpr int zFondoNegro = 10;
    static constexpr int zVentanas = 11;
    static constexpr uint8_t opacidadFondo = 150;
    static constexpr int tagLabel = 0;
    static constexpr int tagLabelAnterior = 1;
    static constexpr const char* fuente = "CoinsScene/CoinsSceneFont.fnt";

    // Names of the touchables; the pack buttons are these prefixes and the pack number.
    static constexpr const char* nombreSupernovas = "supernovas";
    static constexpr const char* nombreCoins = "coins";
    static constexpr const char* nombreCerrar = "window.close";
    static constexpr const char* nombrePack = "pack";
    static constexpr const char* nombreCerrarCoins = "coinwindow.close";
    static constexpr const char* nombrePackCoins = "coinpack";

    static const std::string sonidoAbrir;
    static const std::string sonidoCerrar;
    static const std::string sonidoCompra;

    // Adds the black cover, the counters and both windows to `capa`. The coin-pack completion is taken
    // under `grupo` until quitarRegistro(); with no group the screen takes it itself and hands it to
    // completeTransactionIAP(). `alComprarSupernovas` runs after supernovas were bought.
    // Null when the font cannot be loaded.
    static std::unique_ptr<VentanasTienda> crear(engine::Node* capa, const std::string& grupo,
                                                 std::function<void()> alComprarSupernovas);
    ~VentanasTienda();
    VentanasTienda(const VentanasTienda&) = delete;
    VentanasTienda& operator=(const VentanasTienda&) = delete;

    void supernovasAdd();
    // The coin counter's button. Coin packs are bought through the host's store, which the game does not
    // ask; the completion below is how they arrive.
    void coinsAdd() {}
    void closeWindow();
    // Every pack button of both windows; the pack is the button's tag. Only the supernova window sells.
    void botonCallback(engine::MenuItem* boton);
    // The host's "completeTransactionIAP": a paid coin pack. The coins of the pack it names are credited;
    // false when it names none of this application's packs.
    bool completeTransactionIAP(const engine::ValueMap* datos);
    // Opens a window of the screen's own over the cover as window `abierta` (a value other than those
    // above), popping in like the supernova window; whatever window was open is hidden first, so no
    // window is ever left showing without taking the touches.
    void abrirVentana(engine::Sprite* ventana, int abierta);
    // The shop stops hearing the store; called when it leaves the stage.
    void quitarRegistro();

    // A shot purchase spent coins.
    void rodarCoinsAbajo();
    // Coins or supernovas were gained: the counter rolls up to the stored value.
    void rodarCoinsArriba();
    void rodarSupernovasArriba();
    // Both counters show the stored values again, at once.
    void refrescarContadores();

    int getVentanaAbierta() const { return ventanaAbierta; }
    engine::LayerColor* getFondoNegro() const { return fondoNegro.get(); }
    engine::MenuItemSprite* getBotonSupernovas() const { return botonSupernovas.get(); }
    engine::MenuItemSprite* getBotonCoins() const { return botonCoins.get(); }
    const ContadorRodante& getContadorSupernovas() const { return *supernovas; }
    const ContadorRodante& getContadorCoins() const { return *coins; }
    engine::Sprite* getVentanaSupernovas() const { return ventanaSupernovas.get(); }
    engine::Sprite* getVentanaCoins() const { return ventanaCoins.get(); }
    // The pack buttons of the supernova window, by pack.
    engine::MenuItemSprite* getBotonSupernova(int pack) const;
    engine::MenuItemSprite* getBotonCerrar() const { return botonCerrar.get(); }

private:
    VentanasTienda() = default;
    bool construir(engine::Node* capa);
    bool construirContadores(engine::Node* capa);
    bool construirVentanaSupernovas(engine::Node* capa);
    bool construirVentanaCoins(engine::Node* capa);
    // The window's close button in a menu at its top right corner.
    void agregarCerrar(engine::Sprite* ventana, const char* nombre);
    // The window open now, if any.
    engine::Sprite* ventanaDe(int abierta) const;

    // The coin-pack completion, heard under the screen's group until quitarRegistro() or destruction.
    std::optional<host::HostCallbacks> registro;
    std::function<void()> alComprarSupernovas;

    engine::RefPtr<engine::LayerColor> fondoNegro;
    engine::RefPtr<engine::MenuItemSprite> botonSupernovas;
    engine::RefPtr<engine::MenuItemSprite> botonCoins;
    std::optional<ContadorRodante> supernovas;
    std::optional<ContadorRodante> coins;
    engine::RefPtr<engine::Sprite> ventanaSupernovas;
    engine::RefPtr<engine::Sprite> ventanaCoins;
    // The screen's own window open now, under ventanaAbierta's value for it.
    engine::RefPtr<engine::Sprite> ventanaPropia;
    engine::RefPtr<engine::MenuItemSprite> botonCerrar;
    std::vector<engine::RefPtr<engine::MenuItemSprite>> botonesSupernovas;
    int ventanaAbierta = abiertaNinguna;
};

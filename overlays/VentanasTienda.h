// The shop's currency: the supernova and coin counters at the bottom of the screen, the supernova window
// where supernova packs are bought with coins, the coin window, and the store's coin-pack completions.
#pragma once

#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Value.h"
#include "engine/ui/MenuItemSprite.h"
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

    static const std::string sonidoAbrir;
    static const std::string sonidoCerrar;
    static const std::string sonidoCompra;

    // Adds the black cover, the counters and both windows to `capa`. The coin-pack completion is taken
    // under `grupo` until quitarRegistro(). `alComprarSupernovas` runs after supernovas were bought.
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
    // The host's "completeTransactionIAP": a paid coin pack. The coins of the pack it names are credited.
    void completeTransactionIAP(const engine::ValueMap* datos);
    // The shop stops hearing the store; called when it leaves the stage.
    void quitarRegistro();

    // A shot purchase spent coins.
    void rodarCoinsAbajo();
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
    void agregarCerrar(engine::Sprite* ventana);

    std::string grupo;
    bool registrado = false;
    std::function<void()> alComprarSupernovas;

    engine::RefPtr<engine::LayerColor> fondoNegro;
    engine::RefPtr<engine::MenuItemSprite> botonSupernovas;
    engine::RefPtr<engine::MenuItemSprite> botonCoins;
    std::optional<ContadorRodante> supernovas;
    std::optional<ContadorRodante> coins;
    engine::RefPtr<engine::Sprite> ventanaSupernovas;
    engine::RefPtr<engine::Sprite> ventanaCoins;
    engine::RefPtr<engine::MenuItemSprite> botonCerrar;
    std::vector<engine::RefPtr<engine::MenuItemSprite>> botonesSupernovas;
    int ventanaAbierta = abiertaNinguna;
};

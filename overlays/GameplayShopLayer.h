// The in-game shot shop, overlay 3 of the gameplay scene: equip a shot type for the ball in play, buy shots
// and supernovas with coins, and go back to the tally or to play.
#pragma once

#include "engine/2d/Layer.h"
#include "overlays/TiendaTiritos.h"

#include <memory>
#include <string>

class GameplayScene;
namespace engine {
class MenuItemSprite;
}

class GameplayShopLayer : public engine::Layer {
public:
    static constexpr float _umbralMovimiento = CarruselTiritos::_umbralMovimiento;
    static constexpr const char* grupoHost = "GameplayShopSelectors";
    static constexpr float escalaHome = 0.8f;
    static constexpr int zHome = 2;
    static const std::string sonidoVolver;

    static engine::RefPtr<GameplayShopLayer> create();

    // Play opened the shop (its stack already shows it): the panel shows the stored state and the layer's
    // timer and actions run.
    virtual void activar();
    // Hidden, with its timer and actions suspended.
    virtual void desactivar();

    void cambiarTirito() { tienda->cambiarTirito(); }
    void seleccionTirito() { tienda->seleccionTirito(); }
    void buyShoots(engine::MenuItem* boton) { tienda->buyShoots(boton); }
    // Back to the tally when the shop was opened from there, else back to play.
    void goBack();

    TiendaTiritos& getTienda() const { return *tienda; }
    engine::MenuItemSprite* getBotonHome() const { return botonHome.get(); }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;
    void update(float dt) override;
    void onExit() override;

protected:
    GameplayShopLayer() = default;
    bool init() override;

private:
    GameplayScene* getScene() const;

    std::unique_ptr<TiendaTiritos> tienda;
    engine::RefPtr<engine::MenuItemSprite> botonHome;
};

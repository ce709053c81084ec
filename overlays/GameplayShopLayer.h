// The in-game shot shop, overlay 3 of the gameplay scene: equip a shot type for the ball in play, buy shots
// and supernovas with coins, and go back to the tally or to play.
#pragma once

#include "overlays/CapaTienda.h"

#include <memory>
#include <string>

class GameplayScene;
namespace engine {
class MenuItemSprite;
}

class GameplayShopLayer : public CapaTienda {
public:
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

    // Back to the tally when the shop was opened from there, else back to play.
    void goBack();

    engine::MenuItemSprite* getBotonHome() const { return botonHome.get(); }

    void keyBackClicked() override;
    void onExit() override;

protected:
    GameplayShopLayer() = default;
    bool init() override;

private:
    GameplayScene* getScene() const;

    engine::RefPtr<engine::MenuItemSprite> botonHome;
};

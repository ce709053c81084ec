// The stand-alone shot shop opened from the main menu: the same carousel, panel, counters and windows as
// the in-game shop, over the first galaxy's background, with a home button back to the menu.
#pragma once

#include "overlays/CapaTienda.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
class Sprite;
} // namespace engine

class ShopScene : public CapaTienda {
public:
    static constexpr const char* grupoHost = "ShopSceneSelectors";
    static constexpr const char* nombreRegistro = "shop";
    // The home button's name for scripts and the run report.
    static constexpr const char* nombreHome = "home";
    static constexpr float escalaHome = 0.8f;
    static constexpr int zFondo = -1;
    static constexpr int zHome = 6;
    // Leaving: the black cover rises over everything and fades in, the home button shrinks, and the fade
    // to the menu starts a moment later.
    static constexpr int zFondoNegroSalida = 30;
    static constexpr float fundidoSalida = 0.2f;
    static constexpr float escalaHomePulsado = 0.7f;
    static constexpr float duracionHomePulsado = 0.6f;
    static constexpr float esperaTransicion = 0.25f;
    static constexpr float duracionTransicion = 0.5f;

    static const std::string sonidoHome;
    // The sheets the scene holds while it is on stage (released when it leaves or goes).
    static const std::vector<std::string> hojas;
    // The fonts the shop's labels use, held with its sheets.
    static const std::vector<std::string> texturas;

    // A scene holding one ShopScene; null when it cannot be built.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<ShopScene> create();

    // Replaces the scene with the main menu through a fade through black.
    void transicionMenu();

    engine::Sprite* getBotonHome() const { return botonHome.get(); }

    // The home button first; every other touch goes to the shop.
    bool touchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;
    void onExit() override;

    ~ShopScene() override;

protected:
    ShopScene() = default;
    bool init() override;

private:
    engine::RefPtr<engine::Sprite> botonHome;
    bool saliendo = false;
};

// What both forms of the shot shop share: the carousel of shot types, the panel of the type in front, the
// currency counters and windows, and the rules for equipping a type and buying shots with coins.
#pragma once

#include "engine/ui/MenuItem.h"
#include "overlays/CarruselTiritos.h"
#include "overlays/PanelTirito.h"
#include "overlays/VentanasTienda.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Touch;
}

class TiendaTiritos {
public:
    static const std::string sonidoCompra;

    // What the form of the shop around it adds.
    struct Avisos {
        // A type was equipped; the in-game shop hands it to the ball in play.
        std::function<void(int tipo)> alEquipar;
        // Supernovas were bought; the in-game shop refreshes the heads-up display.
        std::function<void()> alComprarSupernovas;
    };

    // Builds the whole shop into `capa`, whose own coordinates are the scaled inner space; the store's
    // completions are heard under `grupo`. Null when a font cannot be loaded.
    static std::unique_ptr<TiendaTiritos> crear(engine::Node* capa, const std::string& grupo, Avisos avisos);

    // The carousel's centre and the unit the layout is measured in (a twentieth of the visible height).
    static engine::Vec2 centroCarrusel();
    static float unidad();

    // Refreshes the panel and the dots for the type in front.
    void cambiarTirito();
    // Equips the type in front, if it has unlimited shots or any shot left.
    void seleccionTirito();
    // Buys pack `boton->getTag()` of the type whose panel was last settled.
    void buyShoots(engine::MenuItem* boton);
    // The in-game shop opens again: the panel, the light and the counters show the stored state.
    void refrescar();

    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    void update(float dt);

    CarruselTiritos& getCarrusel() const { return *carrusel; }
    PanelTirito& getPanel() const { return *panel; }
    VentanasTienda& getVentanas() const { return *ventanas; }
    int getVentanaAbierta() const { return ventanas->getVentanaAbierta(); }

private:
    TiendaTiritos() = default;
    // The type is equipped in the store, the light moves to it and the form of the shop is told.
    void equipar(int tipo);

    Avisos avisos;
    std::unique_ptr<CarruselTiritos> carrusel;
    std::unique_ptr<PanelTirito> panel;
    std::unique_ptr<VentanasTienda> ventanas;
};

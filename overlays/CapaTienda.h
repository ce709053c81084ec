// The layer both forms of the shot shop stand on: it owns the shop's pieces and hands them the touches, the
// frame and the menu items' calls, so the in-game shop and the stand-alone shop differ only in what they add.
#pragma once

#include "engine/2d/Layer.h"
#include "overlays/TiendaTiritos.h"

#include <memory>

class CapaTienda : public engine::Layer {
public:
    void cambiarTirito() { tienda->cambiarTirito(); }
    void seleccionTirito() { tienda->seleccionTirito(); }
    void buyShoots(engine::MenuItem* boton) { tienda->buyShoots(boton); }

    TiendaTiritos& getTienda() const { return *tienda; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void update(float dt) override;

protected:
    CapaTienda() = default;

    // Built by the form's init; null until then, and the form refuses to open when it stays null.
    std::unique_ptr<TiendaTiritos> tienda;
};

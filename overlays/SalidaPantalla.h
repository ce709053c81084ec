// The one way out of a screen that leaves through a cover: once a way out is chosen no other is taken, and
// the scene changes now or when a wait is over. Should the next screen refuse to open, the screen uncovers
// itself and can be left again. `Destino` names the screen's ways out.
#pragma once

#include "engine/2d/Node.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

#include <functional>
#include <optional>
#include <utility>

template <typename Destino> class SalidaPantalla {
public:
    // `pantalla` runs the wait among its own actions (stopping them stops the leave); `abrir` opens the
    // screen a way out leads to and says whether one opened; `descubrir` makes the screen usable again
    // when none did. All three belong to the screen that holds this.
    SalidaPantalla(engine::Node* pantalla, std::function<bool(Destino)> abrir,
                   std::function<void()> descubrir)
        : pantalla(pantalla), abrir(std::move(abrir)), descubrir(std::move(descubrir)) {}

    bool saliendo() const { return destino.has_value(); }
    bool hacia(Destino d) const { return destino == d; }

    // Chooses `d` now and leaves `espera` seconds later; nothing when a way out is already chosen.
    void empezar(Destino d, float espera) {
        if (saliendo()) {
            return;
        }
        destino = d;
        pantalla->runAction(engine::Sequence::create(
            {engine::DelayTime::create(espera), engine::CallFunc::create([this, d] { salir(d); })}));
    }
    // Leaves for `d` at once; nothing when a way out is already chosen.
    void ahora(Destino d) {
        if (!saliendo()) {
            salir(d);
        }
    }

private:
    void salir(Destino d) {
        destino = d;
        if (!abrir(d)) {
            destino.reset();
            descubrir();
        }
    }

    engine::Node* pantalla;
    std::function<bool(Destino)> abrir;
    std::function<void()> descubrir;
    std::optional<Destino> destino;
};

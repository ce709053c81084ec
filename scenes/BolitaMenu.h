// One of the credits' floating marbles: an invisible ball of a random colour that bounces without loss in
// the credits' world and shows only when the scene flashes it after a collision.
#pragma once

#include "scenes/BolitaFlotante.h"

class b2World;

class BolitaMenu : public BolitaFlotante {
public:
    // The seven colour frames, by colour index.
    static constexpr int colores = 7;
    static const char* const imagenes[colores];

    // A marble of a random colour with its body placed at random in the visible outer box of `world`'s
    // layer; null when its picture cannot be made.
    static engine::RefPtr<BolitaMenu> crearBolitaMenu(b2World* world);

protected:
    BolitaMenu() = default;
    bool init() override;
};

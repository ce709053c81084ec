// The in-game shop overlay, where shots, unlimited-shot packs and supernovas are bought during a level. It
// shows nothing yet; play calls activar() when it opens.
#pragma once

#include "engine/2d/Layer.h"

class GameplayShopLayer : public engine::Layer {
public:
    static engine::RefPtr<GameplayShopLayer> create();

    // Play opens the shop; the layer refreshes its panel.
    virtual void activar() {}
    virtual void desactivar() {}

protected:
    GameplayShopLayer() = default;
};

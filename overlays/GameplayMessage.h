// The one-time message overlay: the reward box of the first supernovas and the supernova hint. It shows
// nothing yet; play calls activar(0) for the reward and activarTutorialSupernova() for the hint.
#pragma once

#include "engine/2d/Layer.h"

class GameplayMessage : public engine::Layer {
public:
    static engine::RefPtr<GameplayMessage> create();

    // Shows message `code`; code 0 is the supernova reward.
    virtual void activar(int) {}
    virtual void desactivar() {}
    void activarTutorialSupernova() {}

protected:
    GameplayMessage() = default;
};

// The pause overlay: the score beside the level's record, and the options to resume, restart, leave for the
// level selection and switch sound and music. It shows nothing yet; play calls activar() when it opens.
#pragma once

#include "engine/2d/Layer.h"

class GameplayPauseLayer : public engine::Layer {
public:
    static engine::RefPtr<GameplayPauseLayer> create();

    // Play opens the pause; the layer refreshes its score row.
    virtual void activar() {}
    virtual void desactivar() {}

protected:
    GameplayPauseLayer() = default;
};

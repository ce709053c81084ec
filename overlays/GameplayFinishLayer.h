// The level-complete tally: score, launch bonus and coins counted up, stars, records, and the options for
// the next level, a retry, the shop or the level selection. It shows nothing yet.
#pragma once

#include "engine/2d/Layer.h"

class GameplayFinishLayer : public engine::Layer {
public:
    static engine::RefPtr<GameplayFinishLayer> create();

    // Starts the tally once play has switched to it after a won level.
    virtual void activar() {}
    // Hides everything again at the start of an attempt.
    void reiniciar() {}
    // Finishes the counting at once (a touch on the field while the tally counts).
    void terminarContadores() {}
    // The sun the ball flies into when a level is won; none is drawn yet.
    virtual engine::Node* getSol() const { return nullptr; }

protected:
    GameplayFinishLayer() = default;
};

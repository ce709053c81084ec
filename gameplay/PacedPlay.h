// Plays a running play field as a host and a quick player do: the game is stepped in whole 1/60 s steps,
// grouped into drawn frames the way the game asks (fast settling, engine::StepPacer), and a shot is a press
// on the ready ball, a drag held for its frames and a release, each between two drawn frames. It counts
// drawn frames and steps, so what a player waits can be told apart from what the game computes.
#pragma once

#include "engine/base/StepPacer.h"
#include "engine/math/Vec2.h"
#include "gameplay/PlayFieldDriver.h"

class GameplayLayer;

class PacedPlay {
public:
    // Beyond any shot's tail and any level's end: a wait that reaches it has failed.
    static constexpr int kFrameLimit = 7200;

    // The layer must be on the running scene.
    explicit PacedPlay(GameplayLayer* layer) : m_layer(layer) {}

    // One drawn frame: the steps real time asks for (one) and those the game asks for beyond it.
    void frame();
    // Draws frames until `done` holds before a frame; false when it still does not at the limit.
    template <typename Done> bool until(Done done, int limit = kFrameLimit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }

    // The ball would take a press now: ready, fully shown, the level not over, the HUD up.
    bool takesPress() const;
    // As the recorded lines were played: the ball takes a press and no marble moves.
    bool settled() const;
    // The overlay the gameplay scene shows.
    unsigned overlay() const;
    // Presses on the ready ball, drags to the shot's point, holds its frames and lets go; false when the
    // ball does not fly.
    bool shoot(const PlayFieldDriver::Shot& shot);
    // Presses and lets go at a layer point, between two drawn frames.
    void tap(const engine::Vec2& layerPoint);

    int drawn() const { return m_drawn; }
    int steps() const { return m_steps; }
    // A marble has moved since play began.
    bool hit() const { return m_hit; }
    // The most steps one drawn frame took.
    int mostStepsInAFrame() const { return m_most; }

private:
    engine::Vec2 toView(const engine::Vec2& layerPoint) const;

    GameplayLayer* m_layer;
    engine::StepPacer m_pacer;
    int m_drawn = 0;
    int m_steps = 0;
    int m_most = 0;
    bool m_hit = false;
};

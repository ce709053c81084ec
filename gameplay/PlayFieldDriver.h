// Plays a running play field the way a player does, through the touch path: press on the ready ball, drag
// away from where it should fly, let go, and step frames until the shot's outcome is known. The replays of
// the levels' winning shots and the search that finds them stand on it.
#pragma once

#include "engine/math/Vec2.h"

class GameplayLayer;

class PlayFieldDriver {
public:
    struct Shot {
        // Direction of flight in degrees, anticlockwise from the +x axis (90 is straight up the field).
        float angle = 90.0f;
        // 0 is the least drag (40 m/s), 1 a drag to the aura's full size.
        float power = 1.0f;
        // Frames the drag is held before the release. Where the arrow sways (normal and hard), this picks
        // the point of the swing the ball leaves at; on easy any hold flies the same way.
        int frames = 1;
    };

    enum class Outcome {
        // The ball is back at its start and nothing moves: the next shot can be taken.
        Ready,
        // Every marble is out and the level has ended.
        Won,
        // The ball fell into a ring or a massive black hole; the attempt started again.
        Lost,
        // Nothing settled within the frame limit.
        TimedOut,
    };

    // How a person carries a shot out beyond what the shot itself says (the player model of the solver).
    struct Touch {
        // Frames between the ball being ready and the press; the field keeps moving meanwhile.
        int pressDelay = 0;
        // The drag's length against the one the shot's power asks for (a drag past full power stays full).
        float dragScale = 1.0f;
        // Where the arrow sways: hold until the arrow crosses the guide line (it then points straight along
        // the drag), then `lateFrames` more, in place of the shot's own hold.
        bool releaseOnLine = false;
        int lateFrames = 0;
        // Where nothing moves by itself (no rock on a path): Ready as soon as the ball is on its way back and
        // no marble moves, without waiting for it to be shown again. A candidate tried and taken back needs
        // no more.
        bool quickReturn = false;
    };

    // What ended the last lost attempt.
    enum class Loss { None, Ring, Hole };

    static constexpr float kFrame = 1.0f / 60.0f;
    // Longest wait for the swaying arrow to cross the guide line (more than a swing at the slowest sway).
    static constexpr int kLineWaitLimit = 120;
    // A full-power shot creeps for several seconds before its flight ends; this is well beyond that.
    static constexpr int kFrameLimit = 3600;

    // The layer must be on the running scene; the driver steps the director.
    explicit PlayFieldDriver(GameplayLayer* layer) : m_layer(layer) {}

    void step(int frames = 1);
    // Steps until the ball is ready and fully shown and no marble moves; false at the limit.
    bool waitUntilReady(int limit = kFrameLimit);
    // Takes the shot from the ready ball and plays it out.
    Outcome play(const Shot& shot);
    Outcome play(const Shot& shot, const Touch& touch);
    // The layer point a drag must reach for `shot`, its length scaled by `dragScale`.
    engine::Vec2 dragPoint(const Shot& shot, float dragScale = 1.0f) const;
    Loss lastLoss() const { return m_loss; }
    // Frames the drag was held in the last shot.
    int lastHold() const { return m_hold; }

    // Marbles not yet out.
    int marblesLeft() const;
    // After a win: the final score, the marbles' points plus the launch bonus.
    int finalScore() const;
    int framesStepped() const { return m_frames; }

private:
    bool settled() const;
    // The ball is on its way back to the start and no marble moves.
    bool returning() const;
    engine::Vec2 toView(const engine::Vec2& layerPoint) const;

    // Holds the drag until the swaying arrow crosses the guide line; returns the frames held.
    int holdUntilOnLine();

    GameplayLayer* m_layer;
    int m_frames = 0;
    Loss m_loss = Loss::None;
    int m_hold = 0;
};

// Base of every timed change applied to a node: moves, fades, sequences, frame animations, ...
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// An action runs on one target at a time; running it again (after it finished or was stopped) rewinds it.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // Times closer than this count as equal, so an action of d seconds stepped at 1/60 s ends on the frame
    // where the summed steps reach d, not one frame later because of rounding.
    static constexpr double kTimeEpsilon = 1e-6;

    // Binds the action to its target and rewinds it. Called by Node::runAction and by containers.
    virtual void startWithTarget(Node* target);
    // Advances by up to `dt` seconds. Returns true while the action still runs; the time it did not
    // use is left in `dt` for whatever comes next, so a sequence loses nothing at a boundary.
    virtual bool step(float& dt) = 0;
    // Called once when the action finishes or is stopped. Overrides must call the base last.
    virtual void stop();
    virtual bool isDone() const { return m_done; }

    Node* getTarget() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    bool m_done = false;
    int m_tag = kInvalidTag;
};

// An action with a known duration, the only kind a Sequence, Spawn or Repeat can hold.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    // Shows the state at progress `t` (0 at the start, 1 at the end; easings may overshoot both).
    // Containers drive their children through it when they are themselves eased.
    virtual void update(float t) = 0;

protected:
    FiniteTimeAction() = default;
    float m_duration = 0.0f;
};

} // namespace engine

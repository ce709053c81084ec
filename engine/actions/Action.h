// Base of every timed change applied to a node: moves, fades, sequences, frame animations, ...
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to its target and rewinds it. Called by Node::runAction and by containers.
    virtual void startWithTarget(Node* target);
    // Advances by up to `dt` seconds. Returns true while the action still runs; the time it did not
    // use is left in `dt` for whatever comes next, so a sequence loses nothing at a boundary.
    virtual bool step(float& dt) = 0;
    // Called once when the action finishes or is stopped.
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

protected:
    FiniteTimeAction() = default;
    float m_duration = 0.0f;
};

} // namespace engine

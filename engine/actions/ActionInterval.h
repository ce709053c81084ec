// Base of the actions that take time: the change is described by update(t) over progress t in [0, 1].
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Sums the steps (in double, so long actions stay on the frame grid) and calls update(elapsed /
    // duration); a zero duration finishes on the first step with update(1) and uses no time.
    bool step(float& dt) override;
    double getElapsed() const { return m_elapsed; }

protected:
    ActionInterval() = default;
    // Negative durations are treated as zero.
    void setDuration(float seconds);

    double m_elapsed = 0.0;
};

} // namespace engine

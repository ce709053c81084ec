// Base of the actions that happen at once (show, hide, call a function, ...): duration 0, done in one step.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    // Performs the action and finishes without using any of `dt`.
    bool step(float& dt) override;
    void update(float t) override;

protected:
    ActionInstant() = default;
    virtual void execute() = 0;
};

} // namespace engine

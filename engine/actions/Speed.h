// Runs another action faster or slower; the rate may change while it runs (0 holds it still).
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Speed : public Action {
public:
    // Null when `action` is null. `speed` is a factor of real time and must not be negative.
    static RefPtr<Speed> create(const RefPtr<Action>& action, float speed);

    void startWithTarget(Node* target) override;
    bool step(float& dt) override;
    void stop() override;

    float getSpeed() const { return m_speed; }
    void setSpeed(float speed);
    Action* getInnerAction() const { return m_inner.get(); }

private:
    Speed() = default;

    RefPtr<Action> m_inner;
    float m_speed = 1.0f;
};

} // namespace engine

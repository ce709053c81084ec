// Turns the target to a given rotation (clockwise degrees) the short way round.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo() = default;

    float m_end = 0.0f;
    float m_start = 0.0f;
    float m_delta = 0.0f;
};

} // namespace engine

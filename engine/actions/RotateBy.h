// Turns the target by a given angle (clockwise degrees; negative turns the other way) over time.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy() = default;

    float m_angle = 0.0f;
    float m_start = 0.0f;
};

} // namespace engine

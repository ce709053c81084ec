// Moves a progress timer's percentage between two given values over a duration, wherever it stood before.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressTimer;

class ProgressFromTo : public ActionInterval {
public:
    // Percentages 0-100. On a target that is not a ProgressTimer the action just lets its time pass.
    static RefPtr<ProgressFromTo> create(float seconds, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressFromTo() = default;

    ProgressTimer* m_timer = nullptr;
    float m_from = 0.0f;
    float m_to = 0.0f;
};

} // namespace engine

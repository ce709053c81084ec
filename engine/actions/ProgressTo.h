// Moves a progress timer's percentage from where it stands to a given one over a duration.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressTimer;

class ProgressTo : public ActionInterval {
public:
    // `percentage` 0-100. On a target that is not a ProgressTimer the action just lets its time pass.
    static RefPtr<ProgressTo> create(float seconds, float percentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressTo() = default;

    ProgressTimer* m_timer = nullptr;
    float m_from = 0.0f;
    float m_to = 0.0f;
};

} // namespace engine

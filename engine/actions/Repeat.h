// Runs a finite action a given number of times in a row, without losing time between the runs.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    // Null when `action` is null.
    static RefPtr<Repeat> create(const RefPtr<FiniteTimeAction>& action, unsigned times);

    void startWithTarget(Node* target) override;
    bool step(float& dt) override;
    void update(float t) override;
    void stop() override;

    unsigned getTimes() const { return m_times; }
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    Repeat() = default;
    void restartInner();

    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 0;
    unsigned m_completed = 0;
    bool m_innerStarted = false;
};

} // namespace engine

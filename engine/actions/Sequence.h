// Runs finite actions one after the other; each hands the time it did not use to the next.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <initializer_list>
#include <vector>

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null entries (from a create() that failed) are left out, so the rest still runs.
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);

    void startWithTarget(Node* target) override;
    bool step(float& dt) override;
    // Under an easing: moves forward through the children; progress that goes back (an overshooting
    // curve) only rewinds within the current child.
    void update(float t) override;
    void stop() override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return m_actions; }

private:
    Sequence() = default;
    // Starts the current child if it has not started yet.
    void enterCurrent();
    void finishCurrent();

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    // Start time of each child within the sequence, in seconds.
    std::vector<double> m_starts;
    size_t m_current = 0;
    bool m_currentStarted = false;
};

} // namespace engine

// Runs finite actions at the same time; it lasts as long as the longest of them.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <initializer_list>
#include <vector>

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null entries (from a create() that failed) are left out, so the rest still runs.
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);

    void startWithTarget(Node* target) override;
    bool step(float& dt) override;
    void update(float t) override;
    void stop() override;

private:
    enum class ChildState { Waiting, Running, Finished };

    Spawn() = default;
    void startChildren();

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<ChildState> m_states;
};

} // namespace engine

/*
 * Runs all child actions side by side and tracks each in m_states under the same index as in
 * m_actions. A child goes from Waiting through Running to Finished and is stopped on the way out;
 * startWithTarget() sets them all back to Waiting. step() gives each running child the full
 * elapsed time, while update() stretches the overall progress to each child's own duration.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    RefPtr<Spawn> spawn(new Spawn());
    float longest = 0.0f;
    for (const auto& action : actions) {
        if (!action) {
            continue;
        }
        spawn->m_actions.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    spawn->m_states.assign(spawn->m_actions.size(), ChildState::Waiting);
    spawn->setDuration(longest);
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(m_states.begin(), m_states.end(), ChildState::Waiting);
}

// Starts the waiting children before any of them advances, so they all read the target's state
// before a sibling changes it.
void Spawn::startChildren() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_states[i] == ChildState::Waiting) {
            m_states[i] = ChildState::Running;
            m_actions[i]->startWithTarget(m_target);
        }
    }
}

bool Spawn::step(float& dt) {
    startChildren();
    bool anyRunning = false;
    // The spawn ends with its longest child, which is the one that leaves the least time over.
    float leftover = dt;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_states[i] != ChildState::Running) {
            continue;
        }
        // Each child gets its own copy, since step() writes the unused time back into its
        // argument.
        float childDt = dt;
        bool running = m_actions[i]->step(childDt);
        // A child has stopped the spawn from within; stop() has dealt with the running children.
        if (m_done) {
            return false;
        }
        if (running) {
            anyRunning = true;
        } else {
            m_states[i] = ChildState::Finished;
            m_actions[i]->stop();
            // If two children end in a step of 0.5 with 0.3 and 0.1 to spare, 0.1 is handed on.
            leftover = std::min(leftover, childDt);
        }
    }
    if (anyRunning) {
        dt = 0.0f;
        return true;
    }
    dt = leftover;
    m_done = true;
    return false;
}

void Spawn::update(float t) {
    startChildren();
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_states[i] != ChildState::Running) {
            continue;
        }
        float duration = m_actions[i]->getDuration();
        // In a spawn of 4 s, a child of 1 s is at 0.4 when `t` is 0.1 and ends at 0.25. A child
        // without duration counts as complete at the first update.
        double local = duration > 0.0f ? static_cast<double>(t) * m_duration / duration : 1.0;
        if (local + kTimeEpsilon >= 1.0) {
            m_actions[i]->update(1.0f);
            if (m_done) {
                return;
            }
            m_states[i] = ChildState::Finished;
            m_actions[i]->stop();
        } else {
            m_actions[i]->update(static_cast<float>(local));
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_states[i] == ChildState::Running) {
            // Marked first, so a nested stop() skips this child.
            m_states[i] = ChildState::Finished;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

} // namespace engine

/*
 * Turns frame times into progress for update() and hands back the time left over.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
}

void ActionInterval::setDuration(float seconds) {
    m_duration = std::max(0.0f, seconds);
}

bool ActionInterval::step(float& dt) {
    m_elapsed += dt;
    if (m_elapsed + kTimeEpsilon >= m_duration) {
        // With duration 0.5, elapsed 0.49 and dt 0.03 this leaves 0.02; an end reached only
        // through the epsilon leaves 0.
        double leftover = std::max(0.0, m_elapsed - m_duration);
        m_elapsed = m_duration;
        update(1.0f);
        m_done = true;
        dt = static_cast<float>(leftover);
        return false;
    }
    update(static_cast<float>(m_elapsed / m_duration));
    dt = 0.0f;
    // update() may have stopped this action.
    return !m_done;
}

} // namespace engine

/*
 * Restarts one inner action whenever it finishes, feeding the time left from one run into the next
 * within the same step.
 */
#include "engine/actions/RepeatForever.h"

namespace engine {

RefPtr<RepeatForever> RepeatForever::create(const RefPtr<FiniteTimeAction>& action) {
    if (!action) {
        return nullptr;
    }
    RefPtr<RepeatForever> repeat(new RepeatForever());
    repeat->m_inner = action;
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_innerStarted = false;
}

bool RepeatForever::step(float& dt) {
    while (true) {
        if (!m_innerStarted) {
            m_innerStarted = true;
            m_inner->startWithTarget(m_target);
        }
        // With an inner action of 0.25 s, a step of 0.6 completes two runs and gives the remaining
        // 0.1 to a third.
        float before = dt;
        bool running = m_inner->step(dt);
        if (m_done) {
            return false;
        }
        if (running) {
            break;
        }
        m_inner->stop();
        m_innerStarted = false;
        // A run that used no time would otherwise repeat without end within one step.
        if (dt >= before) {
            break;
        }
    }
    // The action never ends by itself, so there is no time to hand on.
    dt = 0.0f;
    return true;
}

void RepeatForever::stop() {
    if (m_innerStarted) {
        m_innerStarted = false;
        m_inner->stop();
    }
    Action::stop();
}

} // namespace engine

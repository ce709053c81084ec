/*
 * Scales the elapsed time before the inner action sees it and converts the unused part back.
 * Reaching the end only sets m_done; the inner action is stopped in stop().
 */
#include "engine/actions/Speed.h"

#include <cassert>

namespace engine {

RefPtr<Speed> Speed::create(const RefPtr<Action>& action, float speed) {
    if (!action) {
        return nullptr;
    }
    RefPtr<Speed> wrapper(new Speed());
    wrapper->m_inner = action;
    wrapper->setSpeed(speed);
    return wrapper;
}

void Speed::setSpeed(float speed) {
    // Checked only in builds with assertions enabled.
    assert(speed >= 0.0f && "an action cannot run backwards");
    m_speed = speed;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

bool Speed::step(float& dt) {
    float scaled = dt * m_speed;
    bool running = m_inner->step(scaled);
    if (m_done) {
        return false;
    }
    if (running) {
        dt = 0.0f;
        return true;
    }
    // Hand back what the inner action left, in real time again.
    dt = m_speed > 0.0f ? scaled / m_speed : 0.0f;
    m_done = true;
    return false;
}

void Speed::stop() {
    m_inner->stop();
    Action::stop();
}

} // namespace engine

/*
 * Drives one inner action through several runs, either by elapsed time in step() or by overall
 * progress in update(). Both start a run on demand, stop it when it ends and count it in
 * m_completed. startWithTarget() resets that count, so it has to come first.
 */
#include "engine/actions/Repeat.h"

namespace engine {

RefPtr<Repeat> Repeat::create(const RefPtr<FiniteTimeAction>& action, unsigned times) {
    if (!action) {
        return nullptr;
    }
    RefPtr<Repeat> repeat(new Repeat());
    repeat->m_inner = action;
    repeat->m_times = times;
    repeat->setDuration(action->getDuration() * static_cast<float>(times));
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerStarted = false;
}

void Repeat::restartInner() {
    if (!m_innerStarted) {
        m_innerStarted = true;
        m_inner->startWithTarget(m_target);
    }
}

bool Repeat::step(float& dt) {
    // Each run starts with the time the last one left over; runs of no duration all happen at once.
    while (m_completed < m_times) {
        restartInner();
        bool running = m_inner->step(dt);
        // Stopped from within the inner step; stop() has ended the run already, so it is left
        // alone here.
        if (m_done) {
            return false;
        }
        if (running) {
            dt = 0.0f;
            return true;
        }
        m_inner->stop();
        m_innerStarted = false;
        ++m_completed;
    }
    m_done = true;
    return false;
}

void Repeat::update(float t) {
    // With 3 runs, a `t` of 0.5 gives 1.5: the first run is completed with 1.0 and the second gets
    // 0.5.
    double runs = static_cast<double>(t) * m_times;
    while (m_completed < m_times) {
        restartInner();
        if (runs + kTimeEpsilon < m_completed + 1.0) {
            m_inner->update(static_cast<float>(runs - m_completed));
            return;
        }
        m_inner->update(1.0f);
        if (m_done) {
            return;
        }
        m_inner->stop();
        m_innerStarted = false;
        ++m_completed;
    }
}

void Repeat::stop() {
    if (m_innerStarted) {
        // Cleared first, so a nested stop() does not stop the inner action twice.
        m_innerStarted = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

} // namespace engine

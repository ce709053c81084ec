/*
 * Walks through a list of child actions with m_current as the position, starting and stopping each
 * child in its turn. step() passes the elapsed time along and leaves the timing to the children,
 * while update() turns overall progress into a time and finds the child it falls in by means of
 * m_starts. startWithTarget() sets the position back to the first child.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    RefPtr<Sequence> sequence(new Sequence());
    double start = 0.0;
    for (const auto& action : actions) {
        if (!action) {
            continue;
        }
        // Both lists grow together, so one index serves both. Durations of 1, 0 and 2 give starts
        // of 0, 1 and 1 and a total of 3.
        sequence->m_actions.push_back(action);
        sequence->m_starts.push_back(start);
        start += action->getDuration();
    }
    sequence->setDuration(static_cast<float>(start));
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::enterCurrent() {
    if (!m_currentStarted) {
        // Children start only when their turn comes, so they pick up the state the earlier ones left.
        m_currentStarted = true;
        m_actions[m_current]->startWithTarget(m_target);
    }
}

void Sequence::finishCurrent() {
    m_actions[m_current]->stop();
    ++m_current;
    m_currentStarted = false;
}

bool Sequence::step(float& dt) {
    while (m_current < m_actions.size()) {
        enterCurrent();
        FiniteTimeAction* child = m_actions[m_current].get();
        // The child leaves its unused time in `dt`: if it needs 0.2 of 0.5, the next one gets 0.3
        // in this same step.
        bool running = child->step(dt);
        // A child's callback may have stopped this sequence (stopAllActions, removal with cleanup).
        if (m_done) {
            return false;
        }
        if (running) {
            dt = 0.0f;
            return true;
        }
        finishCurrent();
    }
    m_done = true;
    return false;
}

void Sequence::update(float t) {
    double now = static_cast<double>(t) * m_duration;
    while (m_current < m_actions.size()) {
        enterCurrent();
        FiniteTimeAction* child = m_actions[m_current].get();
        double start = m_starts[m_current];
        double duration = child->getDuration();
        if (now + kTimeEpsilon < start + duration) {
            // With children of 1 s and 3 s, a `t` of 0.5 is second 2, so the second child gets (2
            // - 1) / 3. Progress that falls back before the child's start is held at 0, and a
            // child without duration is not divided by.
            double local = duration > 0.0 ? std::max(0.0, (now - start) / duration) : 1.0;
            child->update(static_cast<float>(local));
            return;
        }
        child->update(1.0f);
        if (m_done) {
            return;
        }
        finishCurrent();
    }
}

void Sequence::stop() {
    if (m_currentStarted && m_current < m_actions.size()) {
        m_actions[m_current]->stop();
        m_currentStarted = false;
    }
    ActionInterval::stop();
}

} // namespace engine

/*
 * Forwards start, progress and stop to the wrapped action, bending each progress value through
 * ease() on the way.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::initWithAction(const RefPtr<ActionInterval>& inner) {
    if (!inner) {
        return false;
    }
    m_inner = inner;
    // The wrapper does the timing; the inner action's step() is not called.
    setDuration(inner->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::update(float t) {
    m_inner->update(ease(t));
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

} // namespace engine

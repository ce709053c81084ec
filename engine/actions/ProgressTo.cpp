/*
 * Reads the timer's percentage when the action starts and blends from there, so a restarted action
 * continues from the value it finds then.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/ui/ProgressTimer.h"

namespace engine {

RefPtr<ProgressTo> ProgressTo::create(float seconds, float percentage) {
    RefPtr<ProgressTo> action(new ProgressTo());
    action->setDuration(seconds);
    action->m_to = percentage;
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_timer = dynamic_cast<ProgressTimer*>(target);
    m_from = m_timer ? m_timer->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) {
    if (m_timer) {
        // From 20 to 80, a `t` of 0.5 sets 50.
        m_timer->setPercentage(m_from + (m_to - m_from) * t);
    }
}

} // namespace engine

/*
 * Blends a percentage between two fixed values: from 20 to 80, t = 0.5 sets 50.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/ui/ProgressTimer.h"

namespace engine {

RefPtr<ProgressFromTo> ProgressFromTo::create(float seconds, float fromPercentage, float toPercentage) {
    RefPtr<ProgressFromTo> action(new ProgressFromTo());
    action->setDuration(seconds);
    action->m_from = fromPercentage;
    action->m_to = toPercentage;
    return action;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cast once per start and kept as a plain pointer that owns nothing; null for other node
    // types, which makes update skip.
    m_timer = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float t) {
    if (m_timer) {
        m_timer->setPercentage(m_from + (m_to - m_from) * t);
    }
}

} // namespace engine

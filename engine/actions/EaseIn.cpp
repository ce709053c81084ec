/*
 * Runs an action's progress through easing::powerIn; at rate 2, 0.5 becomes 0.25.
 */
#include "engine/actions/EaseIn.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseIn> EaseIn::create(const RefPtr<ActionInterval>& action, float rate) {
    RefPtr<EaseIn> eased(new EaseIn());
    return eased->initWithAction(action, rate) ? eased : nullptr;
}

float EaseIn::ease(float t) const {
    return easing::powerIn(t, m_rate);
}

} // namespace engine

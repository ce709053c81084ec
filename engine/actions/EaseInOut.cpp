/*
 * Runs an action's progress through easing::powerInOut; at rate 2, 0.25 becomes 0.125.
 */
#include "engine/actions/EaseInOut.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseInOut> EaseInOut::create(const RefPtr<ActionInterval>& action, float rate) {
    RefPtr<EaseInOut> eased(new EaseInOut());
    return eased->initWithAction(action, rate) ? eased : nullptr;
}

float EaseInOut::ease(float t) const {
    return easing::powerInOut(t, m_rate);
}

} // namespace engine

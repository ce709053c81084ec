/*
 * Runs an action's progress through easing::powerOut; at rate 2, 0.25 becomes 0.5.
 */
#include "engine/actions/EaseOut.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseOut> EaseOut::create(const RefPtr<ActionInterval>& action, float rate) {
    RefPtr<EaseOut> eased(new EaseOut());
    return eased->initWithAction(action, rate) ? eased : nullptr;
}

float EaseOut::ease(float t) const {
    return easing::powerOut(t, m_rate);
}

} // namespace engine

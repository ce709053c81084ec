/*
 * Runs an action's progress through easing::exponentialOut, which turns 0.5 into 1 - 2^-5, about
 * 0.969.
 */
#include "engine/actions/EaseExponentialOut.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseExponentialOut> EaseExponentialOut::create(const RefPtr<ActionInterval>& action) {
    RefPtr<EaseExponentialOut> eased(new EaseExponentialOut());
    return eased->initWithAction(action) ? eased : nullptr;
}

float EaseExponentialOut::ease(float t) const {
    return easing::exponentialOut(t);
}

} // namespace engine

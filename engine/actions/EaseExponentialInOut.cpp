/*
 * Runs an action's progress through easing::exponentialInOut, which turns 0.25 into about 0.016
 * and 0.75 into about 0.984.
 */
#include "engine/actions/EaseExponentialInOut.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseExponentialInOut> EaseExponentialInOut::create(const RefPtr<ActionInterval>& action) {
    RefPtr<EaseExponentialInOut> eased(new EaseExponentialInOut());
    return eased->initWithAction(action) ? eased : nullptr;
}

float EaseExponentialInOut::ease(float t) const {
    return easing::exponentialInOut(t);
}

} // namespace engine

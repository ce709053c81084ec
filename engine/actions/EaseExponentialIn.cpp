/*
 * Runs an action's progress through easing::exponentialIn, which turns 0.5 into 2^-5, about 0.031.
 */
#include "engine/actions/EaseExponentialIn.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseExponentialIn> EaseExponentialIn::create(const RefPtr<ActionInterval>& action) {
    RefPtr<EaseExponentialIn> eased(new EaseExponentialIn());
    return eased->initWithAction(action) ? eased : nullptr;
}

float EaseExponentialIn::ease(float t) const {
    return easing::exponentialIn(t);
}

} // namespace engine

/*
 * Runs an action's progress through easing::bounceOut, which turns 0.5 into about 0.766.
 */
#include "engine/actions/EaseBounceOut.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseBounceOut> EaseBounceOut::create(const RefPtr<ActionInterval>& action) {
    RefPtr<EaseBounceOut> eased(new EaseBounceOut());
    return eased->initWithAction(action) ? eased : nullptr;
}

float EaseBounceOut::ease(float t) const {
    return easing::bounceOut(t);
}

} // namespace engine

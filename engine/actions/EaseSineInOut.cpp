/*
 * Runs an action's progress through easing::sineInOut, which turns 0.25 into about 0.146.
 */
#include "engine/actions/EaseSineInOut.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseSineInOut> EaseSineInOut::create(const RefPtr<ActionInterval>& action) {
    RefPtr<EaseSineInOut> eased(new EaseSineInOut());
    return eased->initWithAction(action) ? eased : nullptr;
}

float EaseSineInOut::ease(float t) const {
    return easing::sineInOut(t);
}

} // namespace engine

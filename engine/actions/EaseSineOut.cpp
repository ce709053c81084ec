/*
 * Runs an action's progress through easing::sineOut, which turns 0.5 into about 0.707.
 */
#include "engine/actions/EaseSineOut.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseSineOut> EaseSineOut::create(const RefPtr<ActionInterval>& action) {
    RefPtr<EaseSineOut> eased(new EaseSineOut());
    return eased->initWithAction(action) ? eased : nullptr;
}

float EaseSineOut::ease(float t) const {
    return easing::sineOut(t);
}

} // namespace engine

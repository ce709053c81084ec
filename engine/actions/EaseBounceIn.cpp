/*
 * Runs an action's progress through easing::bounceIn, which turns 0.5 into about 0.234.
 */
#include "engine/actions/EaseBounceIn.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseBounceIn> EaseBounceIn::create(const RefPtr<ActionInterval>& action) {
    RefPtr<EaseBounceIn> eased(new EaseBounceIn());
    return eased->initWithAction(action) ? eased : nullptr;
}

float EaseBounceIn::ease(float t) const {
    return easing::bounceIn(t);
}

} // namespace engine

/*
 * Runs an action's progress through easing::sineIn, which turns 0.5 into about 0.293.
 */
#include "engine/actions/EaseSineIn.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseSineIn> EaseSineIn::create(const RefPtr<ActionInterval>& action) {
    RefPtr<EaseSineIn> eased(new EaseSineIn());
    return eased->initWithAction(action) ? eased : nullptr;
}

float EaseSineIn::ease(float t) const {
    return easing::sineIn(t);
}

} // namespace engine

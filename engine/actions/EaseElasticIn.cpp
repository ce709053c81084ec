/*
 * Runs an action's progress through easing::elasticIn; at the default period 0.5 becomes about
 * -0.016, behind the start.
 */
#include "engine/actions/EaseElasticIn.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseElasticIn> EaseElasticIn::create(const RefPtr<ActionInterval>& action, float period) {
    RefPtr<EaseElasticIn> eased(new EaseElasticIn());
    return eased->initWithAction(action, period) ? eased : nullptr;
}

float EaseElasticIn::ease(float t) const {
    return easing::elasticIn(t, m_period);
}

} // namespace engine

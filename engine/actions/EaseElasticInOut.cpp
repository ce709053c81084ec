/*
 * Runs an action's progress through easing::elasticInOut; at the default period 0.25 becomes about
 * -0.008 and 0.75 about 1.008.
 */
#include "engine/actions/EaseElasticInOut.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseElasticInOut> EaseElasticInOut::create(const RefPtr<ActionInterval>& action, float period) {
    RefPtr<EaseElasticInOut> eased(new EaseElasticInOut());
    return eased->initWithAction(action, period) ? eased : nullptr;
}

float EaseElasticInOut::ease(float t) const {
    return easing::elasticInOut(t, m_period);
}

} // namespace engine

/*
 * Runs an action's progress through easing::elasticOut; at the default period 0.5 becomes about
 * 1.016, past the end.
 */
#include "engine/actions/EaseElasticOut.h"

#include "engine/actions/Easing.h"

namespace engine {

// Null when initWithAction refuses the action.
RefPtr<EaseElasticOut> EaseElasticOut::create(const RefPtr<ActionInterval>& action, float period) {
    RefPtr<EaseElasticOut> eased(new EaseElasticOut());
    return eased->initWithAction(action, period) ? eased : nullptr;
}

float EaseElasticOut::ease(float t) const {
    return easing::elasticOut(t, m_period);
}

} // namespace engine

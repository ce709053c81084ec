/*
 * Settles the wobble period before ActionEase takes the inner action; a NaN period also gets the
 * default.
 */
#include "engine/actions/EaseElastic.h"

namespace engine {

bool EaseElastic::initWithAction(const RefPtr<ActionInterval>& inner, float period) {
    m_period = period > 0.0f ? period : easing::kDefaultElasticPeriod;
    return ActionEase::initWithAction(inner);
}

} // namespace engine

/*
 * Stores the rate as given, then returns ActionEase's verdict on the inner action.
 */
#include "engine/actions/EaseRateAction.h"

namespace engine {

bool EaseRateAction::initWithAction(const RefPtr<ActionInterval>& inner, float rate) {
    m_rate = rate;
    return ActionEase::initWithAction(inner);
}

} // namespace engine

// Base of the elastic easings, which take the period of their wobble.
#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/Easing.h"

namespace engine {

class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return m_period; }
    void setPeriod(float period) { m_period = period; }

protected:
    EaseElastic() = default;
    // A period of 0 or less falls back to the default, as a zero period has no curve.
    bool initWithAction(const RefPtr<ActionInterval>& inner, float period);

    float m_period = easing::kDefaultElasticPeriod;
};

} // namespace engine

// Base of the power easings, which take a rate: 1 is linear, larger rates bend the curve harder.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseRateAction : public ActionEase {
public:
    float getRate() const { return m_rate; }
    void setRate(float rate) { m_rate = rate; }

protected:
    EaseRateAction() = default;
    bool initWithAction(const RefPtr<ActionInterval>& inner, float rate);

    float m_rate = 1.0f;
};

} // namespace engine

// Eases an action in and out along a power curve of the given rate (2 is a gentle S).
#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

class EaseInOut : public EaseRateAction {
public:
    static RefPtr<EaseInOut> create(const RefPtr<ActionInterval>& action, float rate);

protected:
    float ease(float t) const override;

private:
    EaseInOut() = default;
};

} // namespace engine

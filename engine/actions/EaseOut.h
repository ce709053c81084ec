// Eases an action out along the mirrored power curve.
#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

class EaseOut : public EaseRateAction {
public:
    static RefPtr<EaseOut> create(const RefPtr<ActionInterval>& action, float rate);

protected:
    float ease(float t) const override;

private:
    EaseOut() = default;
};

} // namespace engine

// Eases an action in along the power curve t^rate.
#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

class EaseIn : public EaseRateAction {
public:
    static RefPtr<EaseIn> create(const RefPtr<ActionInterval>& action, float rate);

protected:
    float ease(float t) const override;

private:
    EaseIn() = default;
};

} // namespace engine

// Eases an action elastically at both ends: winds up, overshoots, settles.
#pragma once

#include "engine/actions/EaseElastic.h"

namespace engine {

class EaseElasticInOut : public EaseElastic {
public:
    static RefPtr<EaseElasticInOut> create(const RefPtr<ActionInterval>& action,
                                           float period = easing::kDefaultElasticPeriod);

protected:
    float ease(float t) const override;

private:
    EaseElasticInOut() = default;
};

} // namespace engine

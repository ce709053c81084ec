// Eases an action out elastically: it overshoots the end and wobbles into place.
#pragma once

#include "engine/actions/EaseElastic.h"

namespace engine {

class EaseElasticOut : public EaseElastic {
public:
    static RefPtr<EaseElasticOut> create(const RefPtr<ActionInterval>& action,
                                         float period = easing::kDefaultElasticPeriod);

protected:
    float ease(float t) const override;

private:
    EaseElasticOut() = default;
};

} // namespace engine

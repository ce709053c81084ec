// Eases an action in elastically: it winds up with growing wobbles before it goes.
#pragma once

#include "engine/actions/EaseElastic.h"

namespace engine {

class EaseElasticIn : public EaseElastic {
public:
    static RefPtr<EaseElasticIn> create(const RefPtr<ActionInterval>& action,
                                        float period = easing::kDefaultElasticPeriod);

protected:
    float ease(float t) const override;

private:
    EaseElasticIn() = default;
};

} // namespace engine

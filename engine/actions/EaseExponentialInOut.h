// Eases an action in and out exponentially: slow ends, a rush through the middle.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseExponentialInOut : public ActionEase {
public:
    static RefPtr<EaseExponentialInOut> create(const RefPtr<ActionInterval>& action);

protected:
    float ease(float t) const override;

private:
    EaseExponentialInOut() = default;
};

} // namespace engine

// Eases an action out exponentially: a rush at first, then a long settle.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseExponentialOut : public ActionEase {
public:
    static RefPtr<EaseExponentialOut> create(const RefPtr<ActionInterval>& action);

protected:
    float ease(float t) const override;

private:
    EaseExponentialOut() = default;
};

} // namespace engine

// Eases an action in exponentially: almost still at first, then a rush to the end.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseExponentialIn : public ActionEase {
public:
    static RefPtr<EaseExponentialIn> create(const RefPtr<ActionInterval>& action);

protected:
    float ease(float t) const override;

private:
    EaseExponentialIn() = default;
};

} // namespace engine

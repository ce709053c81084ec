// Eases an action out as a dropped ball lands: it reaches the end and bounces back three times.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseBounceOut : public ActionEase {
public:
    static RefPtr<EaseBounceOut> create(const RefPtr<ActionInterval>& action);

protected:
    float ease(float t) const override;

private:
    EaseBounceOut() = default;
};

} // namespace engine

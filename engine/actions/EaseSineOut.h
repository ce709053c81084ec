// Eases an action out along a quarter sine: full speed at the start, slow end.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineOut : public ActionEase {
public:
    static RefPtr<EaseSineOut> create(const RefPtr<ActionInterval>& action);

protected:
    float ease(float t) const override;

private:
    EaseSineOut() = default;
};

} // namespace engine

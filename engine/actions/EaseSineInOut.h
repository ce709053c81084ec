// Eases an action in and out along a half sine: slow at both ends.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineInOut : public ActionEase {
public:
    static RefPtr<EaseSineInOut> create(const RefPtr<ActionInterval>& action);

protected:
    float ease(float t) const override;

private:
    EaseSineInOut() = default;
};

} // namespace engine

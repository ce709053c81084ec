// Eases an action in with the bounces first: the mirror of the bounce out.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseBounceIn : public ActionEase {
public:
    static RefPtr<EaseBounceIn> create(const RefPtr<ActionInterval>& action);

protected:
    float ease(float t) const override;

private:
    EaseBounceIn() = default;
};

} // namespace engine

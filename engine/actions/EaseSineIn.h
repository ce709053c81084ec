// Eases an action in along a quarter sine: slow start, full speed at the end.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineIn : public ActionEase {
public:
    static RefPtr<EaseSineIn> create(const RefPtr<ActionInterval>& action);

protected:
    float ease(float t) const override;

private:
    EaseSineIn() = default;
};

} // namespace engine

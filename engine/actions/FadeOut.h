// Fades the target to full transparency from wherever it is.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    static constexpr uint8_t kTransparent = 0;
    static RefPtr<FadeOut> create(float seconds);

private:
    FadeOut() = default;
};

} // namespace engine

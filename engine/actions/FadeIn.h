// Fades the target to full opacity from wherever it is.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    static constexpr uint8_t kOpaque = 255;
    static RefPtr<FadeIn> create(float seconds);

private:
    FadeIn() = default;
};

} // namespace engine

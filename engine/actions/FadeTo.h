// Changes the target's opacity (0-255) from its value at the start to a given one.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float seconds, uint8_t opacity);

    void startWithTarget(Node* target) override;
    // Rounds to the nearest step; overshooting easings are clamped to 0-255.
    void update(float t) override;

protected:
    FadeTo() = default;
    void initFade(float seconds, uint8_t opacity);

    uint8_t m_from = 0;
    uint8_t m_to = 0;
};

} // namespace engine

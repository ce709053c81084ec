// Shifts the target's colour channels by given amounts (-255 to 255) over time.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color.h"

#include <cstdint>

namespace engine {

class TintBy : public ActionInterval {
public:
    static RefPtr<TintBy> create(float seconds, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    // Channels are clamped to 0-255.
    void update(float t) override;

private:
    TintBy() = default;

    Color3B m_from;
    int16_t m_deltaRed = 0;
    int16_t m_deltaGreen = 0;
    int16_t m_deltaBlue = 0;
};

} // namespace engine

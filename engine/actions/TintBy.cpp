/*
 * Adds a growing share of each delta to the colour read at the start. As every update begins from
 * that colour, clamping loses nothing: progress that goes back restores the lower values.
 */
#include "engine/actions/TintBy.h"

#include "engine/2d/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaxChannel = 255.0f;

uint8_t shift(uint8_t from, int16_t delta, float t) {
    // From 200 with a delta of 100, a `t` of 0.5 gives 250, and 1.0 gives 300, held at 255. The
    // clamp comes before the cast, which would otherwise wrap round.
    float value = static_cast<float>(from) + static_cast<float>(delta) * t;
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, kMaxChannel)));
}

} // namespace

RefPtr<TintBy> TintBy::create(float seconds, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    RefPtr<TintBy> tint(new TintBy());
    tint->setDuration(seconds);
    tint->m_deltaRed = deltaRed;
    tint->m_deltaGreen = deltaGreen;
    tint->m_deltaBlue = deltaBlue;
    return tint;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        m_from = target->getColor();
    }
}

void TintBy::update(float t) {
    if (m_target) {
        m_target->setColor({shift(m_from.r, m_deltaRed, t), shift(m_from.g, m_deltaGreen, t),
                            shift(m_from.b, m_deltaBlue, t)});
    }
}

} // namespace engine

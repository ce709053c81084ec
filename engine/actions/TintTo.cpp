/*
 * Blends each colour channel separately between the colour read at the start and the given one.
 */
#include "engine/actions/TintTo.h"

#include "engine/2d/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaxChannel = 255.0f;

uint8_t blend(uint8_t from, uint8_t to, float t) {
    // The float difference may be negative, for darkening. Progress beyond 1 can leave the range:
    // from 0 to 250, a `t` of 1.1 gives 275, which is held at 255 before the cast.
    float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, kMaxChannel)));
}

} // namespace

RefPtr<TintTo> TintTo::create(float seconds, const Color3B& color) {
    RefPtr<TintTo> tint(new TintTo());
    tint->setDuration(seconds);
    tint->m_to = color;
    return tint;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without a target both ends are equal, so no stale start colour remains.
    m_from = target ? target->getColor() : m_to;
}

void TintTo::update(float t) {
    if (m_target) {
        m_target->setColor(
            {blend(m_from.r, m_to.r, t), blend(m_from.g, m_to.g, t), blend(m_from.b, m_to.b, t)});
    }
}

} // namespace engine

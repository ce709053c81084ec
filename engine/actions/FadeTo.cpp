/*
 * Blends opacity between a value read at the start and one given at creation, and does nothing
 * without a target.
 */
#include "engine/actions/FadeTo.h"

#include "engine/2d/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMaxOpacity = 255.0f;
}

RefPtr<FadeTo> FadeTo::create(float seconds, uint8_t opacity) {
    RefPtr<FadeTo> fade(new FadeTo());
    fade->initFade(seconds, opacity);
    return fade;
}

void FadeTo::initFade(float seconds, uint8_t opacity) {
    setDuration(seconds);
    m_to = opacity;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here and not in create, so the fade begins from the opacity the target has by then.
    m_from = target ? target->getOpacity() : m_to;
}

void FadeTo::update(float t) {
    if (!m_target) {
        return;
    }
    float value = static_cast<float>(m_from) + (static_cast<float>(m_to) - static_cast<float>(m_from)) * t;
    // Without the clamp, an overshoot to 260 would wrap to 4 in the cast.
    m_target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, kMaxOpacity))));
}

} // namespace engine

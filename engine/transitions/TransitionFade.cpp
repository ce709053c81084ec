#include "engine/transitions/TransitionFade.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr uint8_t kOpaque = 255;
// Above the scenes, which the transition draws before its own children.
constexpr int kCoverZOrder = 1;

} // namespace

RefPtr<TransitionFade> TransitionFade::create(float duration, const RefPtr<Scene>& scene,
                                              const Color3B& color) {
    RefPtr<TransitionFade> transition(new TransitionFade());
    return transition->initWithColor(duration, scene, color) ? transition : nullptr;
}

RefPtr<TransitionFade> TransitionFade::create(float duration, const RefPtr<Scene>& scene) {
    return create(duration, scene, Color3B::black());
}

bool TransitionFade::initWithColor(float duration, const RefPtr<Scene>& scene, const Color3B& color) {
    if (!initWithDuration(duration, scene)) {
        return false;
    }
    m_fadeColor = color;
    m_cover = LayerColor::create(Color4B{color.r, color.g, color.b, 0});
    if (!m_cover) {
        return false;
    }
    addChild(m_cover, kCoverZOrder);
    return true;
}

uint8_t TransitionFade::getCoverOpacity() const {
    return m_cover ? m_cover->getOpacity() : 0;
}

void TransitionFade::progress(float fraction) {
    // Up to full colour over the first half, back down over the second; full once the scenes swapped.
    float cover = !hasSwapped() ? std::min(fraction * 2.0f, 1.0f) : std::min((1.0f - fraction) * 2.0f, 1.0f);
    m_cover->setOpacity(static_cast<uint8_t>(std::lround(cover * kOpaque)));
}

} // namespace engine

/*
 * Turns action time into a frame index and sets that frame on a Sprite. The duration is fixed in
 * create, startWithTarget saves the frame to restore and clears the shown index, update picks the
 * frame, and stop puts the saved one back. A target that is not a Sprite is left alone while the
 * time passes.
 */
#include "engine/actions/Animate.h"

#include "engine/2d/Animation.h"
#include "engine/2d/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

RefPtr<Animate> Animate::create(const RefPtr<Animation>& animation) {
    if (!animation || animation->getFrames().empty()) {
        return nullptr;
    }
    RefPtr<Animate> animate(new Animate());
    animate->m_animation = animation;
    unsigned loops = animation->getLoops();
    if (loops == Animation::kRepeatForever) {
        animate->setDuration(std::numeric_limits<float>::max());
    } else {
        animate->setDuration(animation->getDuration() * static_cast<float>(loops));
    }
    return animate;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_originalFrame = sprite ? RefPtr<SpriteFrame>(sprite->getSpriteFrame()) : nullptr;
    m_shownIndex = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite) {
        return;
    }
    const auto& frames = m_animation->getFrames();
    double delay = m_animation->getDelayPerUnit();
    bool forever = m_animation->getLoops() == Animation::kRepeatForever;
    // An endless animation has no meaningful progress fraction, so it counts its own seconds.
    double seconds = forever ? m_elapsed : static_cast<double>(t) * m_duration;
    double totalFrames = static_cast<double>(frames.size()) * (forever ? 1.0 : m_animation->getLoops());
    // The epsilon keeps a time just short of a frame boundary from flooring to the frame before. A
    // delay of zero or less goes straight to the last frame.
    double shown = delay > 0.0 ? std::floor((seconds + kTimeEpsilon) / delay) : totalFrames - 1.0;
    if (!forever) {
        // With 4 frames looped twice, t = 1 gives 8; the clamp makes it 7, and 7 mod 4 is frame 3.
        // Unclamped, 8 would wrap to frame 0 at the very end.
        shown = std::clamp(shown, 0.0, totalFrames - 1.0);
    }
    long index = static_cast<long>(std::fmod(std::max(shown, 0.0), static_cast<double>(frames.size())));
    if (index != m_shownIndex) {
        m_shownIndex = index;
        sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
    }
}

void Animate::stop() {
    if (m_animation->getRestoreOriginalFrame() && m_originalFrame) {
        if (auto* sprite = dynamic_cast<Sprite*>(m_target)) {
            sprite->setSpriteFrame(m_originalFrame);
        }
    }
    m_originalFrame.reset();
    ActionInterval::stop();
}

} // namespace engine

#include "engine/2d/AnimationCache.h"

#include "engine/base/MissingAssets.h"

namespace engine {

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache instance;
    return &instance;
}

void AnimationCache::addAnimation(const RefPtr<Animation>& animation, const std::string& name) {
    // An animation without frames (their sheet is missing) has nothing to play: it is not kept, so asking for
    // it later counts as a missing animation instead of handing out something no action can run.
    if (!animation || animation->getFrames().empty()) {
        return;
    }
    m_animations[name] = animation;
}

RefPtr<Animation> AnimationCache::getAnimation(const std::string& name) const {
    auto found = m_animations.find(name);
    if (found == m_animations.end()) {
        MissingAssets::record("animation", name, "none made under that name (its frames may be missing)");
        return nullptr;
    }
    return found->second;
}

void AnimationCache::addAnimation(const RefPtr<Animation>& animation, const std::string& name,
                                  const void* holder) {
    addAnimation(animation, name);
    holdAnimation(name, holder);
}

bool AnimationCache::holdAnimation(const std::string& name, const void* holder) {
    if (!m_animations.contains(name)) {
        return false;
    }
    m_holds.hold(name, holder);
    return true;
}

void AnimationCache::releaseAnimation(const std::string& name, const void* holder) {
    if (m_holds.release(name, holder)) {
        m_animations.erase(name);
    }
}

void AnimationCache::releaseAnimationsHeldBy(const void* holder) {
    for (const std::string& name : m_holds.releaseAll(holder)) {
        m_animations.erase(name);
    }
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    m_holds.forget(name);
    m_animations.erase(name);
}

void AnimationCache::removeAllAnimations() {
    m_animations.clear();
    m_holds.clear();
}

} // namespace engine

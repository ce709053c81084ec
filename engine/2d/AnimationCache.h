// Frame animations kept under a name, so screens build them once and play them by name.
#pragma once

#include "engine/2d/Animation.h"

#include <map>
#include <string>

namespace engine {

class AnimationCache {
public:
    static AnimationCache* getInstance();

    // Replaces any animation already kept under `name`; one without frames is not kept.
    void addAnimation(const RefPtr<Animation>& animation, const std::string& name);
    // Null, and a recorded missing asset, when nothing is kept under `name`.
    RefPtr<Animation> getAnimation(const std::string& name) const;
    // Whether something is kept under `name`; asking is no miss.
    bool hasAnimation(const std::string& name) const { return m_animations.contains(name); }
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    size_t getAnimationCount() const { return m_animations.size(); }

private:
    AnimationCache() = default;

    std::map<std::string, RefPtr<Animation>> m_animations;
};

} // namespace engine

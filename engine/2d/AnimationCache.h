// Frame animations kept under a name, so screens build them once and play them by name.
#pragma once

#include "engine/2d/Animation.h"
#include "engine/base/ResourceHolds.h"

#include <map>
#include <string>
#include <vector>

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

    // Holds: a screen holds the animations it plays (`holder` is usually its `this`); a held animation goes
    // when its last holder releases it, and holding twice is one hold. Animations nobody holds stay until
    // removed. addAnimation with a holder adds and holds; holdAnimation is false, with no hold, when nothing
    // is kept under `name`.
    void addAnimation(const RefPtr<Animation>& animation, const std::string& name, const void* holder);
    bool holdAnimation(const std::string& name, const void* holder);
    void releaseAnimation(const std::string& name, const void* holder);
    // Releases every animation `holder` holds.
    void releaseAnimationsHeldBy(const void* holder);
    size_t getHolderCount(const std::string& name) const { return m_holds.getHolderCount(name); }
    // What somebody holds, by name.
    std::vector<std::string> getHeldNames() const { return m_holds.heldKeys(); }

    // Removing drops the animation whoever holds it, and its holds.
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    size_t getAnimationCount() const { return m_animations.size(); }

private:
    AnimationCache() = default;

    std::map<std::string, RefPtr<Animation>> m_animations;
    ResourceHolds m_holds;
};

} // namespace engine

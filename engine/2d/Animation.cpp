/*
 * Fills an animation with frames, either given directly or looked up by name in the sprite-frame
 * cache. Both ways leave out missing frames, so the list holds no null entry.
 */
#include "engine/2d/Animation.h"

#include "engine/2d/SpriteFrameCache.h"

namespace engine {

RefPtr<Animation> Animation::create() {
    return RefPtr<Animation>(new Animation());
}

RefPtr<Animation> Animation::createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames,
                                                    float delayPerUnit, unsigned loops) {
    RefPtr<Animation> animation(new Animation());
    for (const RefPtr<SpriteFrame>& frame : frames) {
        // Goes through the null check, so a missing frame also shortens the duration: three frames
        // with one null at 0.1 s last 0.2 s.
        animation->addSpriteFrame(frame);
    }
    animation->m_delayPerUnit = delayPerUnit;
    animation->m_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(const RefPtr<SpriteFrame>& frame) {
    if (frame) {
        m_frames.push_back(frame);
    }
}

bool Animation::addSpriteFrameWithName(const std::string& frameName) {
    RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        return false;
    }
    m_frames.push_back(frame);
    return true;
}

} // namespace engine

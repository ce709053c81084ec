// Plays a frame animation on a sprite target, optionally putting its original frame back at the end.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // Lasts frames x delay per frame x loops. Null when `animation` is null or has no frames.
    static RefPtr<Animate> create(const RefPtr<Animation>& animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Puts the sprite's frame from before the start back when the animation asks for it.
    void stop() override;

    Animation* getAnimation() const { return m_animation.get(); }

private:
    Animate() = default;

    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_originalFrame;
    // The frame index last shown, so a frame is set only when it changes; -1 before the first.
    long m_shownIndex = -1;
};

} // namespace engine

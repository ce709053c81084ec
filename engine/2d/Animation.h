// A frame animation: sprite frames shown one after another, each for delayPerUnit seconds.
#pragma once

#include "engine/2d/SpriteFrame.h"
#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {

class Animation : public Ref {
public:
    static RefPtr<Animation> create();
    static RefPtr<Animation> createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames,
                                                    float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(const RefPtr<SpriteFrame>& frame);
    // A frame from the sprite-frame cache; false (the miss is recorded) when it has none by that name.
    bool addSpriteFrameWithName(const std::string& frameName);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }

    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    // One pass over the frames, in seconds.
    float getDuration() const { return m_delayPerUnit * static_cast<float>(m_frames.size()); }
    // How many passes an Animate makes; kRepeatForever never ends.
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    // Whether the sprite shows its frame from before the animation once it ends.
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

    static constexpr unsigned kRepeatForever = 0xffffffffu;

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delayPerUnit = 0.0f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

} // namespace engine

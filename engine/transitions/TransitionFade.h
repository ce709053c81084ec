// Fades the old scene out to a colour, then the new scene in from it.
#pragma once

#include "engine/2d/LayerColor.h"
#include "engine/math/Color.h"
#include "engine/transitions/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    // `duration` in seconds for the whole fade; the scenes swap at its midpoint, under the full colour.
    static RefPtr<TransitionFade> create(float duration, const RefPtr<Scene>& scene, const Color3B& color);
    static RefPtr<TransitionFade> create(float duration, const RefPtr<Scene>& scene);

    const Color3B& getFadeColor() const { return m_fadeColor; }
    // The opacity of the colour over the scenes, 0 to 255.
    uint8_t getCoverOpacity() const;

protected:
    TransitionFade() = default;
    bool initWithColor(float duration, const RefPtr<Scene>& scene, const Color3B& color);
    void progress(float fraction) override;

private:
    RefPtr<LayerColor> m_cover;
    Color3B m_fadeColor = Color3B::black();
};

} // namespace engine

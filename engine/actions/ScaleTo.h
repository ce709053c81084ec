// Changes the target's x and y scale from their values at the start to given ones.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float seconds, float scale);
    static RefPtr<ScaleTo> create(float seconds, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    void initScale(float seconds, float scaleX, float scaleY);

    float m_startX = 1.0f;
    float m_startY = 1.0f;
    float m_endX = 1.0f;
    float m_endY = 1.0f;
};

} // namespace engine

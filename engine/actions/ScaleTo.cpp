/*
 * Blends both scale axes in a straight line from the values read at the start to the stored end
 * values.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/2d/Node.h"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float seconds, float scaleX, float scaleY) {
    RefPtr<ScaleTo> scale(new ScaleTo());
    scale->initScale(seconds, scaleX, scaleY);
    return scale;
}

// Shared with ScaleBy, which replaces these end values once the action starts.
void ScaleTo::initScale(float seconds, float scaleX, float scaleY) {
    setDuration(seconds);
    m_endX = scaleX;
    m_endY = scaleY;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        m_startX = target->getScaleX();
        m_startY = target->getScaleY();
    }
}

void ScaleTo::update(float t) {
    if (m_target) {
        // Computed from the start values, not the current scale: from 1 to 3, a `t` of 0.25 gives
        // 1.5.
        m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
    }
}

} // namespace engine

/*
 * Reuses the blending of ScaleTo and only works out the end scale when the action starts.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/2d/Node.h"

namespace engine {

RefPtr<ScaleBy> ScaleBy::create(float seconds, float factor) {
    return create(seconds, factor, factor);
}

RefPtr<ScaleBy> ScaleBy::create(float seconds, float factorX, float factorY) {
    RefPtr<ScaleBy> scale(new ScaleBy());
    scale->initScale(seconds, factorX, factorY);
    scale->m_factorX = factorX;
    scale->m_factorY = factorY;
    return scale;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale that ScaleTo::startWithTarget() has just read. From 2 with a factor of
    // 1.5 the end is 3; a second run would go on to 4.5.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

} // namespace engine

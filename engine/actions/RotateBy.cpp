/*
 * Remembers the rotation found at the start and adds a share of the angle to it, so updates do not
 * accumulate.
 */
#include "engine/actions/RotateBy.h"

#include "engine/2d/Node.h"

namespace engine {

RefPtr<RotateBy> RotateBy::create(float seconds, float degrees) {
    RefPtr<RotateBy> rotate(new RotateBy());
    rotate->setDuration(seconds);
    rotate->m_angle = degrees;
    return rotate;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getRotation() : 0.0f;
}

void RotateBy::update(float t) {
    if (m_target) {
        // The sum is not wrapped: from 350 by 20 the target ends at 370.
        m_target->setRotation(m_start + m_angle * t);
    }
}

} // namespace engine

/*
 * Blends from the position read at the start to a fixed end point.
 */
#include "engine/actions/MoveTo.h"

#include "engine/2d/Node.h"

namespace engine {

RefPtr<MoveTo> MoveTo::create(float seconds, const Vec2& position) {
    RefPtr<MoveTo> move(new MoveTo());
    move->setDuration(seconds);
    move->m_end = position;
    return move;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getPosition() : m_end;
}

void MoveTo::update(float t) {
    if (m_target) {
        // Worked out afresh from m_start, so moves made by others meanwhile are overwritten; a t
        // above 1 passes the end.
        m_target->setPosition(m_start + (m_end - m_start) * t);
    }
}

} // namespace engine

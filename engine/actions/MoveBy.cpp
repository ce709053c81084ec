#include "engine/actions/MoveBy.h"

#include "engine/2d/Node.h"

namespace engine {

RefPtr<MoveBy> MoveBy::create(float seconds, const Vec2& offset) {
    RefPtr<MoveBy> move(new MoveBy());
    move->setDuration(seconds);
    move->m_offset = offset;
    return move;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        m_start = target->getPosition();
        m_previous = m_start;
    }
}

void MoveBy::update(float t) {
    if (!m_target) {
        return;
    }
    // Carry along whatever moved the target since this action last did, then place it exactly, so
    // the offset lands without rounding drift when nothing else moves it.
    m_start += m_target->getPosition() - m_previous;
    Vec2 position = m_start + m_offset * t;
    m_target->setPosition(position);
    m_previous = position;
}

} // namespace engine

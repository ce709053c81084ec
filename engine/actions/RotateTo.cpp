#include "engine/actions/RotateTo.h"

#include "engine/2d/Node.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
} // namespace

RefPtr<RotateTo> RotateTo::create(float seconds, float degrees) {
    RefPtr<RotateTo> rotate(new RotateTo());
    rotate->setDuration(seconds);
    rotate->m_end = degrees;
    return rotate;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getRotation() : m_end;
    // Start from the same angle within one turn and go the short way: 350 to 10 turns 20, not -340.
    m_start = std::fmod(m_start, kFullTurn);
    m_delta = std::fmod(m_end - m_start, kFullTurn);
    if (m_delta > kHalfTurn) {
        m_delta -= kFullTurn;
    } else if (m_delta < -kHalfTurn) {
        m_delta += kFullTurn;
    }
}

void RotateTo::update(float t) {
    if (m_target) {
        m_target->setRotation(m_start + m_delta * t);
    }
}

} // namespace engine

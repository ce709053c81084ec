#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_done = false;
}

void Action::stop() {
    m_done = true;
    // The target may go away once its actions are gone; a stopped action must not reach it.
    m_target = nullptr;
}

} // namespace engine

/*
 * Hides the target when execute runs, and does nothing without a target.
 */
#include "engine/actions/Hide.h"

#include "engine/2d/Node.h"

namespace engine {

RefPtr<Hide> Hide::create() {
    return RefPtr<Hide>(new Hide());
}

void Hide::execute() {
    if (m_target) {
        m_target->setVisible(false);
    }
}

} // namespace engine

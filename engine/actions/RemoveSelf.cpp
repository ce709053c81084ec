#include "engine/actions/RemoveSelf.h"

#include "engine/2d/Node.h"

namespace engine {

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    RefPtr<RemoveSelf> remove(new RemoveSelf());
    remove->m_cleanup = cleanup;
    return remove;
}

void RemoveSelf::execute() {
    // With cleanup this stops the very action running it; the action manager keeps both alive
    // until the step is over.
    if (m_target) {
        m_target->removeFromParent(m_cleanup);
    }
}

} // namespace engine

/*
 * Turns the target's visibility on when run; without a target nothing happens.
 */
#include "engine/actions/Show.h"

#include "engine/2d/Node.h"

namespace engine {

RefPtr<Show> Show::create() {
    return RefPtr<Show>(new Show());
}

void Show::execute() {
    if (m_target) {
        m_target->setVisible(true);
    }
}

} // namespace engine

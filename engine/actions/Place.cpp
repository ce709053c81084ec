/*
 * Sets the target's position to the stored point when execute runs, and does nothing without a
 * target.
 */
#include "engine/actions/Place.h"

#include "engine/2d/Node.h"

namespace engine {

RefPtr<Place> Place::create(const Vec2& position) {
    RefPtr<Place> place(new Place());
    place->m_position = position;
    return place;
}

void Place::execute() {
    if (m_target) {
        m_target->setPosition(m_position);
    }
}

} // namespace engine

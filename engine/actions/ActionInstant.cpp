/*
 * Runs execute() on each step() or update() call, ignoring the time.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

bool ActionInstant::step(float&) {
    execute();
    m_done = true;
    return false;
}

void ActionInstant::update(float) {
    execute();
}

} // namespace engine

/*
 * Records a touch's positions: the first report fills start, previous and current alike, and later
 * ones shift current into previous.
 */
#include "engine/input/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& locationInView, const Vec2& location) {
    m_id = id;
    m_locationInView = locationInView;
    if (!m_started) {
        m_started = true;
        m_startLocation = location;
        m_previousLocation = location;
    } else {
        m_previousLocation = m_location;
    }
    m_location = location;
}

} // namespace engine

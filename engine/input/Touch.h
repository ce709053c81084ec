// One finger (or the mouse) on the screen; locations in design space.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class Touch : public Ref {
public:
    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previousLocation; }
    Vec2 getStartLocation() const { return m_startLocation; }
    // In view pixels, origin at the top left.
    Vec2 getLocationInView() const { return m_locationInView; }

    // Set by the dispatcher as the touch moves; `location` already in design space.
    void setTouchInfo(int id, const Vec2& locationInView, const Vec2& location);

    static RefPtr<Touch> create() { return RefPtr<Touch>(new Touch()); }

private:
    Touch() = default;

    int m_id = 0;
    bool m_started = false;
    Vec2 m_location;
    Vec2 m_previousLocation;
    Vec2 m_startLocation;
    Vec2 m_locationInView;
};

} // namespace engine

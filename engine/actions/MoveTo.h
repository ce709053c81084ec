// Moves the target in a straight line from its position at the start to a given point.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float seconds, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo() = default;

    Vec2 m_start;
    Vec2 m_end;
};

} // namespace engine

// Moves the target by a given offset over time. Moves made meanwhile by others (another MoveBy in a
// spawn, game code) add to it instead of being undone.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float seconds, const Vec2& offset);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy() = default;

    Vec2 m_offset;
    Vec2 m_start;
    // Where this action last put the target; any difference found later was made by someone else.
    Vec2 m_previous;
};

} // namespace engine

// Puts the target at a given position at once; used inside sequences.
#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/math/Vec2.h"

namespace engine {

class Place : public ActionInstant {
public:
    static RefPtr<Place> create(const Vec2& position);

protected:
    void execute() override;

private:
    Place() = default;
    Vec2 m_position;
};

} // namespace engine

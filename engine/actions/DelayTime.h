// Waits; used in sequences to space the other actions out.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float seconds);
    void update(float t) override;

private:
    DelayTime() = default;
};

} // namespace engine

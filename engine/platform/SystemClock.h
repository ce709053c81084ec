// The real wall clock behind Clock::current().
#pragma once

#include "engine/platform/Clock.h"

namespace engine {

class SystemClock : public Clock {
public:
    std::int64_t microseconds() const override;

    static SystemClock& instance();
};

} // namespace engine

// A clock that only moves when told to: tests set the time the game will read.
#pragma once

#include "engine/platform/Clock.h"

namespace engine {

class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t startMicroseconds = 0) : m_now(startMicroseconds) {}

    std::int64_t microseconds() const override { return m_now; }

    void setMicroseconds(std::int64_t now) { m_now = now; }
    void setSeconds(double seconds);
    void advanceSeconds(double seconds);

private:
    std::int64_t m_now;
};

} // namespace engine

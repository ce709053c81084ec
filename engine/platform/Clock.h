// The wall clock as the game sees it. The game reads the time only through Clock::current(), so tests can
// put a ManualClock in its place.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;

    // Time since 1970-01-01 UTC.
    virtual std::int64_t microseconds() const = 0;
    // Whole seconds plus microseconds / 1000000.
    double seconds() const;

    // The clock in use: the system clock unless one was set.
    static Clock& current();
    // Not owned; it must outlive its use. nullptr goes back to the system clock.
    static void setCurrent(Clock* clock);

private:
    static Clock*& installed();
};

} // namespace engine

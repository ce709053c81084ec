#include "engine/platform/Clock.h"

#include "engine/platform/SystemClock.h"

namespace engine {

namespace {
constexpr std::int64_t kMicrosecondsPerSecond = 1000000;
}

double Clock::seconds() const {
    std::int64_t now = microseconds();
    // Split first, so the whole seconds stay exact however far from 1970 the clock is.
    std::int64_t whole = now / kMicrosecondsPerSecond;
    std::int64_t fraction = now % kMicrosecondsPerSecond;
    return static_cast<double>(whole) + static_cast<double>(fraction) / kMicrosecondsPerSecond;
}

Clock*& Clock::installed() {
    static Clock* clock = nullptr;
    return clock;
}

Clock& Clock::current() {
    Clock* clock = installed();
    return clock ? *clock : SystemClock::instance();
}

void Clock::setCurrent(Clock* clock) {
    installed() = clock;
}

} // namespace engine

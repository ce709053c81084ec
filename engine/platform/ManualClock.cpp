/*
 * Converts seconds to whole microseconds, rounded to nearest: setSeconds(1.5) stores 1500000, and
 * advanceSeconds(-0.5) then brings that back to 1000000.
 */
#include "engine/platform/ManualClock.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kMicrosecondsPerSecond = 1e6;
}

void ManualClock::setSeconds(double seconds) {
    m_now = static_cast<std::int64_t>(std::llround(seconds * kMicrosecondsPerSecond));
}

void ManualClock::advanceSeconds(double seconds) {
    m_now += static_cast<std::int64_t>(std::llround(seconds * kMicrosecondsPerSecond));
}

} // namespace engine

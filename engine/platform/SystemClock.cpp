/*
 * Reads wall time in microseconds since the system clock's epoch; the value can step backwards
 * when the clock is adjusted.
 */
#include "engine/platform/SystemClock.h"

#include <chrono>

namespace engine {

std::int64_t SystemClock::microseconds() const {
    using namespace std::chrono;
    return duration_cast<std::chrono::microseconds>(system_clock::now().time_since_epoch()).count();
}

SystemClock& SystemClock::instance() {
    static SystemClock clock;
    return clock;
}

} // namespace engine

/*
 * Sleeps away what is left of a fixed step, through a sleep function given by the caller or the
 * system's nanosleep.
 */
#include "hosts/desktop/FramePacer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <utility>

FramePacer::FramePacer(FixedStepper::Clock& clock, Sleep sleep)
    : m_stepper(clock), m_sleep(std::move(sleep)) {}

void FramePacer::waitForNextStep() {
    const double due = std::min(m_stepper.secondsToNextStep(), FixedStepper::kStep);
    if (due > 0.0) {
        m_sleep(due);
    }
}

void FramePacer::sleepPrecisely(double seconds) {
    // Written as a negation so that NaN returns here too.
    if (!(seconds > 0.0)) {
        return;
    }
    timespec left{};
    left.tv_sec = static_cast<time_t>(seconds);
    left.tv_nsec = static_cast<long>(std::lround((seconds - static_cast<double>(left.tv_sec)) * 1e9));
    // Rounding can reach a whole second: 0.9999999999 s becomes 1000000000 ns, which nanosleep
    // rejects, so it is carried into tv_sec.
    if (left.tv_nsec >= 1000000000L) {
        left.tv_sec += 1;
        left.tv_nsec -= 1000000000L;
    }
    // A signal cuts the sleep short; the rest is slept.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

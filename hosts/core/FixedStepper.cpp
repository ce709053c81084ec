#include "hosts/core/FixedStepper.h"

#include <algorithm>

namespace {

// Frame times come in as sums of doubles: 60 frames of exactly 1/60 s must make 60 steps, not 59.
constexpr double kSlack = 1e-9;

} // namespace

FixedStepper::FixedStepper(Clock& clock) : m_clock(clock), m_last(clock.seconds()) {}

int FixedStepper::stepsForFrame() {
    const double now = m_clock.seconds();
    // A clock that steps back (it should not) adds nothing rather than taking time away.
    m_lastFrame = now > m_last ? now - m_last : 0.0;
    m_accumulator += m_lastFrame;
    m_last = now;
    int steps = 0;
    while (m_accumulator + kSlack >= kStep && steps < kMaxStepsPerFrame) {
        m_accumulator -= kStep;
        ++steps;
    }
    if (m_accumulator + kSlack >= kStep) {
        m_dropped += m_accumulator;
        m_accumulator = 0.0;
    }
    if (m_accumulator < 0.0) {
        m_accumulator = 0.0;
    }
    return steps;
}

double FixedStepper::secondsToNextStep() {
    const double waited = m_accumulator + std::max(0.0, m_clock.seconds() - m_last);
    return std::max(0.0, kStep - waited);
}

/*
 * Checks the clock interface through a clock set by hand: whole microseconds are kept, seconds are
 * derived from them, and the current clock can be swapped and put back.
 */
#include "engine/platform/Clock.h"

#include "engine/platform/ManualClock.h"
#include "engine/platform/SystemClock.h"

#include <gtest/gtest.h>

using engine::Clock;
using engine::ManualClock;

namespace {

TEST(Clock, SecondsKeepTheMicrosecondsOfADateFarFrom1970) {
    ManualClock clock(1700000000123456);
    EXPECT_EQ(clock.microseconds(), 1700000000123456);
    // One microsecond is still visible next to 1.7e9 seconds.
    EXPECT_DOUBLE_EQ(clock.seconds(), 1700000000.123456);
    clock.setMicroseconds(1700000000123457);
    // Near 1.7e9 neighbouring doubles are about 2.4e-7 apart, so a step of one microsecond still
    // gives a larger value.
    EXPECT_GT(clock.seconds(), 1700000000.123456);
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    ManualClock clock;
    EXPECT_EQ(clock.microseconds(), 0);
    clock.setSeconds(86400.5);
    EXPECT_EQ(clock.microseconds(), 86400500000);
    clock.advanceSeconds(0.25);
    EXPECT_EQ(clock.microseconds(), 86400750000);
    // A negative step moves the clock back: 86400.75 - 86400 leaves 0.75 s.
    clock.advanceSeconds(-86400.0);
    EXPECT_DOUBLE_EQ(clock.seconds(), 0.75);
}

TEST(Clock, TheCurrentClockCanBeReplacedAndRestored) {
    EXPECT_EQ(&Clock::current(), &engine::SystemClock::instance());
    ManualClock manual(42000000);
    Clock::setCurrent(&manual);
    EXPECT_EQ(&Clock::current(), &manual);
    EXPECT_DOUBLE_EQ(Clock::current().seconds(), 42.0);
    // Null brings the system clock back. It has to happen before the local clock goes out of
    // scope, since the current clock is held by address.
    Clock::setCurrent(nullptr);
    EXPECT_EQ(&Clock::current(), &engine::SystemClock::instance());
}

} // namespace

/*
 * Pins the random helpers to the C library's drand48 family: each test draws through the helpers,
 * reseeds with srand48() and compares with plain lrand48() values. The generator is shared by the
 * whole process, so the number and order of draws matter as much as their values. Seeding comes
 * from setSeed(), which pins the sequence, or from the clock on first use, which a manual clock
 * makes predictable.
 */
#include "kestrova/Random.h"

#include "engine/platform/Clock.h"
#include "engine/platform/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// 2^31 - 1, the highest value lrand48() can return.
constexpr long kLargestDraw = 2147483647L;

class RandomTest : public ::testing::Test {
protected:
    // Seeding state outlives a test, so it is cleared here; otherwise a seed pinned by an earlier
    // test would hide the clock seeding.
    void SetUp() override {
        Kestrova::Random::resetForTesting();
        engine::Clock::setCurrent(&m_clock);
    }
    void TearDown() override {
        // The current clock points into this fixture, so it is detached before m_clock is
        // destroyed.
        engine::Clock::setCurrent(nullptr);
        Kestrova::Random::resetForTesting();
    }

    engine::ManualClock m_clock{1700000000LL * 1000000LL};
};

TEST_F(RandomTest, DrawsFromTheProcessWideGenerator) {
    Kestrova::Random::setSeed(1234);
    const float first = Kestrova::Random::random();
    const long direct = lrand48();
    // The upper bound is exclusive: 1 to 7 is six values, hence 1 + draw % 6 below.
    const int dice = Kestrova::Random::random(1, 7);

    srand48(1234);
    EXPECT_EQ(first, Kestrova::Random::toUnit(lrand48()));
    EXPECT_EQ(direct, lrand48());
    EXPECT_EQ(dice, 1 + static_cast<int>(lrand48() % 6));
}

TEST_F(RandomTest, TheGamesDirectDrawsNeitherSeedNorShiftTheSequence) {
    // Unseeded, a direct draw must not seed from the clock first: it reads the generator as it stands.
    srand48(77);
    const int picture = Kestrova::Random::drawBelow(4);
    const int toss = Kestrova::Random::drawBelow(2);
    const int gift = Kestrova::Random::drawBelow(100);
    const int colour = Kestrova::Random::drawBelow(7);

    srand48(77);
    EXPECT_EQ(picture, static_cast<int>(lrand48() % 4));
    EXPECT_EQ(toss, static_cast<int>(lrand48() % 2));
    EXPECT_EQ(gift, static_cast<int>(lrand48() % 100));
    EXPECT_EQ(colour, static_cast<int>(lrand48() % 7));

    // The first seeded operation afterwards still seeds from the clock.
    m_clock.setSeconds(31.0);
    const float seeded = Kestrova::Random::random();
    srand48(31);
    EXPECT_EQ(seeded, Kestrova::Random::toUnit(lrand48()));
}

TEST_F(RandomTest, FirstUseSeedsFromTheClockInWholeSeconds) {
    m_clock.setSeconds(1234567.75);
    const float first = Kestrova::Random::random();
    srand48(1234567);
    EXPECT_EQ(first, Kestrova::Random::toUnit(lrand48()));
}

// Zero is a valid seed, not a sign of "unseeded". If it were taken as unseeded, each call would
// run srand48(0) again and the second draw would repeat the first.
TEST_F(RandomTest, AClockAtSecondZeroSeedsOnceLikeAnyOther) {
    m_clock.setSeconds(0.5);
    const float first = Kestrova::Random::random();
    const float second = Kestrova::Random::random();
    const int third = Kestrova::Random::random(0, 1000000);
    srand48(0);
    EXPECT_EQ(first, Kestrova::Random::toUnit(lrand48()));
    EXPECT_EQ(second, Kestrova::Random::toUnit(lrand48()));
    EXPECT_EQ(third, static_cast<int>(lrand48() % 1000000));
    EXPECT_NE(first, second);

    // The menus' reseeding at second 0 also counts as seeded.
    Kestrova::Random::reseedFromClock();
    const float afterReseed = Kestrova::Random::random();
    EXPECT_EQ(afterReseed, first);
    // Reseeding restarted the sequence, so the draw above repeated the first; this one must move
    // on instead of seeding again.
    EXPECT_NE(Kestrova::Random::random(), afterReseed);
}

// After setSeed() the clock reseeding does nothing, so b is the second draw of seed 99 rather than
// the first of a new sequence.
TEST_F(RandomTest, APinnedSeedSurvivesTheMenusReseeding) {
    Kestrova::Random::setSeed(99);
    const long a = lrand48();
    Kestrova::Random::reseedFromClock();
    const long b = lrand48();

    srand48(99);
    EXPECT_EQ(a, lrand48());
    EXPECT_EQ(b, lrand48());
}

TEST_F(RandomTest, ReseedingFromTheClockWhenNotPinned) {
    // This draw seeds from the fixture's starting time, so the reseeding below has to replace an
    // existing seed, with the half second dropped.
    Kestrova::Random::random();
    m_clock.setSeconds(424242.5);
    Kestrova::Random::reseedFromClock();
    const long drawn = lrand48();
    srand48(424242);
    EXPECT_EQ(drawn, lrand48());
}

TEST_F(RandomTest, RangesStayHalfOpenEvenAtTheLargestDraw) {
    // In float, r x 2^-31 for the largest draws rounds to exactly 1.
    EXPECT_LT(Kestrova::Random::toUnit(kLargestDraw), 1.0f);
    EXPECT_EQ(Kestrova::Random::toUnit(0), 0.0f);
    // 2^30 x 2^-31 is exactly one half, so the comparison needs no tolerance.
    EXPECT_EQ(Kestrova::Random::toUnit(1L << 30), 0.5f);

    Kestrova::Random::setSeed(7);
    for (int i = 0; i < 2000; ++i) {
        const float unit = Kestrova::Random::random();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        const float upTo = Kestrova::Random::random(10.0f);
        ASSERT_GE(upTo, 0.0f);
        ASSERT_LT(upTo, 10.0f);
        const float between = Kestrova::Random::random(-3.0f, 5.0f);
        ASSERT_GE(between, -3.0f);
        ASSERT_LT(between, 5.0f);
        const int whole = Kestrova::Random::random(-2, 3);
        ASSERT_GE(whole, -2);
        ASSERT_LT(whole, 3);
    }
}

TEST_F(RandomTest, IntegerRangesOfOneOrNone) {
    Kestrova::Random::setSeed(5);
    for (int i = 0; i < 20; ++i) {
        // The range holds one value: draw % 1 is 0, which leaves the lower end.
        EXPECT_EQ(Kestrova::Random::random(5, 6), 5);
    }
    // An empty range would divide by zero; it gives its lower end instead.
    EXPECT_EQ(Kestrova::Random::random(3, 3), 3);
    EXPECT_EQ(Kestrova::Random::random(4, 1), 4);
}

// The end is exclusive and a single argument counts from 0; equal or reversed bounds give an empty
// list.
TEST_F(RandomTest, SequencesAreAscendingAndUnshuffled) {
    EXPECT_EQ(Kestrova::Random::sequence(3, 6), (std::vector<unsigned>{3, 4, 5}));
    EXPECT_EQ(Kestrova::Random::sequence(4), (std::vector<unsigned>{0, 1, 2, 3}));
    EXPECT_TRUE(Kestrova::Random::sequence(0).empty());
    EXPECT_TRUE(Kestrova::Random::sequence(6, 3).empty());
}

} // namespace

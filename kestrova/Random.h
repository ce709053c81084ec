// Random numbers from the process-wide 48-bit generator (srand48 / lrand48), which the rest of the game
// also draws from directly: seeding here seeds every draw in the game.
#pragma once

#include <cstdint>
#include <vector>

namespace Kestrova {

class Random {
public:
    // lrand48 draws are non-negative and below 2^31.
    static constexpr double kDrawRange = 2147483648.0;

    // A float in [0, 1).
    static float random();
    // A float in [0, max).
    static float random(float max);
    // A float in [min, max).
    static float random(float min, float max);
    // An integer in [min, max). Callers pass max > min; otherwise the result is min.
    static int random(int min, int max);

    // from, from + 1, ..., to - 1 in ascending order (empty when from >= to); not shuffled.
    static std::vector<unsigned> sequence(unsigned from, unsigned to);
    static std::vector<unsigned> sequence(unsigned n);

    // Seeds the generator for the whole run (the host's --seed): later re-seeding from the clock is
    // ignored, so a run with the same seed and input draws the same numbers.
    static void setSeed(long seed);
    // Seeds from the engine clock's whole seconds, as the menus do each time they are built; ignored once
    // the run's seed is pinned.
    static void reseedFromClock();
    static bool isSeedPinned() { return s_pinned; }

    // The fraction a draw stands for: r x 2^-31, kept below 1 where float rounding would reach it.
    static float toUnit(long draw);
    // r mod n of the generator's next draw, for the game's direct draws (a picture of n, a coin toss):
    // unlike the operations above it never seeds first, so it draws exactly what lrand48() % n would.
    // Callers pass n > 0.
    static int drawBelow(long n);
    // Back to unseeded and unpinned; for tests.
    static void resetForTesting();

private:
    static long draw();
    static void lazySeed();

    static int32_t _seed;
    static bool s_seeded;
    static bool s_pinned;
};

} // namespace Kestrova

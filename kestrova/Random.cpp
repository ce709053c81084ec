#include "kestrova/Random.h"

#include "engine/platform/Clock.h"

#include <cmath>
#include <cstdlib>

namespace Kestrova {

namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1000000;

int32_t clockSeconds() {
    return static_cast<int32_t>(engine::Clock::current().microseconds() / kMicrosecondsPerSecond);
}

// A draw near 2^31 rounds up to the end of the range in float; the ranges are half-open, so keep below it.
float belowEnd(float value, float end, float start) {
    return (value == end && end != start) ? std::nextafter(end, start) : value;
}

} // namespace

int32_t Random::_seed = 0;
bool Random::s_seeded = false;
bool Random::s_pinned = false;

void Random::lazySeed() {
    // A flag of its own: a clock at second 0 gives seed 0, which must not read as "not seeded yet" and
    // reseed before every draw.
    if (!s_seeded && !s_pinned) {
        _seed = clockSeconds();
        srand48(_seed);
        s_seeded = true;
    }
}

long Random::draw() {
    lazySeed();
    return lrand48();
}

float Random::toUnit(long draw) {
    const float unit = static_cast<float>(static_cast<double>(draw) / kDrawRange);
    return belowEnd(unit, 1.0f, 0.0f);
}

int Random::drawBelow(long n) {
    return static_cast<int>(lrand48() % n);
}

float Random::random() {
    return toUnit(draw());
}

float Random::random(float max) {
    const float value = static_cast<float>(static_cast<double>(draw()) / (kDrawRange / max));
    return belowEnd(value, max, 0.0f);
}

float Random::random(float min, float max) {
    const float value = min + static_cast<float>(static_cast<double>(draw()) / (kDrawRange / (max - min)));
    return belowEnd(value, max, min);
}

int Random::random(int min, int max) {
    const long r = draw();
    if (max <= min) {
        return min;
    }
    const long long span = static_cast<long long>(max) - min;
    return static_cast<int>(min + r % span);
}

std::vector<unsigned> Random::sequence(unsigned from, unsigned to) {
    lazySeed();
    std::vector<unsigned> values;
    if (from < to) {
        values.reserve(to - from);
        for (unsigned v = from; v < to; ++v) {
            values.push_back(v);
        }
    }
    return values;
}

std::vector<unsigned> Random::sequence(unsigned n) {
    return sequence(0, n);
}

void Random::setSeed(long seed) {
    _seed = static_cast<int32_t>(seed);
    s_seeded = true;
    s_pinned = true;
    srand48(seed);
}

void Random::reseedFromClock() {
    if (s_pinned) {
        return;
    }
    _seed = clockSeconds();
    srand48(_seed);
    s_seeded = true;
}

void Random::resetForTesting() {
    _seed = 0;
    s_seeded = false;
    s_pinned = false;
}

} // namespace Kestrova

// A small deterministic generator for the art and the sounds: the same seed gives the same stars,
// craters and noise on every machine, unlike the standard engines whose distributions may differ.
#pragma once

#include <cstdint>
#include <string_view>

namespace assetgen {

class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed);
    // Seeds from a name, so each asset has its own stable sequence.
    explicit SeededRandom(std::string_view name);

    uint32_t next();
    // Uniform in [0, 1).
    double unit();
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

    static uint64_t hash(std::string_view text);

private:
    uint64_t m_state;
};

} // namespace assetgen

/*
 * Turns a number or a name into a 64-bit state and advances it once per draw, so a value depends
 * only on the seed and how many draws came before it.
 */
#include "core/SeededRandom.h"

namespace assetgen {

SeededRandom::SeededRandom(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

SeededRandom::SeededRandom(std::string_view name) : SeededRandom(hash(name)) {}

uint32_t SeededRandom::next() {
    // PCG-XSH-RR: small, fast and fully specified, so the output never depends on the library.
    const uint64_t old = m_state;
    m_state = old * 6364136223846793005ull + 1442695040888963407ull;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // Masking with 31 keeps the left shift legal when rot is 0: a shift by the full 32 bits would
    // be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double SeededRandom::unit() {
    return next() / 4294967296.0;
}

uint64_t SeededRandom::hash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (char c : text) {
        // Plain char is signed on some platforms; without the cast a byte above 127 would hash
        // differently there.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace assetgen

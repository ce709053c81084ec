// Plays things out from the position the game stands at, taking the game back to it after each, so every
// candidate shot of a batch is tried from exactly the same game: either in a forked copy of the process,
// which sends back a plain value and exits, or in place, the process's memory put back after each
// (MemorySnapshot), which spares a fork and two hand-overs between processes per candidate. Both give the
// same answers; the fork is kept as the reference the benchmark compares with, and as the fallback where
// memory cannot be copied. While a batch runs, only the work itself may change the game or the heap (what
// the work keeps for later must be its answer); make the runner on the stack, which is not put back.
#pragma once

#include "MemorySnapshot.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

class TrialRunner {
public:
    enum class Way { Fork, InPlace };

    explicit TrialRunner(Way way) : m_way(way) {}

    // Runs work(0), work(1), ... up to `count`, each from the same game, and the answers in order; a work
    // whose copy could not answer gives `fallback`. With `stop`, the batch ends after the first answer it
    // holds true for.
    template <typename T>
    std::vector<T> runAll(size_t count, const std::function<T(size_t)>& work, const T& fallback,
                          const std::function<bool(const T&)>& stop = {}) {
        static_assert(std::is_trivially_copyable_v<T>, "the answers cross a pipe or a restore as bytes");
        void* answers = reserve(count * sizeof(T));
        if (!answers) {
            return {};
        }
        T* typed = static_cast<T*>(answers);
        for (size_t i = 0; i < count; ++i) {
            typed[i] = fallback;
        }
        size_t done = runRaw(
            count, sizeof(T), [&](size_t i, void* out) { *static_cast<T*>(out) = work(i); },
            [&](const void* answer) { return stop && stop(*static_cast<const T*>(answer)); }, answers);
        return std::vector<T>(typed, typed + done);
    }

    // Single runs so far in this process, all runners together.
    static long runs() { return s_runs; }

private:
    using Work = std::function<void(size_t, void*)>;
    using Stop = std::function<bool(const void*)>;

    void* reserve(size_t bytes);
    size_t runRaw(size_t count, size_t size, const Work& work, const Stop& stop, void* answers);
    bool forked(size_t i, size_t size, const Work& work, void* answer);

    Way m_way;
    MemorySnapshot m_snapshot;
    static inline long s_runs = 0;
};

// Plays something out from the position the game stands at without leaving it: the work runs in a forked
// copy of this process, which sends back a plain value and exits. The search and the player model try
// every candidate shot this way, so each is played from exactly the same game.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

class ForkedRun {
public:
    // Runs `work` in a copy of the process; its answer, or `fallback` when the copy could not run or answer.
    template <typename T> static T run(const std::function<T()>& work, const T& fallback) {
        static_assert(std::is_trivially_copyable_v<T>, "the answer crosses a pipe as bytes");
        T answer = fallback;
        if (!runRaw([&](void* out) { *static_cast<T*>(out) = work(); }, &answer, sizeof answer)) {
            return fallback;
        }
        return answer;
    }

    // Copies started so far in this process.
    static long forks() { return s_forks; }

private:
    static bool runRaw(const std::function<void(void*)>& work, void* answer, size_t size);
    static inline long s_forks = 0;
};

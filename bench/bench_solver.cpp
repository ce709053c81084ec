// Solver benchmark: the time orvanta-solve takes per level at easy, trying each candidate shot in place
// (the game's memory put back after it) against the old way, a forked copy of the process per candidate,
// on the same levels and jobs, the two alternated round by round; the records the two write must be
// byte-identical. The levels are the first and the last of each galaxy.
// Run: build/bench/bench_solver [JOBS [ROUNDS]] (4 jobs and 3 rounds by default).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* kLevels = "0:0,0:17,1:0,1:17,2:0,2:17,3:0,3:17";
constexpr int kLevelCount = 8;

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Seconds the solver takes on the levels, writing its record to `out`; negative when it fails.
double solve(int jobs, bool fork, const std::string& out) {
    std::filesystem::remove(out);
    std::string command = std::string(ORVANTA_SOLVER) + " --assets " ORVANTA_ASSET_DIR " --levels " +
                          kLevels + " --jobs " + std::to_string(jobs) + (fork ? " --fork" : "") + " --out " +
                          out + " > /dev/null 2>&1";
    auto start = std::chrono::steady_clock::now();
    int status = std::system(command.c_str());
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return status == 0 ? spent.count() : -1.0;
}

struct Spread {
    double min, median, max;
};

Spread spread(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return {seconds.front() / kLevelCount, seconds[seconds.size() / 2] / kLevelCount,
            seconds.back() / kLevelCount};
}

} // namespace

int main(int argc, char** argv) {
    const int jobs = argc > 1 ? std::atoi(argv[1]) : 4;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (jobs < 1 || jobs > 64 || rounds < 1 || rounds > 50) {
        std::fprintf(stderr, "bench_solver: JOBS is from 1 to 64, ROUNDS from 1 to 50\n");
        return 2;
    }
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("bench-solver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    const std::string forkRecord = (scratch / "fork.tsv").string();
    const std::string placeRecord = (scratch / "in-place.tsv").string();
    std::vector<double> forked, inPlace;
    bool same = true;
    for (int round = 0; round < rounds; ++round) {
        // Alternated, each way first in every other round, so a change in the machine's load falls on both.
        for (int turn = 0; turn < 2; ++turn) {
            const bool fork = (round + turn) % 2 == 0;
            double seconds = solve(jobs, fork, fork ? forkRecord : placeRecord);
            if (seconds < 0) {
                std::fprintf(stderr, "bench_solver: the solver failed (a level not won, or no catalogue)\n");
                std::filesystem::remove_all(scratch);
                return 1;
            }
            (fork ? forked : inPlace).push_back(seconds);
        }
        same = same && slurp(forkRecord) == slurp(placeRecord) && !slurp(forkRecord).empty();
    }
    std::filesystem::remove_all(scratch);
    const Spread f = spread(forked);
    const Spread p = spread(inPlace);
    std::printf("solver, %d levels at easy (first and last of each galaxy), %d jobs, %d rounds alternated\n",
                kLevelCount, jobs, rounds);
    std::printf("                         min     median  max (s per level)\n");
    std::printf("fork per candidate   %7.2f  %7.2f  %7.2f\n", f.min, f.median, f.max);
    std::printf("in place             %7.2f  %7.2f  %7.2f\n", p.min, p.median, p.max);
    std::printf("speed-up (medians)   %7.2f  (goal at least 3)\n", f.median / p.median);
    std::printf("records              %s\n", same ? "byte-identical" : "DIFFERENT");
    if (!same) {
        std::fprintf(stderr, "bench_solver: the two ways wrote different records\n");
        return 1;
    }
    return 0;
}

// Solver benchmark: the time orvanta-solve takes per level at easy, on one job and on N jobs in the same run
// (the speed-up is what splitting the levels over processes buys), over the first and the last level of each
// galaxy. Run: build/bench/bench_solver [N] (N defaults to 6, the most the shared build machine allows).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kLevels = "0:0,0:17,1:0,1:17,2:0,2:17,3:0,3:17";
constexpr int kLevelCount = 8;

// Seconds the solver takes on the levels with `jobs` processes; negative when it fails.
double solve(int jobs) {
    std::string command = std::string(ORVANTA_SOLVER) + " --assets " ORVANTA_ASSET_DIR " --levels " +
                          kLevels + " --jobs " + std::to_string(jobs) + " > /dev/null 2>&1";
    auto start = std::chrono::steady_clock::now();
    int status = std::system(command.c_str());
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return status == 0 ? spent.count() : -1.0;
}

} // namespace

int main(int argc, char** argv) {
    int jobs = argc > 1 ? std::atoi(argv[1]) : 6;
    if (jobs < 2 || jobs > 64) {
        std::fprintf(stderr, "bench_solver: N is a number of jobs from 2 to 64\n");
        return 2;
    }
    double one = solve(1);
    double many = solve(jobs);
    if (one < 0 || many < 0) {
        std::fprintf(stderr, "bench_solver: the solver failed (a level not won, or no catalogue)\n");
        return 1;
    }
    std::printf("solver, %d levels at easy (first and last of each galaxy)\n", kLevelCount);
    std::printf("1 job             %7.2f s per level (%.1f s in all)\n", one / kLevelCount, one);
    std::printf("%d jobs            %7.2f s per level (%.1f s in all)\n", jobs, many / kLevelCount, many);
    std::printf("speed-up           %7.2f (goal: near %d while cores are free)\n", one / many, jobs);
    std::printf("72 levels on 2 jobs, estimated: %.0f s (goal at most 1800)\n", one / kLevelCount * 72 / 2);
    return 0;
}

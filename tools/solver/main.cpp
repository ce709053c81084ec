// orvanta-solve: proves levels winnable within their launch allowance by playing them headless through the
// touch path, and writes the winning shot lists, the proposed star thresholds and the designers' table.
// Each level is searched in a process of its own (the engine is one per process), --jobs at a time.
#include "LevelSearch.h"
#include "LevelsTable.h"
#include "SolverOptions.h"
#include "ThresholdWriter.h"

#include "data/Level.h"
#include "gameplay/LevelReplay.h"
#include "gameplay/WinningShots.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// One search to run. The order of the fields matters, because main fills them by position in a
// braced list.
struct Job {
    int galaxy = 0;
    int level = 0;
    int difficulty = 0;
    // The child has its own copy of memory, so its result travels back to the parent through this
    // file.
    std::string resultFile;
};

std::string jobName(const Job& job) {
    char text[48];
    std::snprintf(text, sizeof text, "%d-%02d %s", job.galaxy + 1, job.level + 1,
                  WinningShots::kDifficultyNames[job.difficulty]);
    return text;
}

// The child's side: search one level and leave the result in the job's file.
[[noreturn]] void solveInChild(const Job& job, const SolverOptions& options) {
    LevelSearch search(job.galaxy, job.level, job.difficulty, {options.budgetSeconds, options.beam});
    const std::string name = jobName(job);
    // Several children may share one stderr, so each progress line carries the job's name.
    SolvedLevel solved = search.run([&](const std::string& line) {
        if (options.verbose) {
            std::fprintf(stderr, "  %s %s\n", name.c_str(), line.c_str());
        }
    });
    const LevelSearch::Stats& stats = search.stats();
    std::string text = WinningShots::format({solved});
    // readResult scans this line with a matching format, so the prefix, the tabs and the order of
    // the three numbers must change in both places.
    text += "# stats\t" + std::to_string(stats.candidates) + "\t" + std::to_string(stats.seconds) + "\t" +
            (stats.budgetSpent ? "1" : "0") + "\n";
    std::string error;
    FILE* out = std::fopen(job.resultFile.c_str(), "w");
    bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (out) {
        // fclose comes first in the condition so that it runs even after a short write. Its own
        // result counts too, since buffered data may fail to reach the disk only then.
        ok = std::fclose(out) == 0 && ok;
    }
    std::fflush(stderr);
    // Leaves without running exit handlers or static destructors, which the child inherited from
    // the parent. It does not flush stdio either, hence the flush above. Any nonzero status makes
    // the parent count the search as failed.
    _exit(ok ? 0 : 3);
}

struct Finished {
    SolvedLevel solved;
    int candidates = 0;
    double seconds = 0.0;
    bool budgetSpent = false;
};

// Reads the file twice: once through WinningShots for the level, which must be exactly one, and
// once line by line for the statistics. If the statistics line is not found, those fields stay
// zero and the result still counts.
bool readResult(const Job& job, Finished& finished, std::string& error) {
    std::vector<SolvedLevel> levels;
    if (!WinningShots::read(job.resultFile, levels, error) || levels.size() != 1) {
        error = "no result for " + jobName(job) + (error.empty() ? "" : ": " + error);
        return false;
    }
    finished.solved = levels.front();
    FILE* in = std::fopen(job.resultFile.c_str(), "r");
    char line[256];
    while (in && std::fgets(line, sizeof line, in)) {
        int spent = 0;
        if (std::sscanf(line, "# stats\t%d\t%lf\t%d", &finished.candidates, &finished.seconds, &spent) == 3) {
            finished.budgetSpent = spent != 0;
        }
    }
    if (in) {
        std::fclose(in);
    }
    return true;
}

// Builds the outcome and the cost of the search separately, so a level that was not won also shows
// its effort, such as " (120 shots tried, 4.5 s, budget spent)".
std::string describe(const Finished& f) {
    const SolvedLevel& s = f.solved;
    char text[256];
    if (!s.winnable) {
        std::snprintf(text, sizeof text, "NOT WON within %d shots", s.allowance);
    } else {
        std::snprintf(text, sizeof text, "won in %d of %d shots, scores %d-%d, thresholds %d/%d/%d", s.fewest,
                      s.allowance, s.lowest, s.best, s.umbral1, s.umbral2, s.umbral3);
    }
    char stats[96];
    std::snprintf(stats, sizeof stats, " (%d shots tried, %.1f s%s)", f.candidates, f.seconds,
                  f.budgetSpent ? ", budget spent" : "");
    return std::string(text) + stats;
}

} // namespace

// Runs the searches, then merges their results into the record, and last derives the thresholds
// and the table from it. The exit status is 2 for bad options, an unreadable catalogue or an
// unknown level, and 1 when a search or a later step fails or a level is not won.
int main(int argc, char** argv) {
    SolverOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "orvanta-solve: %s\n%s", error.c_str(), SolverOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(SolverOptions::usage(), stdout);
        return 0;
    }
    // Done before any fork, so each child starts with a copy of the prepared state.
    if (!LevelReplay::prepareEngine(std::filesystem::absolute(options.assets).string(), error)) {
        std::fprintf(stderr, "orvanta-solve: the level catalogue under %s cannot be read: %s\n",
                     options.assets.c_str(), error.c_str());
        return 2;
    }
    Level* catalogue = Level::sharedLevel();
    if (options.levels.empty()) {
        for (int g = 0; g < catalogue->galaxyCount(); ++g) {
            for (int l = 0; l < catalogue->count(g); ++l) {
                options.levels.emplace_back(g, l);
            }
        }
    }
    // The process id keeps the result files of runs going on at the same time apart.
    std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("orvanta-solve-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);

    std::vector<Job> jobs;
    // With --rewrite the list is empty, so no jobs are made and control falls through to the
    // record steps.
    for (int d : options.rewriteOnly ? std::vector<int>{} : options.difficulties) {
        for (auto [g, l] : options.levels) {
            // Completes the check begun in parse, which knew only that the indices are not
            // negative.
            if (g >= catalogue->galaxyCount() || l >= catalogue->count(g)) {
                std::fprintf(stderr, "orvanta-solve: there is no level %d:%d\n", g, l);
                return 2;
            }
            Job job{g, l, d, ""};
            // Galaxy, level and difficulty together name the file, as in "0-3-1" for galaxy 0,
            // level 3 at normal.
            job.resultFile =
                (scratch / (std::to_string(g) + "-" + std::to_string(l) + "-" + std::to_string(d))).string();
            jobs.push_back(job);
        }
    }

    // Bring anything buffered out before the children inherit it.
    std::fflush(stdout);
    std::fflush(stderr);
    const auto start = std::chrono::steady_clock::now();
    // Maps each live child to its index in jobs. The results and done vectors use the same index,
    // so children may finish in any order while the results keep the order of the jobs.
    std::map<pid_t, size_t> running;
    std::vector<Finished> results(jobs.size());
    std::vector<bool> done(jobs.size(), false);
    size_t nextJob = 0;
    size_t finishedCount = 0;
    bool failed = false;
    while (finishedCount < jobs.size()) {
        // Tops up to the --jobs limit before waiting. At least one child is then running whenever
        // the wait is reached, because jobs is at least 1.
        while (nextJob < jobs.size() && static_cast<int>(running.size()) < options.jobs) {
            pid_t child = fork();
            if (child < 0) {
                std::perror("orvanta-solve: fork");
                return 1;
            }
            if (child == 0) {
                // Does not return, so the child never goes on into the parent's loop.
                solveInChild(jobs[nextJob], options);
            }
            running[child] = nextJob++;
        }
        int status = 0;
        // Blocks until some child ends, whichever it is.
        pid_t child = waitpid(-1, &status, 0);
        if (child < 0) {
            std::perror("orvanta-solve: waitpid");
            return 1;
        }
        auto it = running.find(child);
        if (it == running.end()) {
            continue;
        }
        size_t index = it->second;
        running.erase(it);
        // Failed searches are counted as well, otherwise the outer loop would never reach its end.
        ++finishedCount;
        const Job& job = jobs[index];
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        // The order matters: the exit status has meaning only after a normal exit, and the file is
        // read only when the child reported that it wrote everything.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !readResult(job, results[index], error)) {
            // The signal text is a temporary that lives until the end of this statement, so its
            // pointer must not be kept in a variable.
            std::fprintf(stderr, "[%zu/%zu %6.0f s] %s: the search failed%s\n", finishedCount, jobs.size(),
                         elapsed.count(), jobName(job).c_str(),
                         WIFSIGNALED(status) ? (" (signal " + std::to_string(WTERMSIG(status)) + ")").c_str()
                                             : "");
            // One failed search does not stop the others; it shows in the final exit status.
            failed = true;
            continue;
        }
        done[index] = true;
        std::fprintf(stderr, "[%zu/%zu %6.0f s] %s: %s\n", finishedCount, jobs.size(), elapsed.count(),
                     jobName(job).c_str(), describe(results[index]).c_str());
    }
    // Every result has been read into memory by now, so the files can go.
    std::filesystem::remove_all(scratch);

    std::vector<SolvedLevel> solved;
    int notWon = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
        // Failed searches are left out, so they add nothing to the merge below.
        if (done[i]) {
            solved.push_back(results[i].solved);
            notWon += results[i].solved.winnable ? 0 : 1;
        }
    }
    std::chrono::duration<double> total = std::chrono::steady_clock::now() - start;
    // The three counts add up to the number of jobs: with 10 jobs, 8 results and 1 of them not
    // won, it prints 7 won, 1 not won and 2 failed.
    std::printf("%zu searches in %.0f s on %d jobs: %zu won within the allowance, %d not won, %zu failed\n",
                jobs.size(), total.count(), options.jobs, solved.size() - notWon, notWon,
                jobs.size() - solved.size());

    if (!options.out.empty()) {
        std::vector<SolvedLevel> record;
        // A record that does not exist yet counts as empty, so a first run can create it. One that
        // exists but cannot be read stops here, before it would be overwritten.
        if (std::filesystem::exists(options.out) && !WinningShots::read(options.out, record, error)) {
            std::fprintf(stderr, "orvanta-solve: %s\n", error.c_str());
            return 1;
        }
        // From here on the merged record is used, so the thresholds and the table also cover
        // levels solved in earlier runs. It is saved first, and a later failure does not lose the
        // search results.
        WinningShots::merge(record, solved);
        if (!WinningShots::write(options.out, record, error)) {
            std::fprintf(stderr, "orvanta-solve: %s\n", error.c_str());
            return 1;
        }
        if (!options.thresholdsDir.empty()) {
            int changed = ThresholdWriter::apply(options.thresholdsDir, record, error);
            if (changed < 0) {
                std::fprintf(stderr, "orvanta-solve: %s\n", error.c_str());
                return 1;
            }
            std::printf("thresholds of %d levels set in %s\n", changed, options.thresholdsDir.c_str());
        }
        if (!options.doc.empty() && !LevelsTable::write(options.doc, record, error)) {
            std::fprintf(stderr, "orvanta-solve: %s\n", error.c_str());
            return 1;
        }
    }
    // A level without a win gives status 1 just like a failed search, even when its search merely
    // ran out of budget.
    return failed || notWon > 0 ? 1 : 0;
}

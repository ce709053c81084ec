// orvanta-solve: proves levels winnable within their launch allowance by playing them headless through the
// touch path, and writes the winning shot lists, the proposed star thresholds and the designers' table.
// Each level is searched in a process of its own (the engine is one per process), --jobs at a time.
#include "FairnessJob.h"
#include "FairnessReport.h"
#include "LevelSearch.h"
#include "LevelsTable.h"
#include "MemorySnapshot.h"
#include "ModelRecord.h"
#include "ProofJob.h"
#include "SolverOptions.h"
#include "ThresholdWriter.h"
#include "TrialRunner.h"

#include "data/Level.h"
#include "engine/renderer/TextureCache.h"
#include "gameplay/LevelReplay.h"
#include "gameplay/WinningShots.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Galaxy, level and difficulty are zero-based indexes; only jobName turns the first two into the
// numbers shown to people.
struct Job {
    int galaxy = 0;
    int level = 0;
    int difficulty = 0;
    std::string resultFile;
};

// Galaxy 0, level 4 comes out as "1-05" followed by the difficulty's name.
std::string jobName(const Job& job) {
    char text[48];
    std::snprintf(text, sizeof text, "%d-%02d %s", job.galaxy + 1, job.level + 1,
                  WinningShots::kDifficultyNames[job.difficulty]);
    return text;
}

// The end of a job's process: its result, with a "# stats" line, left in the job's file.
[[noreturn]] void finishChild(const Job& job, const std::string& text) {
    // The file is the only way back to the parent, so a short write or a failed close (where
    // buffered data may first hit a full disk) ends in status 3, which the parent counts as a
    // failed job.
    FILE* out = std::fopen(job.resultFile.c_str(), "w");
    bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (out) {
        ok = std::fclose(out) == 0 && ok;
    }
    // _exit skips the flushing of stdio and the exit handlers inherited from the parent, so stderr
    // is flushed by hand.
    std::fflush(stderr);
    _exit(ok ? 0 : 3);
}

TrialRunner::Way way(const SolverOptions& options) {
    return options.fork ? TrialRunner::Way::Fork : TrialRunner::Way::InPlace;
}

// The child's side: search one level and leave the result in the job's file.
[[noreturn]] void solveInChild(const Job& job, const SolverOptions& options) {
    LevelSearch search(job.galaxy, job.level, job.difficulty,
                       {options.budgetSeconds, options.beam, way(options)});
    const std::string name = jobName(job);
    SolvedLevel solved = search.run([&](const std::string& line) {
        if (options.verbose) {
            std::fprintf(stderr, "  %s %s\n", name.c_str(), line.c_str());
        }
    });
    const LevelSearch::Stats& stats = search.stats();
    // Written as a record of one level, so that readResult can use the ordinary reader and insist
    // on exactly one entry.
    std::string text = WinningShots::format({solved});
    // Three tab-separated fields: tries, seconds and a 0/1 flag for a spent budget. The sscanf in
    // readResult expects this order, so the two change together.
    text += "# stats\t" + std::to_string(stats.candidates) + "\t" + std::to_string(stats.seconds) + "\t" +
            (stats.budgetSpent ? "1" : "0") + "\n";
    finishChild(job, text);
}

// The child's side with the player model: measure one level and leave its row in the job's file.
[[noreturn]] void measureInChild(const Job& job, const SolverOptions& options,
                                 const std::vector<SolvedLevel>& shots) {
    PlayerModel::Settings settings;
    settings.trials = options.trials;
    settings.seed = options.seed;
    settings.way = way(options);
    settings.quickReturn = !options.fullReturn;
    const auto start = std::chrono::steady_clock::now();
    // The counter is per process but a fork inherits its value, so the job's own runs are the
    // difference between after and before.
    const long runsBefore = TrialRunner::runs();
    ModelRow row = FairnessJob::measure(job.galaxy, job.level, job.difficulty, settings, shots);
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    std::string text = ModelRecord::format({row});
    // The last field is a fixed 0: the budget flag belongs to the level search, and describe then
    // leaves out "budget spent" for the model.
    text += "# stats\t" + std::to_string(TrialRunner::runs() - runsBefore) + "\t" +
            std::to_string(spent.count()) + "\t0\n";
    finishChild(job, text);
}

// What the parent keeps of one job. Only one of `solved` and `measured` is filled, depending on
// the mode; `candidates` counts shots tried in a search and single runs with the model.
struct Finished {
    SolvedLevel solved;
    ModelRow measured;
    int candidates = 0;
    double seconds = 0.0;
    bool budgetSpent = false;
};

// Reads back what finishChild left. Anything but exactly one entry is an error, while a missing
// stats line is not: the counts then stay at zero and the result still stands.
bool readResult(const Job& job, bool model, Finished& finished, std::string& error) {
    if (model) {
        std::vector<ModelRow> rows;
        if (!ModelRecord::read(job.resultFile, rows, error) || rows.size() != 1) {
            error = "no result for " + jobName(job) + (error.empty() ? "" : ": " + error);
            return false;
        }
        finished.measured = rows.front();
    } else {
        std::vector<SolvedLevel> levels;
        if (!WinningShots::read(job.resultFile, levels, error) || levels.size() != 1) {
            error = "no result for " + jobName(job) + (error.empty() ? "" : ": " + error);
            return false;
        }
        finished.solved = levels.front();
    }
    // A second pass over the same file, because the record readers above hand back the entries
    // without the stats line.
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

// The text after the job's name in the progress line: the outcome, then the effort, such as "
// (1200 shots tried, 35.2 s, budget spent)".
std::string describe(const Finished& f, bool model) {
    const SolvedLevel& s = f.solved;
    char text[256];
    if (model) {
        const ModelRow& r = f.measured;
        std::snprintf(text, sizeof text,
                      "the model won %d of %d trials (%d at rest in a ring), window %.1f deg "
                      "%.0f %% drag",
                      r.wins, r.trials, r.ringLosses, r.windowAngle, r.windowDrag);
    } else if (!s.winnable) {
        std::snprintf(text, sizeof text, "NOT WON within %d shots", s.allowance);
    } else {
        std::snprintf(text, sizeof text, "won in %d of %d shots, scores %d-%d, thresholds %d/%d/%d", s.fewest,
                      s.allowance, s.lowest, s.best, s.umbral1, s.umbral2, s.umbral3);
    }
    char stats[96];
    std::snprintf(stats, sizeof stats, " (%d %s, %.1f s%s)", f.candidates, model ? "runs" : "shots tried",
                  f.seconds, f.budgetSpent ? ", budget spent" : "");
    return std::string(text) + stats;
}

// Merges the model's rows into its record, prints the tables, writes the thresholds and the designers'
// table, and tells whether every target is met.
bool finishModel(const SolverOptions& options, const std::vector<SolvedLevel>& shots,
                 const std::vector<ModelRow>& measured) {
    std::string error;
    std::vector<ModelRow> record;
    if (!options.out.empty() && !ModelRecord::read(options.out, record, error)) {
        std::fprintf(stderr, "orvanta-solve: %s\n", error.c_str());
        return false;
    }
    // Merged before anything is derived, so the thresholds and tables below rest on the whole
    // record and not just on this run. Without an output file the record holds this run's rows
    // alone.
    ModelRecord::merge(record, measured);
    if (!options.out.empty() && !ModelRecord::write(options.out, record, error)) {
        std::fprintf(stderr, "orvanta-solve: %s\n", error.c_str());
        return false;
    }
    if (!options.thresholdsDir.empty()) {
        std::vector<SolvedLevel> proposals;
        // A level can have several rows, one per difficulty; the map's keys reduce them to one
        // entry per level, in galaxy and level order. The value is not used.
        std::map<std::pair<int, int>, bool> levels;
        for (const ModelRow& row : record) {
            levels[{row.galaxy, row.level}] = true;
        }
        for (const auto& [at, unused] : levels) {
            FairnessReport::Thresholds t = FairnessReport::propose(record, at.first, at.second);
            if (!t.found) {
                // A level without a proposal is reported and left out of the list, so its
                // thresholds in the galaxy files stay as they are.
                std::printf("%d-%02d: no thresholds: %s\n", at.first + 1, at.second + 1, t.why.c_str());
                continue;
            }
            SolvedLevel proposal;
            proposal.galaxy = at.first;
            proposal.level = at.second;
            proposal.umbral1 = t.umbral1;
            proposal.umbral2 = t.umbral2;
            proposal.umbral3 = t.umbral3;
            proposals.push_back(proposal);
        }
        int changed = ThresholdWriter::apply(options.thresholdsDir, proposals, error);
        if (changed < 0) {
            std::fprintf(stderr, "orvanta-solve: %s\n", error.c_str());
            return false;
        }
        std::printf("thresholds of %d levels set in %s from the model's wins\n", changed,
                    options.thresholdsDir.c_str());
        // The star shares below are of the thresholds just written.
        for (const SolvedLevel& p : proposals) {
            // The catalogue was loaded before the files were edited and still holds the old
            // thresholds, so the new ones are put into it as well.
            LevelDefinition level = Level::sharedLevel()->getDefinition(p.galaxy, p.level);
            level.umbral1 = p.umbral1, level.umbral2 = p.umbral2, level.umbral3 = p.umbral3;
            Level::sharedLevel()->replaceDefinition(p.galaxy, p.level, level);
        }
    }
    std::fputs(FairnessReport::levelTable(record).c_str(), stdout);
    std::fputs("\n", stdout);
    std::fputs(FairnessReport::galaxySummary(record).c_str(), stdout);
    if (!options.doc.empty() && !LevelsTable::write(options.doc, shots, error, record)) {
        std::fprintf(stderr, "orvanta-solve: %s\n", error.c_str());
        return false;
    }
    // The targets of the galaxies measured in this run (all of them when only rewriting).
    std::set<int> galaxies;
    for (const ModelRow& row : measured) {
        galaxies.insert(row.galaxy);
    }
    std::vector<std::string> misses = FairnessReport::misses(record, galaxies);
    if (!misses.empty()) {
        std::printf("\n%zu targets missed:\n", misses.size());
        for (const std::string& miss : misses) {
            std::printf("  %s\n", miss.c_str());
        }
        // A missed target makes the run fail only here, after the record, the thresholds and the
        // table have been written; they are kept.
        return false;
    }
    std::printf("\nevery target is met\n");
    return true;
}

} // namespace

// Returns 2 when the options or inputs are refused before any job starts, 1 when a later step
// fails, a level is not won or a target is missed, and 0 otherwise. A proof run returns ProofJob's
// own status.
int main(int argc, char** argv) {
    // Before anything is allocated: candidates are tried in place and the heap put back after each.
    MemorySnapshot::prepareAllocator();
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
    // No decoding threads: a candidate tried in place must be all the process does until it is taken back.
    engine::TextureCache::getInstance()->setDecodesInline(true);
    // Done once in the parent: the forked children inherit the loaded catalogue instead of each
    // reading it again.
    if (!LevelReplay::prepareEngine(std::filesystem::absolute(options.assets).string(), error)) {
        std::fprintf(stderr, "orvanta-solve: the level catalogue under %s cannot be read: %s\n",
                     options.assets.c_str(), error.c_str());
        return 2;
    }
    if (!options.prove.empty()) {
        return ProofJob::run(options);
    }
    Level* catalogue = Level::sharedLevel();
    // No levels named means the whole catalogue.
    if (options.levels.empty()) {
        for (int g = 0; g < catalogue->galaxyCount(); ++g) {
            for (int l = 0; l < catalogue->count(g); ++l) {
                options.levels.emplace_back(g, l);
            }
        }
    }
    // The process id in the name keeps two runs on the same machine from sharing result files.
    std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("orvanta-solve-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);

    // The model plays the recorded wins for its window and idea check.
    std::vector<SolvedLevel> shots;
    // A missing file is accepted and leaves the list empty; one that exists but cannot be read
    // ends the run.
    if (options.model && std::filesystem::exists(options.shots) &&
        !WinningShots::read(options.shots, shots, error)) {
        std::fprintf(stderr, "orvanta-solve: %s\n", error.c_str());
        return 2;
    }
    std::vector<Job> jobs;
    // One job per difficulty and level: two difficulties and three levels make six. When only
    // rewriting, the difficulties are empty, so no job is made, the loop below is skipped, and the
    // outputs are made again from the existing records.
    for (int d : options.rewriteOnly ? std::vector<int>{} : options.difficulties) {
        for (auto [g, l] : options.levels) {
            // The galaxy is tested first, so count is not asked about one beyond the end.
            if (g >= catalogue->galaxyCount() || l >= catalogue->count(g)) {
                std::fprintf(stderr, "orvanta-solve: there is no level %d:%d\n", g, l);
                return 2;
            }
            Job job{g, l, d, ""};
            // Each combination gets its own file name, since children running side by side must
            // not write to the same file.
            job.resultFile =
                (scratch / (std::to_string(g) + "-" + std::to_string(l) + "-" + std::to_string(d))).string();
            jobs.push_back(job);
        }
    }

    // Bring anything buffered out before the children inherit it.
    std::fflush(stdout);
    std::fflush(stderr);
    const auto start = std::chrono::steady_clock::now();
    // Maps each live child to its index in `jobs`. Results are stored under that index, so the
    // reports further down keep the order of the jobs whatever order the children end in.
    std::map<pid_t, size_t> running;
    std::vector<Finished> results(jobs.size());
    std::vector<bool> done(jobs.size(), false);
    size_t nextJob = 0;
    size_t finishedCount = 0;
    bool failed = false;
    while (finishedCount < jobs.size()) {
        // Tops the children up to the limit. With ten jobs and a limit of four, four start at once
        // and another starts each time one ends.
        while (nextJob < jobs.size() && static_cast<int>(running.size()) < options.jobs) {
            pid_t child = fork();
            if (child < 0) {
                std::perror("orvanta-solve: fork");
                return 1;
            }
            // Neither call returns, so a child never falls through to the parent's bookkeeping or
            // starts children of its own from this loop.
            if (child == 0) {
                if (options.model) {
                    measureInChild(jobs[nextJob], options, shots);
                }
                solveInChild(jobs[nextJob], options);
            }
            // Advanced only in the parent, after the fork; the child's copy of nextJob still names
            // its own job.
            running[child] = nextJob++;
        }
        int status = 0;
        // Blocks until some child ends, whichever is first. This also reaps it, which frees its
        // slot for the next job.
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
        // Failed jobs count too, otherwise the outer loop would wait for children that no longer
        // exist.
        ++finishedCount;
        const Job& job = jobs[index];
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        // The file is read only after a normal exit with status 0, so a result cut short by a
        // crash or a failed write (status 3) is not taken for a whole one.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            !readResult(job, options.model, results[index], error)) {
            // The temporary string with the signal number lives until the end of the full call, so
            // its c_str() stays valid while fprintf uses it.
            std::fprintf(stderr, "[%zu/%zu %6.0f s] %s: the search failed%s\n", finishedCount, jobs.size(),
                         elapsed.count(), jobName(job).c_str(),
                         WIFSIGNALED(status) ? (" (signal " + std::to_string(WTERMSIG(status)) + ")").c_str()
                                             : "");
            failed = true;
            continue;
        }
        done[index] = true;
        std::fprintf(stderr, "[%zu/%zu %6.0f s] %s: %s\n", finishedCount, jobs.size(), elapsed.count(),
                     jobName(job).c_str(), describe(results[index], options.model).c_str());
    }
    // Must wait until here: every result has been read into memory by now.
    std::filesystem::remove_all(scratch);
    if (options.model) {
        std::vector<ModelRow> measured;
        for (size_t i = 0; i < jobs.size(); ++i) {
            if (done[i]) {
                measured.push_back(results[i].measured);
            }
        }
        std::chrono::duration<double> total = std::chrono::steady_clock::now() - start;
        std::printf("%zu levels measured with the player model in %.0f s on %d jobs, %zu failed\n",
                    measured.size(), total.count(), options.jobs, jobs.size() - measured.size());
        // finishModel stands first in the condition so that the record and tables are still
        // brought up to date with the jobs that worked when others failed; the status is then 1
        // all the same.
        return finishModel(options, shots, measured) && !failed ? 0 : 1;
    }

    // Holds every search that ran to its end, won or not. Of ten jobs with one failed and two not
    // won, nine are in it and the line below reports 7 won, 2 not won, 1 failed.
    std::vector<SolvedLevel> solved;
    int notWon = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (done[i]) {
            solved.push_back(results[i].solved);
            notWon += results[i].solved.winnable ? 0 : 1;
        }
    }
    std::chrono::duration<double> total = std::chrono::steady_clock::now() - start;
    std::printf("%zu searches in %.0f s on %d jobs: %zu won within the allowance, %d not won, %zu failed\n",
                jobs.size(), total.count(), options.jobs, solved.size() - notWon, notWon,
                jobs.size() - solved.size());

    // In this mode the thresholds and the table are made from the merged record, so without an
    // output file neither is written.
    if (!options.out.empty()) {
        std::vector<SolvedLevel> record;
        if (std::filesystem::exists(options.out) && !WinningShots::read(options.out, record, error)) {
            std::fprintf(stderr, "orvanta-solve: %s\n", error.c_str());
            return 1;
        }
        // Merging into what was read keeps the levels of earlier runs that this run did not
        // search.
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
        // The table keeps the player model's columns, from its record.
        std::vector<ModelRow> model;
        if (!options.doc.empty() && !ModelRecord::read(options.modelRecord, model, error)) {
            std::fprintf(stderr, "orvanta-solve: %s\n", error.c_str());
            return 1;
        }
        if (!options.doc.empty() && !LevelsTable::write(options.doc, record, error, model)) {
            std::fprintf(stderr, "orvanta-solve: %s\n", error.c_str());
            return 1;
        }
    }
    // A level that was searched properly but not won also gives status 1, so a calling script can
    // tell that the proof is incomplete.
    return failed || notWon > 0 ? 1 : 0;
}

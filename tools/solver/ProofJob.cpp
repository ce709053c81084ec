/*
 * Judges a single level file by putting it in a catalogue slot, searching it for a win at easy
 * and, if there is one, playing it many times with the player model. The slot has to be filled
 * before the search and the model are built, since both are given only its numbers. Each outcome
 * ends in one "proof" line printed just before the return.
 */
#include "ProofJob.h"

#include "FairnessReport.h"
#include "LevelSearch.h"
#include "ModelRecord.h"
#include "PlayerModel.h"

#include "data/Level.h"
#include "data/LevelCode.h"

#include <cstdio>

namespace {

// Standard output is usually held back in blocks when it goes to a pipe, so without the flush
// progress would arrive late.
void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

int ProofJob::run(const SolverOptions& options) {
    LevelDefinition level;
    if (ContentResult read = LevelCode::readFile(options.prove, level); !read) {
        say("proof failed " + read.error());
        return 2;
    }
    Level* catalogue = Level::sharedLevel();
    if (!catalogue->replaceDefinition(kSlotGalaxy, kSlotLevel, level)) {
        say("proof failed the catalogue has no level to play it in place of");
        return 2;
    }
    const TrialRunner::Way way = options.fork ? TrialRunner::Way::Fork : TrialRunner::Way::InPlace;
    LevelSearch search(kSlotGalaxy, kSlotLevel, Level::kDifficultyEasy,
                       {options.budgetSeconds, options.beam, way});
    SolvedLevel solved = search.run([](const std::string& line) { say("progress " + line); });
    const LevelSearch::Stats& stats = search.stats();
    // Not proven is still an answer, hence status 0. A spent budget leaves the question open,
    // while nowin reports the allowance that was searched.
    if (!solved.winnable) {
        char text[64];
        if (stats.budgetSpent) {
            std::snprintf(text, sizeof text, "proof outoftime %.0f", stats.seconds);
        } else {
            std::snprintf(text, sizeof text, "proof nowin %d", solved.allowance);
        }
        say(text);
        return 0;
    }

    say("progress proven in " + std::to_string(solved.fewest) + " shots; the player model plays it");
    PlayerModel::Settings settings;
    settings.trials = options.trials;
    settings.seed = options.seed;
    settings.way = way;
    PlayerModel::Results played =
        PlayerModel(kSlotGalaxy, kSlotLevel, Level::kDifficultyEasy, settings).play();
    ModelRow row;
    row.galaxy = kSlotGalaxy;
    row.level = kSlotLevel;
    row.difficulty = Level::kDifficultyEasy;
    row.mechanic = level.mechanic;
    row.trials = played.trials;
    row.wins = played.wins;
    row.ringLosses = played.ringLosses;
    row.holeLosses = played.holeLosses;
    row.winScores = played.winScores;
    // The model's wins set the stars; when it won too seldom to cut them, the search's wins do.
    FairnessReport::Thresholds proposed = FairnessReport::propose({row}, kSlotGalaxy, kSlotLevel);
    if (!proposed.found) {
        proposed.umbral1 = solved.umbral1;
        proposed.umbral2 = solved.umbral2;
        proposed.umbral3 = solved.umbral3;
    }
    char text[160];
    // The win rate is a fraction here, not the percentage winRate() gives: 45 wins in 60 trials
    // print as 0.7500.
    std::snprintf(text, sizeof text, "proof proven %d %.4f %d %d %d", solved.fewest,
                  row.trials > 0 ? static_cast<double>(row.wins) / row.trials : 0.0, proposed.umbral1,
                  proposed.umbral2, proposed.umbral3);
    say(text);
    return 0;
}

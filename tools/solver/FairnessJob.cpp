/*
 * Builds one ModelRow for a level and difficulty by playing the level several ways and copying the
 * counts out. The first model gives the trials, and it also supplies the shot window and the
 * replay of the best recorded line. Two further models run only where they apply: one without the
 * press delay, one on the level with its mechanic taken out. That last one changes the shared
 * catalogue, so it comes at the end and the definition is put back before returning.
 */
#include "FairnessJob.h"
#include "LevelVariant.h"

#include "data/Level.h"

#include <algorithm>

namespace {

const SolvedLevel* findSolved(const std::vector<SolvedLevel>& record, int g, int l, int d) {
    for (const SolvedLevel& s : record) {
        if (s.galaxy == g && s.level == l && s.difficulty == d && !s.wins.empty()) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace

ModelRow FairnessJob::measure(int g, int l, int d, const PlayerModel::Settings& settings,
                              const std::vector<SolvedLevel>& record) {
    Level* catalogue = Level::sharedLevel();
    const LevelDefinition level = catalogue->getDefinition(g, l);
    ModelRow row;
    row.galaxy = g;
    row.level = l;
    row.difficulty = d;
    row.mechanic = level.mechanic;

    PlayerModel model(g, l, d, settings);
    PlayerModel::Results results = model.play();
    row.trials = results.trials;
    row.wins = results.wins;
    row.ringLosses = results.ringLosses;
    row.holeLosses = results.holeLosses;
    row.winScores = results.winScores;

    const SolvedLevel* solved = findSolved(record, g, l, d);
    const SolvedLevel::Win* shortest = nullptr;
    const SolvedLevel::Win* best = nullptr;
    if (solved) {
        for (const SolvedLevel::Win& win : solved->wins) {
            // Fewest shots first, then the higher score: of two 2-shot wins with 500 and 700
            // points, the 700 one is kept.
            if (!shortest || win.shots.size() < shortest->shots.size() ||
                (win.shots.size() == shortest->shots.size() && win.score > shortest->score)) {
                shortest = &win;
            }
            if (!best || win.score > best->score) {
                best = &win;
            }
        }
    }
    if (shortest) {
        PlayerModel::Window window = model.window(shortest->shots);
        row.windowAngle = window.angle();
        row.windowDrag = 100.0f * window.drag();
    }

    // With no dinamicos this second run is skipped and atOnceWins keeps its default, which the
    // report reads as not measured when negative.
    if (!level.dinamicos.empty()) {
        PlayerModel::Settings atOnce = settings;
        atOnce.pressDelay = false;
        row.atOnceWins = PlayerModel(g, l, d, atOnce).play().wins;
    }

    // The idea is the level's, whatever the difficulty: it is checked where the aim is exact.
    LevelDefinition without;
    if (d == Level::kDifficultyEasy && LevelVariant::withoutMechanic(level, without)) {
        LevelReplay::Run asMade;
        if (best) {
            asMade = model.replay(best->shots);
        }
        // The replay of the unchanged level has to be done before this swap, and the plain model
        // is built after it, so that the two runs see different definitions.
        catalogue->replaceDefinition(g, l, without);
        PlayerModel plain(g, l, d, settings);
        row.ideaWins = plain.play().wins;
        if (best) {
            LevelReplay::Run run = plain.replay(best->shots);
            // A different score counts as a change even when both runs end in the same outcome.
            row.bestLineChanged = run.outcome != asMade.outcome || run.score != asMade.score ? 1 : 0;
        }
        catalogue->replaceDefinition(g, l, level);
    }
    return row;
}

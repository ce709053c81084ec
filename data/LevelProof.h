// What the solver found of a level built by a player: proven winnable within its launch allowance, or why
// not, with the player model's win rate and the star thresholds it proposes. A proof belongs to one level:
// the level's own text is kept with it, so a proof of another level (or of the level before its last edit)
// cannot save this one.
#pragma once

#include "data/LevelDefinition.h"

#include <string>

struct LevelProof {
    enum class Verdict {
        // A win was found within the allowance.
        Proven,
        // The search ended without a win.
        NoWin,
        // The time budget ran out before a win was found.
        OutOfTime,
        // The search could not be run (no solver, a crash); `detail` says what.
        Failed
    };

    Verdict verdict = Verdict::Failed;
    // The fewest launches of the wins found.
    int shots = 0;
    // Share of the player model's trials won, 0 to 1.
    double winRate = 0.0;
    // Base scores of one, two and three stars the model's wins propose.
    int umbral1 = 0;
    int umbral2 = 0;
    int umbral3 = 0;
    // One line for the player: why the level is not proven, or how it was.
    std::string detail;
    // The proven level as identity() writes it.
    std::string level;

    bool proven() const { return verdict == Verdict::Proven; }
    // The level's text without its star thresholds (which the proof itself sets).
    static std::string identity(const LevelDefinition& level);
    bool isFor(const LevelDefinition& other) const { return identity(other) == level; }
};

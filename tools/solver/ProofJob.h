// `orvanta-solve --prove FILE`: proves one level a player built, read from a galaxy file holding it alone,
// in place of the second level of the first galaxy, which no tutorial or hint belongs to (the difficulty
// only scales the score, so a win at easy is a win at every difficulty). It searches for a win within the
// launch allowance at easy, and when one is found plays it with the player model for the win rate and the
// star thresholds. It speaks to the editor that started it in lines on standard output:
//   progress <text>                                   while the search goes on
//   proof proven <shots> <win rate> <umbral1> <umbral2> <umbral3>
//   proof nowin <allowance> | proof outoftime <seconds> | proof failed <reason>
#pragma once

#include "SolverOptions.h"

class ProofJob {
public:
    static constexpr int kSlotGalaxy = 0;
    static constexpr int kSlotLevel = 1;

    // The exit status: 0 when a verdict was given (proven or not), 2 when the level could not be read.
    static int run(const SolverOptions& options);
};

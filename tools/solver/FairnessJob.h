// One level at one difficulty measured with the player model: its trials, the first-shot window of the
// shortest recorded win, the press timing figure where rocks move, and (at easy) the idea check on the level
// without its mechanic. Runs in a process of its own (it replaces the level in the catalogue for the idea
// check).
#pragma once

#include "ModelRecord.h"
#include "PlayerModel.h"

#include "gameplay/WinningShots.h"

#include <vector>

class FairnessJob {
public:
    // `record` is the winning shot lists the window and the best line are taken from.
    static ModelRow measure(int g, int l, int d, const PlayerModel::Settings& settings,
                            const std::vector<SolvedLevel>& record);
};

// The designers' table of the levels (docs/levels.md), written from the record of winning shots and the
// catalogue: each level's idea, launch allowance, what the solver proved, the star thresholds, and what the
// player model measured.
#pragma once

#include "ModelRecord.h"

#include "gameplay/WinningShots.h"

#include <string>
#include <vector>

class LevelsTable {
public:
    // With the player model's rows, its figures stand beside the solver's.
    static std::string markdown(const std::vector<SolvedLevel>& record,
                                const std::vector<ModelRow>& model = {});
    static bool write(const std::string& path, const std::vector<SolvedLevel>& record, std::string& error,
                      const std::vector<ModelRow>& model = {});
};

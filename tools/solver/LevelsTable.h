// The designers' table of the levels (docs/levels.md), written from the record of winning shots and the
// catalogue: each level's idea, launch allowance, what the solver proved, and the star thresholds.
#pragma once

#include "gameplay/WinningShots.h"

#include <string>
#include <vector>

class LevelsTable {
public:
    static std::string markdown(const std::vector<SolvedLevel>& record);
    static bool write(const std::string& path, const std::vector<SolvedLevel>& record, std::string& error);
};

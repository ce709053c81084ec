// The command line of orvanta-solve.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct SolverOptions {
    // (galaxy, level) pairs counted from 0; empty means every level of the catalogue.
    std::vector<std::pair<int, int>> levels;
    std::vector<int> difficulties = {0};
    int jobs = 1;
    double budgetSeconds = 600.0;
    int beam = 2;
    std::string assets = "build/assets";
    // The record of winning shots to merge the results into (tests/gameplay/winning-shots.tsv).
    std::string out;
    // The designers' table rewritten from the merged record (docs/levels.md).
    std::string doc;
    // The galaxy files whose thresholds are set to the proposed ones (assets/Common).
    std::string thresholdsDir;
    // Solve nothing: only rewrite the thresholds and the table from the record.
    bool rewriteOnly = false;
    // Measure the levels with the player model instead of searching them; --out is then the model's
    // record and the thresholds are cut from its wins.
    bool model = false;
    int trials = 60;
    unsigned long long seed = 1;
    // The winning shot lists the model's window and idea check play (read only).
    std::string shots = "tests/gameplay/winning-shots.tsv";
    // The player model's record, whose columns the search keeps in the designers' table (read only).
    std::string modelRecord = "docs/player-model.tsv";
    // Try each candidate in a forked copy of the process instead of in place (the old way, for comparison).
    bool fork = false;
    // The model waits for the ball to be shown again after each candidate (slower; for comparison).
    bool fullReturn = false;
    // Prove the one level of this galaxy file (the editor's proof).
    std::string prove;
    bool verbose = false;
    bool help = false;

    // Parses argv; false with `error` set on bad input.
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();
};

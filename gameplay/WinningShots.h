// The record of what the level solver proved: for each level and difficulty it solved, whether the level is
// won within its launch allowance, the fewest shots and the lowest and best final scores of the wins it
// found, the star thresholds proposed from them, and the winning shot lists themselves. It is kept as a
// tab-separated text file beside the tests, which replay every list; the solver rewrites it.
#pragma once

#include "gameplay/PlayFieldDriver.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

struct SolvedLevel {
    struct Win {
        // Why this list is kept: "fewest" (fewest shots), "best" (highest score), "middle" (the win the
        // two-star band is cut at) or "lowest" (lowest score).
        std::string role;
        int score = 0;
        std::vector<PlayFieldDriver::Shot> shots;
    };

    // Counted from 0, as the game counts them.
    int galaxy = 0;
    int level = 0;
    int difficulty = 0;
    int allowance = 0;
    bool winnable = false;
    // Of the wins found; 0 when none was.
    int fewest = 0;
    int lowest = 0;
    int best = 0;
    // Proposed base thresholds (easy scores); 0 when the wins found do not give three bands.
    int umbral1 = 0;
    int umbral2 = 0;
    int umbral3 = 0;
    std::vector<Win> wins;

    // Sets winnable, fewest, lowest and best from `wins`, and proposes the thresholds: one star at the
    // lowest win, three near the best (a player must play about as well as the best win found), two from a
    // win between them, so that the wins found earn one, two and three stars. At other difficulties the
    // scores are divided by the difficulty's factor first. With fewer than three different winning scores
    // no thresholds are proposed (all 0). Marks the wins that earn the proposed bands "lowest", "middle" and
    // "best", and the shortest "fewest".
    void summarise();

    bool sameLevel(const SolvedLevel& other) const {
        return galaxy == other.galaxy && level == other.level && difficulty == other.difficulty;
    }
};

class WinningShots {
public:
    static constexpr const char* kDifficultyNames[3] = {"easy", "normal", "hard"};

    // Reads the file; false with `error` naming the line at fault. A missing file is an error too.
    static bool read(const std::string& path, std::vector<SolvedLevel>& levels, std::string& error);
    // Reads the record from text (the file's contents).
    static bool parse(const std::string& text, std::vector<SolvedLevel>& levels, std::string& error);
    static std::string format(const std::vector<SolvedLevel>& levels);
    static bool write(const std::string& path, const std::vector<SolvedLevel>& levels, std::string& error);

    // Replaces the entries of `into` that `solved` holds again and adds the new ones, in level order.
    static void merge(std::vector<SolvedLevel>& into, const std::vector<SolvedLevel>& solved);
    // The same for any record kept by galaxy, level and difficulty.
    template <class Row> static void mergeByLevel(std::vector<Row>& into, const std::vector<Row>& fresh) {
        for (const Row& row : fresh) {
            auto same =
                std::find_if(into.begin(), into.end(), [&](const Row& r) { return r.sameLevel(row); });
            if (same != into.end()) {
                *same = row;
            } else {
                into.push_back(row);
            }
        }
        auto key = [](const Row& r) { return std::make_tuple(r.galaxy, r.level, r.difficulty); };
        std::stable_sort(into.begin(), into.end(),
                         [&](const Row& a, const Row& b) { return key(a) < key(b); });
    }

    // One shot as "angle/power/frames", e.g. "90.6/0.55/1".
    static std::string formatShot(const PlayFieldDriver::Shot& shot);
    static bool parseShot(const std::string& text, PlayFieldDriver::Shot& shot);
    // "easy", "normal" or "hard" to 0, 1 or 2; -1 otherwise.
    static int difficultyFromName(const std::string& name);
};

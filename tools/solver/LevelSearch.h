// Searches one level at one difficulty for wins within its launch allowance, playing every candidate shot
// headless through the real touch path from a fresh replay of the shots before it (LevelReplay), so each win
// it keeps replays exactly. From each kept position it tries shots aimed at each live marble and a little to
// either side, and a sweep of the field for bank shots, at several powers (and, where the arrow sways,
// several release frames); it keeps the few that leave the fewest marbles (then the best score) and goes on,
// one shot deeper than the first win, so slower wins are found too. Deterministic: the same level and
// settings give the same result, unless the time budget runs out first.
#pragma once

#include "TrialRunner.h"

#include "gameplay/LevelReplay.h"
#include "gameplay/WinningShots.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class LevelSearch {
public:
    using Shot = PlayFieldDriver::Shot;

    struct Settings {
        // Wall-clock seconds for the level; the search stops with what it has found when they run out.
        double budgetSeconds = 600.0;
        // Positions kept at each depth.
        int beam = 2;
        // How each candidate is played from its position and the game taken back.
        TrialRunner::Way way = TrialRunner::Way::InPlace;
    };

    struct Stats {
        int candidates = 0;
        int depth = 0;
        double seconds = 0.0;
        bool budgetSpent = false;
    };

    LevelSearch(int galaxy, int level, int difficulty, const Settings& settings);

    // Runs the search; `progress` hears one line per depth.
    SolvedLevel run(const std::function<void(const std::string&)>& progress);
    const Stats& stats() const { return m_stats; }

private:
    struct Position {
        std::vector<Shot> shots;
        int marblesLeft = 0;
        int score = 0;
    };

    // The shots to try from the position the replay stands at.
    std::vector<Shot> candidates();
    // Plays `shot` from the driver's position, inside a TrialRunner that takes the game back afterwards, so
    // the position stays as it is for the next candidate: the same game as a fresh replay of the shots
    // before it and this one. The search lives on the stack, so its counts survive the taking back.
    LevelReplay::Run tryShot(const PlayFieldDriver& driver, int shotsBefore, const Shot& shot);
    bool outOfTime();
    // Adds lower-scoring wins by spending shots that touch nothing before a win, while the allowance lasts.
    void addSlowerWins(std::vector<SolvedLevel::Win>& wins);

    int m_galaxy;
    int m_level;
    int m_difficulty;
    Settings m_settings;
    LevelReplay m_replay;
    Stats m_stats;
    std::chrono::steady_clock::time_point m_start;
};

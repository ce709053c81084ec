// Plays one level at one difficulty the way a good person would, many times over: at each position it tries
// every shot a player would think of one shot deep (exactly, each from the same game) and picks the one that
// leaves the fewest marbles, then the best score, then one that does not end the attempt; then it carries
// the shot out with a person's error: the aim off by up to 3 degrees either way, the drag 10 % shorter or
// longer, the press 0.3 to 1.5 s after the ball is ready (the field keeps moving meanwhile) and, where the
// arrow sways, the release 0 to 3 frames after the arrow crosses the guide line. A marble under a cloud that
// still shows is not aimed at: a person cannot see it, and only the sweep of the field finds it. Its dice
// are its own, seeded from the seed, the level, the difficulty and the trial, so the same settings give the
// same results; the game's own random numbers are the level replay's, the same in every trial.
#pragma once

#include "TrialRunner.h"

#include "gameplay/LevelReplay.h"

#include <cstdint>
#include <random>
#include <vector>

class PlayerModel {
public:
    using Shot = PlayFieldDriver::Shot;

    // A person's error.
    static constexpr float kAimError = 3.0f;
    static constexpr float kDragError = 0.1f;
    static constexpr float kPressDelayMin = 0.3f;
    static constexpr float kPressDelayMax = 1.5f;
    static constexpr int kLateReleaseMax = 3;

    // The shots a player thinks of: at each marble and 3 degrees to either side of it, a sweep of the field
    // every 6 degrees for bank shots, at four strengths; finer steps than the aim error buy nothing.
    static constexpr float kOffsets[] = {-3.0f, 0.0f, 3.0f};
    static constexpr float kSweepFrom = 12.0f;
    static constexpr float kSweepTo = 168.0f;
    static constexpr float kSweepStep = 6.0f;
    static constexpr float kPowers[] = {0.35f, 0.55f, 0.75f, 1.0f};

    struct Settings {
        int trials = 60;
        std::uint64_t seed = 1;
        // False: the press comes as soon as the ball is ready (the press timing figure compares the two).
        bool pressDelay = true;
        TrialRunner::Way way = TrialRunner::Way::InPlace;
        // A candidate's outcome is taken once the ball is on its way back (where no rock moves by itself).
        bool quickReturn = true;
    };

    struct Results {
        int trials = 0;
        int wins = 0;
        // Trials ended by a lost attempt: the ball at rest in a ring, or into a massive hole.
        int ringLosses = 0;
        int holeLosses = 0;
        // Final scores of the wins, in trial order.
        std::vector<int> winScores;
    };

    // The first-shot window of a winning line: how far the first shot's aim (degrees) and drag length
    // (fraction of the drag) may be off either way, in unbroken steps, and the rest of the line still win.
    struct Window {
        float angleBelow = 0.0f;
        float angleAbove = 0.0f;
        float dragBelow = 0.0f;
        float dragAbove = 0.0f;
        float angle() const { return angleBelow + angleAbove; }
        float drag() const { return dragBelow + dragAbove; }
    };
    static constexpr float kWindowAngleStep = 0.1f;
    static constexpr float kWindowAngleLimit = 20.0f;
    static constexpr float kWindowDragStep = 0.01f;
    static constexpr float kWindowDragLimit = 0.3f;

    PlayerModel(int galaxy, int level, int difficulty, const Settings& settings);

    Results play();
    // The shot the model picks from the position `driver` stands at (`shotsBefore` taken in the attempt).
    Shot choose(PlayFieldDriver& driver);
    // Measured on `line`, played from a fresh level.
    Window window(const std::vector<Shot>& line);
    // `line` played exactly from a fresh level.
    LevelReplay::Run replay(const std::vector<Shot>& line);

    long candidatesTried() const { return m_candidates; }

private:
    enum class TrialEnd { Won, Ring, Hole, Spent };

    std::vector<Shot> candidates() const;
    TrialEnd trial(int index, const Shot& first, int& score);
    // Plays `line` from `start` (in a TrialRunner), its first shot turned and its drag scaled.
    bool lineWins(const PlayFieldDriver& start, const std::vector<Shot>& line, float angleOffset,
                  float dragScale);

    int m_galaxy;
    int m_level;
    int m_difficulty;
    Settings m_settings;
    LevelReplay m_replay;
    bool m_quickReturn;
    long m_candidates = 0;
};

// What `make fairness` prints and checks from the player model's record: the table of every level and
// difficulty, the summary of each galaxy, the targets the levels must meet (and which levels miss which),
// and star thresholds cut from the model's wins.
#pragma once

#include "ModelRecord.h"

#include <array>
#include <set>
#include <string>
#include <vector>

class FairnessReport {
public:
    // The targets at easy.
    static constexpr float kEasyWins = 60.0f;
    static constexpr float kGentleWins = 85.0f;
    static constexpr int kGentleStarts = 3;
    static constexpr int kHardestCount = 3;
    static constexpr float kStartWindowDegrees = 3.0f;
    static constexpr float kStartWindowDrag = 10.0f;
    static constexpr float kStartRingRest = 15.0f;
    // A relief level wins this many points more than the level before it.
    static constexpr float kReliefPoints = 15.0f;
    static constexpr int kReliefLevels = 2;
    // At normal and hard.
    static constexpr float kNormalWins = 35.0f;
    static constexpr float kHardWins = 20.0f;
    static constexpr float kPressTimingPoints = 5.0f;
    // Three stars go to this share of the model's wins (percent).
    static constexpr float kThreeStarsLow = 10.0f;
    static constexpr float kThreeStarsHigh = 40.0f;
    static constexpr int kIdeaLevels = 64;

    // Wins earning 0 to 3 stars under the catalogue's current thresholds.
    static std::array<int, 4> stars(const ModelRow& row);

    struct Thresholds {
        bool found = false;
        int umbral1 = 0;
        int umbral2 = 0;
        int umbral3 = 0;
        std::string why;
    };
    // One set of base thresholds for level l of galaxy g, from the model's wins at every difficulty
    // measured: every win earns a star, three stars go to 10-40 % of the wins at each difficulty.
    static Thresholds propose(const std::vector<ModelRow>& rows, int g, int l);

    // One line per level and target missed, of the galaxies in `galaxies` (all when empty); the count of
    // levels whose idea check holds is of the whole catalogue, and told only when every galaxy is in.
    // Empty when every target is met.
    static std::vector<std::string> misses(const std::vector<ModelRow>& rows,
                                           const std::set<int>& galaxies = {});
    static std::string levelTable(const std::vector<ModelRow>& rows);
    static std::string galaxySummary(const std::vector<ModelRow>& rows);
};

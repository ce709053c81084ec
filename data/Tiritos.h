// The four statistics of every shot type (0 to 100, shown as bars in the shop), read once from
// "tiritos.plist". Play does not use them.
#pragma once

#include "data/ContentResult.h"

#include <array>
#include <string>
#include <vector>

class Tiritos {
public:
    static constexpr const char* kFile = "tiritos.plist";
    static constexpr int kStatsPerType = 4;
    static constexpr int kShotTypeCount = 6;
    // Statistics are percentages of a bar.
    static constexpr double kMaxStat = 100.0;
    static constexpr const char* kTypeNames[kShotTypeCount] = {
        "TiritoEstandar", "TiritoAcuracy", "TiritoBounce", "TiritoSpeed", "TiritoHeavy", "TiritoAlienIdle"};

    // The first call loads the file; if that fails the error is logged once and there are no types.
    static Tiritos* sharedTiritos();
    static ContentResult loadShared();

    Tiritos() = default;
    // Checks that "tiritos" lists six types of four numbers each.
    ContentResult load(const std::string& file = kFile);

    // Statistic 0 to 3 of the type; 0 outside the table.
    float getStats(int type, int stat) const;
    int count() const { return static_cast<int>(stats.size()); }

private:
    std::vector<std::array<float, kStatsPerType>> stats;
};

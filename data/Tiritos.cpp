/*
 * Loads the table of shot statistics once and shares it for the rest of the run. The shared
 * instance and the text of its load error live side by side: the first request creates and loads
 * the instance, and later ones reuse both. Loading checks the whole list before replacing the
 * table, so lookups see either a complete table or none.
 */
#include "data/Tiritos.h"

#include "data/LevelParser.h"
#include "engine/platform/PlistReader.h"

#include <cstdio>
#include <memory>

namespace {

// A static inside a function is created on first use, so callers do not depend on the
// initialization order of other globals.
std::unique_ptr<Tiritos>& sharedInstance() {
    static std::unique_ptr<Tiritos> instance;
    return instance;
}

std::string& sharedLoadError() {
    static std::string error;
    return error;
}

} // namespace

ContentResult Tiritos::loadShared() {
    std::unique_ptr<Tiritos>& instance = sharedInstance();
    if (!instance) {
        // The instance is stored before loading, so a failed load is not tried again; later calls
        // return the remembered error.
        instance = std::make_unique<Tiritos>();
        ContentResult result = instance->load();
        if (!result) {
            sharedLoadError() = result.error();
        }
    }
    return sharedLoadError().empty() ? ContentResult::success() : ContentResult::failure(sharedLoadError());
}

Tiritos* Tiritos::sharedTiritos() {
    if (!sharedInstance()) {
        ContentResult result = loadShared();
        if (!result) {
            std::fprintf(stderr, "orvanta: %s\n", result.error().c_str());
        }
    }
    // Not null even after a failed load: the table is then empty and every statistic reads as 0.
    return sharedInstance().get();
}

ContentResult Tiritos::load(const std::string& file) {
    engine::PlistResult read = engine::PlistReader::readFile(file);
    if (!read.ok()) {
        return ContentResult::failure(read.error);
    }
    const engine::Value& types = read.value["tiritos"];
    if (types.getType() != engine::Value::Type::Array) {
        return ContentResult::failure(file + ": missing key \"tiritos\" (a list per shot type)");
    }
    const engine::ValueVector& entries = types.asValueVector();
    if (entries.size() != static_cast<size_t>(kShotTypeCount)) {
        return ContentResult::failure(file + ": \"tiritos\" needs " + std::to_string(kShotTypeCount) +
                                      " shot types");
    }
    // Filled aside, so an error in a later entry leaves the current table as it was.
    std::vector<std::array<float, kStatsPerType>> readStats;
    for (size_t t = 0; t < entries.size(); ++t) {
        const std::string where = file + ": tiritos[" + std::to_string(t) + "]";
        if (entries[t].getType() != engine::Value::Type::Array ||
            entries[t].asValueVector().size() != static_cast<size_t>(kStatsPerType)) {
            return ContentResult::failure(where + ": needs a list of " + std::to_string(kStatsPerType) +
                                          " numbers");
        }
        std::array<float, kStatsPerType> typeStats{};
        for (size_t s = 0; s < typeStats.size(); ++s) {
            const engine::Value& number = entries[t].asValueVector()[s];
            double stat = 0.0;
            std::string error = LevelParser::readValue(number, "the statistic", 0.0, kMaxStat, stat);
            if (!error.empty()) {
                // The position is put before the reader's message, for example "tiritos.plist:
                // tiritos[2][1]" for the second number of the third type.
                return ContentResult::failure(where + "[" + std::to_string(s) + "]" + error);
            }
            typeStats[s] = static_cast<float>(stat);
        }
        readStats.push_back(typeStats);
    }
    stats = std::move(readStats);
    return ContentResult::success();
}

float Tiritos::getStats(int type, int stat) const {
    if (type < 0 || type >= count() || stat < 0 || stat >= kStatsPerType) {
        return 0.0f;
    }
    return stats[static_cast<size_t>(type)][static_cast<size_t>(stat)];
}

// "My galaxy": the levels a player built and proved, kept in the player's data folder as a galaxy file in
// the format of the shipped ones, each level with the player model's win rate beside its thresholds. The
// file is read through the same checks as the shipped galaxies; a damaged file is never written over, so
// nothing in it is lost to a save.
#pragma once

#include "data/ContentResult.h"
#include "data/LevelDefinition.h"
#include "data/LevelProof.h"

#include <string>
#include <vector>

class MyGalaxy {
public:
    static constexpr const char* kFileName = "mygalaxy.plist";
    // The key beside "stats" that keeps the model's share of trials won (the game's reader skips it).
    static constexpr const char* kWinRateKey = "winrate";
    // A galaxy holds as many levels as the shipped ones show on their pages.
    static constexpr size_t kMaxLevels = 18;

    struct Entry {
        LevelDefinition level;
        double winRate = 0.0;
    };

    // The galaxy file at `path`; by default the one in the player's data folder.
    explicit MyGalaxy(std::string path = defaultPath());
    static std::string defaultPath();

    // Reads the file; no file is an empty galaxy. On failure the levels stay empty and saving is refused
    // until the file is mended or removed by hand.
    ContentResult load();
    const std::vector<Entry>& levels() const { return m_levels; }

    // Adds `level` with the thresholds and win rate of `proof`, and writes the file (all of it, so that a
    // crash leaves the old file or the new). Refused, changing nothing, unless the proof is of this
    // very level and proves it, and while the galaxy is full or its file could not be read.
    ContentResult add(const LevelDefinition& level, const LevelProof& proof);
    ContentResult remove(size_t index);

private:
    ContentResult write(const std::vector<Entry>& levels);

    std::string m_path;
    std::vector<Entry> m_levels;
    std::string m_loadError;
};

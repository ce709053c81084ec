// The desktop's local leaderboards: the best score posted under each leaderboard id, kept in a small file
// in the data directory.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class ScoreTable {
public:
    static constexpr const char* kFileName = "scores.tsv";
    // Leaderboard ids are the game's own; anything longer or with control characters is refused.
    static constexpr size_t kMaxIdLength = 128;

    // Reads <directory>/scores.tsv when it exists; lines that are not "id<TAB>score" are skipped with one
    // message on stderr.
    explicit ScoreTable(std::string directory);

    // Keeps `score` when it beats the best under `id`, and saves the table. Returns false (and says why in
    // `error`) for a bad id or score, or when the file cannot be written; the table in memory then holds.
    bool post(const std::string& id, const std::string& score, std::string* error = nullptr);

    const std::map<std::string, std::int64_t>& entries() const { return m_best; }
    // The table as the "showScores" service prints it.
    std::string format() const;

    static bool isValidId(const std::string& id);

private:
    void load();
    bool save(std::string* error) const;

    std::string m_directory;
    std::map<std::string, std::int64_t> m_best;
};

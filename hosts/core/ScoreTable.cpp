/*
 * Keeps one best score per id in m_best and mirrors it to a tab-separated file. The constructor
 * loads the file; after that the map is what counts, and post() rewrites the whole file whenever
 * it changes an entry.
 */
#include "hosts/core/ScoreTable.h"

#include "engine/platform/AtomicFile.h"
#include "hosts/core/CommandLine.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace fs = std::filesystem;

ScoreTable::ScoreTable(std::string directory) : m_directory(std::move(directory)) {
    load();
}

bool ScoreTable::isValidId(const std::string& id) {
    if (id.empty() || id.size() > kMaxIdLength) {
        return false;
    }
    // A tab or line feed inside an id would split its row in the file, so control characters are
    // ruled out here for both loading and posting.
    for (unsigned char c : id) {
        if (c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

void ScoreTable::load() {
    fs::path path = fs::path(m_directory) / kFileName;
    std::ifstream in(path);
    if (!in) {
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        auto tab = line.find('\t');
        std::int64_t score = 0;
        std::string id = line.substr(0, tab);
        // The missing tab is tested first, so the text after it is only parsed when there is a
        // tab.
        if (tab == std::string::npos || !isValidId(id) ||
            !CommandLine::parseInteger(line.substr(tab + 1), std::numeric_limits<std::int64_t>::min(),
                                       std::numeric_limits<std::int64_t>::max(), score)) {
            std::fprintf(stderr, "orvanta: %s line %d is not a score; skipped\n", path.c_str(), number);
            continue;
        }
        // emplace leaves an existing entry alone; if the file repeats an id, the higher score wins
        // whatever the order of the lines.
        auto [it, added] = m_best.emplace(id, score);
        if (!added && score > it->second) {
            it->second = score;
        }
    }
}

bool ScoreTable::post(const std::string& id, const std::string& score, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    if (!isValidId(id)) {
        return fail("not a leaderboard id");
    }
    std::int64_t value = 0;
    // A posted score must fit an int, though the table and its file hold 64-bit values.
    if (!CommandLine::parseInteger(score, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                   value)) {
        return fail("'" + score + "' is not a whole-number score");
    }
    auto [it, added] = m_best.emplace(id, value);
    if (!added) {
        // A tie or a lower score is a success that leaves the file untouched.
        if (value <= it->second) {
            return true;
        }
        it->second = value;
    }
    return save(error);
}

bool ScoreTable::save(std::string* error) const {
    std::error_code ec;
    fs::create_directories(m_directory, ec);
    std::ostringstream text;
    for (const auto& [id, score] : m_best) {
        text << id << '\t' << score << '\n';
    }
    return engine::AtomicFile::write((fs::path(m_directory) / kFileName).string(), text.str(), error);
}

std::string ScoreTable::format() const {
    std::string text = "Local leaderboards\n";
    if (m_best.empty()) {
        return text + "  (no scores yet)\n";
    }
    for (const auto& [id, score] : m_best) {
        text += "  " + id + "  " + std::to_string(score) + "\n";
    }
    return text;
}

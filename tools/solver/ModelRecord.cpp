/*
 * Keeps the player model's measurements as tab-separated text, one row per level and difficulty,
 * and judges from a row whether a level's mechanic matters. format() and parse() are two halves of
 * one layout: a new field needs the same place in both, in kHeader and in kFields. read() and
 * write() add the file handling around them, and merge() and find() work on rows already in
 * memory.
 */
#include "ModelRecord.h"

#include "engine/platform/AtomicFile.h"
#include "gameplay/WinningShots.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Each line starts with '#', which is how parse() knows to skip it.
constexpr const char* kHeader =
    "# What the player model measured, written by orvanta-solve --model (make fairness).\n"
    "# galaxy level difficulty mechanic trials wins ring-losses hole-losses window-degrees window-drag-% "
    "wins-pressing-at-once idea-wins best-line-changed win-scores\n";
constexpr size_t kFields = 14;

// Accepts a number only when it is the whole text, so "12x" fails. The empty check is needed
// because strtol stops at the terminator there too. The bounds make the narrowing to int exact and
// also refuse the limits strtol returns on overflow.
bool toInt(const std::string& text, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < -1000000000L || parsed > 1000000000L) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// `value` is written even on failure, so callers must look at the result first. The finite check
// refuses "inf", "nan" and overflow.
bool toFloat(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

} // namespace

bool ModelRow::ideaMatters() const {
    if (!ideaCheckable()) {
        return false;
    }
    // ideaWins is taken over the same number of trials as the wins: 30 of 200 gives 15 %. No
    // trials counts as 0 and avoids the division.
    const float without = trials > 0 ? 100.0f * static_cast<float>(ideaWins) / trials : 0.0f;
    // A change in either direction counts, and only a bestLineChanged of exactly 1 does.
    return std::fabs(without - winRate()) >= ModelRecord::kIdeaPoints || bestLineChanged == 1;
}

std::string ModelRecord::format(const std::vector<ModelRow>& rows) {
    std::string out = kHeader;
    char line[256];
    for (const ModelRow& r : rows) {
        // Only the thirteen fixed fields share the buffer; the scores are appended outside it
        // because their number grows with the wins. The window is rounded here, so an angle of
        // 2.34 reads back as 2.3.
        std::snprintf(line, sizeof line, "%d\t%d\t%d\t%s\t%d\t%d\t%d\t%d\t%.1f\t%.0f\t%d\t%d\t%d\t", r.galaxy,
                      r.level, r.difficulty, r.mechanic.c_str(), r.trials, r.wins, r.ringLosses, r.holeLosses,
                      r.windowAngle, r.windowDrag, r.atOnceWins, r.ideaWins, r.bestLineChanged);
        out += line;
        for (size_t i = 0; i < r.winScores.size(); ++i) {
            out += (i ? "," : "") + std::to_string(r.winScores[i]);
        }
        // The dash keeps the last field from being empty: getline yields nothing after a trailing
        // tab, and parse() would count 13 fields instead of 14.
        out += r.winScores.empty() ? "-\n" : "\n";
    }
    return out;
}

// Stops at the first bad row, leaving in `rows` those read before it.
bool ModelRecord::parse(const std::string& text, std::vector<ModelRow>& rows, std::string& error) {
    rows.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Comments and blank lines count as well, so the number in an error matches the file.
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> f;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t')) {
            f.push_back(field);
        }
        ModelRow r;
        bool ok = f.size() == kFields && toInt(f[0], r.galaxy) && toInt(f[1], r.level) &&
                  toInt(f[2], r.difficulty) && !f[3].empty() && toInt(f[4], r.trials) &&
                  toInt(f[5], r.wins) && toInt(f[6], r.ringLosses) && toInt(f[7], r.holeLosses) &&
                  toFloat(f[8], r.windowAngle) && toFloat(f[9], r.windowDrag) && toInt(f[10], r.atOnceWins) &&
                  toInt(f[11], r.ideaWins) && toInt(f[12], r.bestLineChanged);
        // f[3] may not exist when the field count was wrong, hence the test.
        r.mechanic = ok ? f[3] : "";
        if (ok && f[13] != "-") {
            std::istringstream scores(f[13]);
            std::string score;
            while (ok && std::getline(scores, score, ',')) {
                int value = 0;
                ok = toInt(score, value);
                r.winScores.push_back(value);
            }
        }
        // The score list must agree with the win count: 3 wins with "500,700" is refused, 0 wins
        // with "-" passes.
        ok = ok && r.galaxy >= 0 && r.level >= 0 && r.difficulty >= 0 && r.difficulty <= 2 && r.trials >= 0 &&
             r.wins >= 0 && r.wins <= r.trials && static_cast<int>(r.winScores.size()) == r.wins;
        if (!ok) {
            error = "line " + std::to_string(number) + ": not a row of the player model's record";
            return false;
        }
        rows.push_back(r);
    }
    return true;
}

bool ModelRecord::read(const std::string& path, std::vector<ModelRow>& rows, std::string& error) {
    std::ifstream in(path);
    // A file that cannot be opened counts as an empty record, so a first run needs no file.
    if (!in) {
        rows.clear();
        return true;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!parse(text.str(), rows, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool ModelRecord::write(const std::string& path, const std::vector<ModelRow>& rows, std::string& error) {
    return engine::AtomicFile::write(path, format(rows), &error);
}

void ModelRecord::merge(std::vector<ModelRow>& into, const std::vector<ModelRow>& measured) {
    WinningShots::mergeByLevel(into, measured);
}

// The pointer leads into `rows` and holds only until that vector changes; null when no row
// matches.
const ModelRow* ModelRecord::find(const std::vector<ModelRow>& rows, int g, int l, int d) {
    for (const ModelRow& r : rows) {
        if (r.galaxy == g && r.level == l && r.difficulty == d) {
            return &r;
        }
    }
    return nullptr;
}

/*
 * Turns solver results into a tab-separated text record and back, and works out the star
 * thresholds that a level's wins support. Reading runs from read into parse, which cuts lines into
 * fields and attaches win lines to the level entry read last; writing runs from format into an
 * atomic file write. Both directions share one column layout and one shot notation, so a change on
 * one side needs the same change on the other. Separately, summarise condenses the wins of one
 * entry in memory, and merge folds newly solved levels into an existing list.
 */
#include "gameplay/WinningShots.h"

#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kHeader =
    "# Winning shot lists of the levels, written by orvanta-solve (make solve); the replay tests play each "
    "one.\n"
    "# level  galaxy level difficulty allowance winnable fewest lowest best umbral1 umbral2 umbral3\n"
    "# win    galaxy level difficulty role score shot... (a shot is angle/power/frames held)\n";

// Empty fields between tabs are kept, but nothing is added after a final tab: "a", tab, tab, "b"
// gives three fields, while "a", tab gives one.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) {
        fields.push_back(field);
    }
    return fields;
}

// The whole text has to be a number: strtol stops at the first character it cannot use, so "12x"
// leaves end on the x and fails. Empty text leaves end on the terminator and needs its own test.
// On failure value is left as it was.
bool toInt(const std::string& text, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

int WinningShots::difficultyFromName(const std::string& name) {
    for (int d = 0; d < 3; ++d) {
        if (name == kDifficultyNames[d]) {
            return d;
        }
    }
    return -1;
}

// Rounds the angle to one decimal and the power to two, so 90.64 is stored as 90.6 and a finer
// shot does not come back from parseShot unchanged.
std::string WinningShots::formatShot(const PlayFieldDriver::Shot& shot) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f/%.2f/%d", shot.angle, shot.power, shot.frames);
    return text;
}

bool WinningShots::parseShot(const std::string& text, PlayFieldDriver::Shot& shot) {
    float angle = 0.0f;
    float power = 0.0f;
    int frames = 0;
    char rest = '\0';
    // The closing %c catches leftovers: "90.6/0.55/1" converts three items and passes, while
    // "90.6/0.55/1x" converts four and is refused.
    if (std::sscanf(text.c_str(), "%f/%f/%d%c", &angle, &power, &frames, &rest) != 3 || power < 0.0f ||
        power > 1.0f || frames < 1) {
        return false;
    }
    shot = {angle, power, frames};
    return true;
}

// The list is emptied first and filled line by line, so after a failure it still holds whatever
// was read before the bad line.
bool WinningShots::parse(const std::string& text, std::vector<SolvedLevel>& levels, std::string& error) {
    levels.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Captures number by reference, so the message carries the current line; blank and comment
    // lines are counted too.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> f = splitTabs(line);
        if (f.size() < 4) {
            return fail("too few fields");
        }
        // Both line kinds begin with the same place fields, so one key serves as the start of a
        // new level entry or as the check on a win line.
        SolvedLevel key;
        key.difficulty = difficultyFromName(f[3]);
        if (!toInt(f[1], key.galaxy) || !toInt(f[2], key.level) || key.difficulty < 0) {
            return fail("bad galaxy, level or difficulty");
        }
        if (f[0] == "level") {
            SolvedLevel level = key;
            int winnable = 0;
            // The size test comes first because the later terms index up to field 11.
            if (f.size() != 12 || !toInt(f[4], level.allowance) || !toInt(f[5], winnable) ||
                !toInt(f[6], level.fewest) || !toInt(f[7], level.lowest) || !toInt(f[8], level.best) ||
                !toInt(f[9], level.umbral1) || !toInt(f[10], level.umbral2) || !toInt(f[11], level.umbral3)) {
                return fail("a level line has twelve fields of numbers");
            }
            level.winnable = winnable != 0;
            levels.push_back(level);
        } else if (f[0] == "win") {
            // Only the last entry is compared, so a win placed after another level's line is
            // refused even if its own level appeared earlier.
            if (levels.empty() || !levels.back().sameLevel(key)) {
                return fail("a win line follows the level line of its level");
            }
            SolvedLevel::Win win;
            if (f.size() < 7 || !toInt(f[5], win.score)) {
                return fail("a win line has a role, a score and at least one shot");
            }
            win.role = f[4];
            for (size_t i = 6; i < f.size(); ++i) {
                PlayFieldDriver::Shot shot;
                if (!parseShot(f[i], shot)) {
                    return fail("bad shot \"" + f[i] + "\"");
                }
                win.shots.push_back(shot);
            }
            levels.back().wins.push_back(win);
        } else {
            return fail("unknown line kind \"" + f[0] + "\"");
        }
    }
    return true;
}

bool WinningShots::read(const std::string& path, std::vector<SolvedLevel>& levels, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!parse(text.str(), levels, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::string WinningShots::format(const std::vector<SolvedLevel>& levels) {
    std::string out = kHeader;
    for (const SolvedLevel& level : levels) {
        // The clamp keeps the index inside the three-name table whatever the entry holds.
        std::string place = std::to_string(level.galaxy) + "\t" + std::to_string(level.level) + "\t" +
                            kDifficultyNames[std::clamp(level.difficulty, 0, 2)];
        out +=
            "level\t" + place + "\t" + std::to_string(level.allowance) + "\t" + (level.winnable ? "1" : "0");
        // This order has to match fields 6 to 11 as parse reads them.
        for (int value :
             {level.fewest, level.lowest, level.best, level.umbral1, level.umbral2, level.umbral3}) {
            out += "\t" + std::to_string(value);
        }
        out += "\n";
        for (const SolvedLevel::Win& win : level.wins) {
            out += "win\t" + place + "\t" + win.role + "\t" + std::to_string(win.score);
            for (const PlayFieldDriver::Shot& shot : win.shots) {
                out += "\t" + formatShot(shot);
            }
            out += "\n";
        }
    }
    return out;
}

bool WinningShots::write(const std::string& path, const std::vector<SolvedLevel>& levels,
                         std::string& error) {
    // Whole or not at all, so an interrupted run never leaves half a record.
    return engine::AtomicFile::write(path, format(levels), &error);
}

// A level solved again replaces its old entry whole, wins included; the two win lists are not
// combined.
void WinningShots::merge(std::vector<SolvedLevel>& into, const std::vector<SolvedLevel>& solved) {
    mergeByLevel(into, solved);
}

void SolvedLevel::summarise() {
    winnable = !wins.empty();
    fewest = lowest = best = 0;
    umbral1 = umbral2 = umbral3 = 0;
    if (!winnable) {
        return;
    }
    const float factor = difficulty == 1 ? 2.0f : difficulty == 2 ? 3.0f : 1.0f;
    // The division drops the fraction: a hard score of 1000 counts as 333.
    auto base = [factor](int score) { return static_cast<int>(score / factor); };
    // Old roles go first, or a second call would append to them. A level with a single win ends up
    // with "lowest+best+fewest".
    for (Win& win : wins) {
        win.role.clear();
    }
    auto mark = [](Win& win, const char* role) {
        win.role += win.role.empty() ? role : std::string("+") + role;
    };

    auto byScore = [](const Win& a, const Win& b) { return a.score < b.score; };
    // These pointers reach into wins, so the vector must not be resized or reordered until the
    // roles are marked.
    Win* lowestWin = &*std::min_element(wins.begin(), wins.end(), byScore);
    Win* bestWin = &*std::max_element(wins.begin(), wins.end(), byScore);
    // Among wins with equally few shots the higher score comes first.
    Win* fewestWin = &*std::min_element(wins.begin(), wins.end(), [](const Win& a, const Win& b) {
        return a.shots.size() != b.shots.size() ? a.shots.size() < b.shots.size() : a.score > b.score;
    });
    lowest = lowestWin->score;
    best = bestWin->score;
    fewest = static_cast<int>(fewestWin->shots.size());

    std::vector<int> scores;
    for (const Win& win : wins) {
        scores.push_back(base(win.score));
    }
    std::sort(scores.begin(), scores.end());
    scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
    Win* middleWin = nullptr;
    if (scores.size() >= 3) {
        // For base scores 100, 480 and 730, the round 50 above 480 is 500 and nine tenths of 730
        // rounds down to 650, so umbral3 is 650. The middle is then 375, and the 480 win sets
        // umbral2.
        const int top = scores.back();
        const int nextBelowTop = scores[scores.size() - 2];
        umbral1 = scores.front();
        // Near the best: within a tenth of it, on a round 50, but above every other win.
        umbral3 = std::min(top, std::max((nextBelowTop / 50 + 1) * 50, (top * 9 / 10) / 50 * 50));
        // The two-star band starts at the win nearest the middle of the other two bands.
        const int middle = (umbral1 + umbral3) / 2;
        for (Win& win : wins) {
            int score = base(win.score);
            if (score <= umbral1 || score >= umbral3) {
                continue;
            }
            if (!middleWin || std::abs(score - middle) < std::abs(base(middleWin->score) - middle)) {
                middleWin = &win;
            }
        }
        // middleWin is set by now: umbral3 lies above the second-highest score, so with three
        // distinct scores at least one falls strictly between the outer thresholds.
        umbral2 = base(middleWin->score);
    }

    mark(*lowestWin, "lowest");
    if (middleWin) {
        mark(*middleWin, "middle");
    }
    mark(*bestWin, "best");
    mark(*fewestWin, "fewest");
    std::vector<Win> kept;
    for (Win& win : wins) {
        if (!win.role.empty()) {
            kept.push_back(win);
        }
    }
    std::sort(kept.begin(), kept.end(), byScore);
    wins = kept;
}

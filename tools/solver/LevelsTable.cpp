/*
 * Renders the record of solved levels as markdown and writes it to a file. The first part walks
 * the catalogue, so a level without a record entry still gets a row, while the second walks the
 * record and lists just the entries above easy. Both build their rows from the same small helpers,
 * which must keep the number of cells in step with the table headers.
 */
#include "LevelsTable.h"

#include "data/Level.h"

#include <fstream>

namespace {

// Gives an empty cell when the level is out of range or its idea is not a string. The galaxy is
// not checked here, so callers pass one from the catalogue.
std::string idea(int g, int l) {
    const engine::ValueVector& levels = Level::sharedLevel()->getLevels(g);
    if (l < 0 || l >= static_cast<int>(levels.size())) {
        return "";
    }
    const engine::Value& text = levels[l]["idea"];
    return text.getType() == engine::Value::Type::String ? text.asString() : "";
}

// Labels count from 1 while the indices count from 0: galaxy 0, level 3 becomes "1-04".
std::string name(int g, int l) {
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d", g + 1, l + 1);
    return text;
}

// The result points into the record, so it holds only while that vector is left unchanged.
const SolvedLevel* find(const std::vector<SolvedLevel>& record, int g, int l, int d) {
    for (const SolvedLevel& level : record) {
        if (level.galaxy == g && level.level == l && level.difficulty == d) {
            return &level;
        }
    }
    return nullptr;
}

// Fills the four cells from won to best and closes the last one, so each branch must yield four
// bars. A win in 2 shots scoring 300 to 450 gives "yes | 2 | 300 | 450 |". A null entry reads as
// not solved, which differs from a search that found no win.
std::string solvedCells(const SolvedLevel* solved) {
    if (!solved) {
        return "not solved | | | |";
    }
    if (!solved->winnable) {
        return "**no** | | | |";
    }
    return "yes | " + std::to_string(solved->fewest) + " | " + std::to_string(solved->lowest) + " | " +
           std::to_string(solved->best) + " |";
}

} // namespace

std::string LevelsTable::markdown(const std::vector<SolvedLevel>& record) {
    Level* catalogue = Level::sharedLevel();
    std::string out =
        "# The levels\n\n"
        "Written by `make solve` (tools/solver, `orvanta-solve`) from `tests/gameplay/winning-shots.tsv`; do "
        "not "
        "edit by hand. The solver plays each level headless through the touch path. *Won* says whether it "
        "found a "
        "win within the level's launch allowance, *fewest* the fewest shots of the wins it found, *lowest* "
        "and "
        "*best* their final scores (marbles plus the launch bonus). The thresholds are the level's base "
        "scores "
        "(easy; normal doubles and hard triples them) for one, two and three stars: one star at the lowest "
        "win "
        "found, three near the best, two from a win between, so every level gives all three in the solver's "
        "wins. The replay tests play every winning list kept in the record.\n";
    for (int g = 0; g < catalogue->galaxyCount(); ++g) {
        out += "\n## Galaxy " + std::to_string(g + 1) + "\n\n";
        out += "| level | idea | allowance | won (easy) | fewest | lowest | best | thresholds 1/2/3 |\n";
        out += "|---|---|---|---|---|---|---|---|\n";
        for (int l = 0; l < catalogue->count(g); ++l) {
            const LevelDefinition& level = catalogue->getDefinition(g, l);
            const SolvedLevel* easy = find(record, g, l, 0);
            // The proposed thresholds are the ones the galaxy files are given (make solve sets them).
            int u1 = level.umbral1, u2 = level.umbral2, u3 = level.umbral3;
            // A first threshold of 0 or less means no proposal, so the level's own values stay.
            if (easy && easy->umbral1 > 0) {
                u1 = easy->umbral1, u2 = easy->umbral2, u3 = easy->umbral3;
            }
            out += "| " + name(g, l) + " | " + idea(g, l) + " | " + std::to_string(level.shoots) + " | " +
                   solvedCells(easy) + " " + std::to_string(u1) + " / " + std::to_string(u2) + " / " +
                   std::to_string(u3) + " |\n";
        }
    }
    out +=
        "\n## Normal and hard\n\nWhere the arrow sways, a shot is also its release frame. Scores include the "
        "difficulty's factor.\n\n";
    out += "| level | difficulty | won | fewest | lowest | best |\n|---|---|---|---|---|---|\n";
    for (const SolvedLevel& solved : record) {
        if (solved.difficulty > 0) {
            out += "| " + name(solved.galaxy, solved.level) + " | " +
                   WinningShots::kDifficultyNames[solved.difficulty] + " | " + solvedCells(&solved) + "\n";
        }
    }
    return out;
}

bool LevelsTable::write(const std::string& path, const std::vector<SolvedLevel>& record, std::string& error) {
    std::ofstream out(path, std::ios::trunc);
    out << markdown(record);
    // A failed open leaves the stream in a failed state, so this one check covers opening, writing
    // and flushing.
    if (!out.flush()) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

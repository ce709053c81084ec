/*
 * Builds a Markdown page about the levels and writes it to disk. The easy tables walk the
 * catalogue galaxy by galaxy and look up each level's solver result, while the closing table for
 * normal and hard walks the solver's record itself. Player model rows are optional: without them
 * their explanation and columns are left out. Rows are glued together from helpers that return
 * ready-made cells, so header strings and helpers have to change together. Galaxies and levels
 * count from 0 in the data and from 1 on the page.
 */
#include "LevelsTable.h"

#include "FairnessReport.h"

#include "data/Level.h"
#include "engine/platform/AtomicFile.h"

namespace {

// Read from the catalogue's raw values, not from LevelDefinition. An index out of range or a value
// that is not a string gives an empty cell, so the row keeps its columns.
std::string idea(int g, int l) {
    const engine::ValueVector& levels = Level::sharedLevel()->getLevels(g);
    if (l < 0 || l >= static_cast<int>(levels.size())) {
        return "";
    }
    const engine::Value& text = levels[l]["idea"];
    return text.getType() == engine::Value::Type::String ? text.asString() : "";
}

// Turns the indices into the printed label: galaxy 0, level 4 becomes "1-05".
std::string name(int g, int l) {
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d", g + 1, l + 1);
    return text;
}

// Returns the first match, as a pointer into `record`, so it holds only while that vector is left
// unchanged. Null means the record has no entry for this level at this difficulty.
const SolvedLevel* find(const std::vector<SolvedLevel>& record, int g, int l, int d) {
    for (const SolvedLevel& level : record) {
        if (level.galaxy == g && level.level == l && level.difficulty == d) {
            return &level;
        }
    }
    return nullptr;
}

// Gives four cells, each closed by its bar, and no opening bar, which the caller has written
// already. Every return must keep four bars, or the cells after it shift sideways.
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

// The first cell joins the three difficulties, with a dash where the model has no row: "67 % / 40
// % / -". The remaining figures come from the easy row alone.
std::string modelCells(const std::vector<ModelRow>& model, int g, int l) {
    std::string out;
    for (int d = 0; d < 3; ++d) {
        const ModelRow* row = ModelRecord::find(model, g, l, d);
        char text[16] = "-";
        if (row) {
            std::snprintf(text, sizeof text, "%.0f %%", row->winRate());
        }
        out += std::string(d ? " / " : "") + text;
    }
    const ModelRow* easy = ModelRecord::find(model, g, l, 0);
    char text[160] = " | | | |";
    if (easy) {
        std::array<int, 4> stars = FairnessReport::stars(*easy);
        // ideaCheckable() has to be asked first: ideaMatters() is also false for an idea that
        // cannot be checked, which would then print as a miss.
        std::snprintf(text, sizeof text, " | %.1f deg, %.0f %% | %d/%d/%d/%d | %.0f %% | %s |",
                      easy->windowAngle, easy->windowDrag, stars[0], stars[1], stars[2], stars[3],
                      easy->ringRate(),
                      !easy->ideaCheckable() ? "not checkable"
                      : easy->ideaMatters()  ? "holds"
                                             : "**misses**");
    }
    return out + text;
}

} // namespace

std::string LevelsTable::markdown(const std::vector<SolvedLevel>& record,
                                  const std::vector<ModelRow>& model) {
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
    if (!model.empty()) {
        // The figures in this text are typed in, not taken from constants such as
        // ModelRecord::kIdeaPoints, so changing a rule means changing the wording too.
        out +=
            "\nThe player model's columns are written by `make fairness` from `docs/player-model.tsv`: the "
            "model plays each level as a person would (one shot deep, the aim off by up to 3 degrees, the "
            "drag "
            "up to 10 % off, the press 0.3-1.5 s late and, where the arrow sways, the release 0-3 frames "
            "late). "
            "*Model wins* is its win rate within the allowance at easy / normal / hard, *window* the aim and "
            "drag range of the shortest win's first shot that still wins, *stars* how many of its wins at "
            "easy "
            "earn 0/1/2/3 stars, *ring* the trials lost to a ball at rest in a ring, *idea* whether taking "
            "the "
            "level's mechanic out changes its win rate by 10 points or the best line's result.\n";
    }
    // Driven by the catalogue, so a level the solver has no entry for still gets its row, marked
    // "not solved".
    for (int g = 0; g < catalogue->galaxyCount(); ++g) {
        out += "\n## Galaxy " + std::to_string(g + 1) + "\n\n";
        if (model.empty()) {
            out += "| level | idea | allowance | won (easy) | fewest | lowest | best | thresholds 1/2/3 |\n";
            out += "|---|---|---|---|---|---|---|---|\n";
        } else {
            // Eight columns as in the short table, then the five that modelCells() fills.
            out +=
                "| level | idea | allowance | won (easy) | fewest | lowest | best | thresholds 1/2/3 | model "
                "wins e/n/h | window | stars | ring | idea check |\n";
            out += "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
        }
        for (int l = 0; l < catalogue->count(g); ++l) {
            const LevelDefinition& level = catalogue->getDefinition(g, l);
            const SolvedLevel* easy = find(record, g, l, 0);
            // The proposed thresholds are the ones the galaxy files are given (make solve sets them).
            int u1 = level.umbral1, u2 = level.umbral2, u3 = level.umbral3;
            // With the model's figures, the thresholds are cut from its wins and already in the catalogue.
            if (model.empty() && easy && easy->umbral1 > 0) {
                // All three are replaced together, so a row never mixes solver and catalogue
                // values. A first threshold of 0 or less leaves the catalogue's in place.
                u1 = easy->umbral1, u2 = easy->umbral2, u3 = easy->umbral3;
            }
            // solvedCells() ends with a bar, so the thresholds follow directly: "yes | 2 | 300 |
            // 900 | 100 / 200 / 300 |". The bar after them also opens the model's first cell.
            out += "| " + name(g, l) + " | " + idea(g, l) + " | " + std::to_string(level.shoots) + " | " +
                   solvedCells(easy) + " " + std::to_string(u1) + " / " + std::to_string(u2) + " / " +
                   std::to_string(u3) + " |" + (model.empty() ? "" : " " + modelCells(model, g, l)) + "\n";
        }
    }
    out +=
        "\n## Normal and hard\n\nWhere the arrow sways, a shot is also its release frame. Scores include the "
        "difficulty's factor.\n\n";
    out += "| level | difficulty | won | fewest | lowest | best |\n|---|---|---|---|---|---|\n";
    // Rows come in the record's own order, and a level without an entry at these difficulties has
    // none here.
    for (const SolvedLevel& solved : record) {
        if (solved.difficulty > 0) {
            out += "| " + name(solved.galaxy, solved.level) + " | " +
                   WinningShots::kDifficultyNames[solved.difficulty] + " | " + solvedCells(&solved) + "\n";
        }
    }
    return out;
}

// The whole page is built in memory before the file is touched. The result and the error text are
// those of AtomicFile.
bool LevelsTable::write(const std::string& path, const std::vector<SolvedLevel>& record, std::string& error,
                        const std::vector<ModelRow>& model) {
    return engine::AtomicFile::write(path, markdown(record, model), &error);
}

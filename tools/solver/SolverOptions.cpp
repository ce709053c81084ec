/*
 * Turns the command line into a filled SolverOptions and holds the help text. parse() walks the
 * arguments once, looking each up among the plain flags, then among the options that keep a path,
 * then in a chain of options whose values are checked. After the loop it tests the one rule that
 * spans several options. It stops at the first fault with error set, and by then the earlier
 * options have been stored.
 */
#include "SolverOptions.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <utility>

namespace {

// The whole text has to be a decimal number: "12" passes, "12x" and an empty text do not, and
// value is then left as it was. A minus sign is accepted, so callers check the range themselves.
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

// The defaults quoted here are typed by hand, so they change together with the member values in
// SolverOptions. A new option needs a line here as well as a place in parse().
const char* SolverOptions::usage() {
    return "usage: orvanta-solve [--levels G:L,...] [--difficulty D] [--jobs N] [--budget SECONDS] [--out "
           "FILE]\n"
           "                     [--doc FILE] [--thresholds DIR] [--assets DIR] [--beam N] [--verbose]\n"
           "                     [--rewrite] [--fork] [--model [--trials N] [--seed N] [--shots FILE]]\n"
           "Plays levels headless through the touch path and proves them winnable within their allowance.\n"
           "  --levels G:L,...   galaxy and level, counted from 0 (default: every level)\n"
           "  --difficulty D     easy, normal, hard or all, or a comma list of them (default: easy)\n"
           "  --jobs N           levels solved at once, each in a process of its own (default: 1)\n"
           "  --budget SECONDS   time a level may take before its search stops (default: 600)\n"
           "  --beam N           positions kept at each depth of the search (default: 2)\n"
           "  --assets DIR       the built asset folder holding ipad/ and Common/ (default: build/assets)\n"
           "  --out FILE         merge the results into this record of winning shots\n"
           "  --doc FILE         rewrite this markdown table of the levels from the record\n"
           "  --thresholds DIR   set the star thresholds of the galaxy files in DIR to the proposed ones\n"
           "  --prove FILE       prove the level of this one-level galaxy file (a level built in the "
           "editor)\n"
           "                     and, when it is won, play it with the model (--trials) for its win rate\n"
           "                     and thresholds; its verdict is the last line printed\n"
           "  --verbose          a progress line per depth of each search\n"
           "  --fork             try each candidate shot in a forked copy of the process (slower; the same\n"
           "                     results)\n"
           "  --model            play the levels with the player model instead (a person's choice and "
           "error);\n"
           "                     --out is then its record, --thresholds are cut from its wins\n"
           "  --trials N         the model's trials per level and difficulty (default: 60)\n"
           "  --full-return      the model waits for the ball to be back after each candidate it tries\n"
           "                     (slower; for comparison)\n"
           "  --seed N           the seed of the model's dice (default: 1)\n"
           "  --shots FILE       the winning shot lists the model's window and idea check play\n"
           "                     (default: tests/gameplay/winning-shots.tsv)\n"
           "  --model-record F   the model's record whose columns a search keeps in --doc\n"
           "                     (default: docs/player-model.tsv; none when missing)\n"
           "  --rewrite          solve nothing; rewrite the thresholds and the table from the record "
           "(--out)\n";
}

// Repeating an option replaces its value, except that --levels adds to the list. --help only sets
// its flag; the remaining arguments are still parsed and can still fail.
bool SolverOptions::parse(int argc, char** argv, std::string& error) {
    // Each name points at the member it sets, so a new switch needs only an entry here. Both -h
    // and --help lead to the same one.
    const std::pair<const char*, bool*> flags[] = {{"-h", &help},           {"--help", &help},
                                                   {"--verbose", &verbose}, {"--rewrite", &rewriteOnly},
                                                   {"--fork", &fork},       {"--full-return", &fullReturn},
                                                   {"--model", &model}};
    // Options whose value is kept as given: files and folders.
    const std::pair<const char*, std::string*> paths[] = {{"--model-record", &modelRecord},
                                                          {"--shots", &shots},
                                                          {"--assets", &assets},
                                                          {"--out", &out},
                                                          {"--prove", &prove},
                                                          {"--doc", &doc},
                                                          {"--thresholds", &thresholdsDir}};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i past the value, so the loop does not read it as an option. The next argument is
        // taken as it stands, even one that starts with dashes.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        auto flag =
            std::find_if(std::begin(flags), std::end(flags), [&](const auto& f) { return arg == f.first; });
        auto path =
            std::find_if(std::begin(paths), std::end(paths), [&](const auto& p) { return arg == p.first; });
        std::string text;
        if (flag != std::end(flags)) {
            *flag->second = true;
        } else if (path != std::end(paths)) {
            if (!value(*path->second)) {
                return false;
            }
        } else if (arg == "--trials") {
            // The tests run left to right, so toInt() sees text only once a value was there. All
            // failures share this one message, which replaces the one from value().
            if (!value(text) || !toInt(text, trials) || trials < 1 || trials > 100000) {
                error = "--trials takes a whole number from 1 to 100000";
                return false;
            }
        } else if (arg == "--seed") {
            char* end = nullptr;
            if (!value(text)) {
                return false;
            }
            // strtoull accepts a minus sign and wraps the number round, so "-1" would become a
            // huge seed; the test of the first character refuses it.
            seed = std::strtoull(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || text[0] == '-') {
                error = "--seed takes a whole number of 0 or more";
                return false;
            }
        } else if (arg == "--levels") {
            if (!value(text)) {
                return false;
            }
            std::istringstream in(text);
            std::string item;
            while (std::getline(in, item, ',')) {
                size_t colon = item.find(':');
                int g = 0;
                int l = 0;
                // The split is at the first colon: "0:3" gives 0 and 3, "0:" fails on its empty
                // second half and "1:2:3" on "2:3". Whether the catalogue has such a level is not
                // checked here.
                if (colon == std::string::npos || !toInt(item.substr(0, colon), g) ||
                    !toInt(item.substr(colon + 1), l) || g < 0 || l < 0) {
                    error = "--levels takes galaxy:level pairs counted from 0, e.g. 0:3,1:0 (not \"" + item +
                            "\")";
                    return false;
                }
                levels.emplace_back(g, l);
            }
        } else if (arg == "--difficulty") {
            if (!value(text)) {
                return false;
            }
            // The default of easy has to go first, or "hard" would yield 0 and 2 rather than 2
            // alone.
            difficulties.clear();
            std::istringstream in(text == "all" ? std::string("easy,normal,hard") : text);
            std::string item;
            while (std::getline(in, item, ',')) {
                // Names and digits match exactly, so "Easy" or " hard" ends up as -1 and is
                // refused. The order given is kept, repeats included.
                int d = item == "easy" || item == "0"     ? 0
                        : item == "normal" || item == "1" ? 1
                        : item == "hard" || item == "2"   ? 2
                                                          : -1;
                if (d < 0) {
                    error = "--difficulty takes easy, normal, hard or all (not \"" + item + "\")";
                    return false;
                }
                difficulties.push_back(d);
            }
        } else if (arg == "--jobs" || arg == "--beam") {
            int n = 0;
            // The number stays in n until it has passed, so a refused value leaves jobs and beam
            // alone.
            if (!value(text) || !toInt(text, n) || n < 1 || n > 64) {
                error = arg + " takes a whole number from 1 to 64";
                return false;
            }
            (arg == "--jobs" ? jobs : beam) = n;
        } else if (arg == "--budget") {
            if (!value(text)) {
                return false;
            }
            char* end = nullptr;
            budgetSeconds = std::strtod(text.c_str(), &end);
            // Written as "not above 0" so that "nan", which strtod accepts and which is never
            // greater than anything, is refused too.
            if (text.empty() || *end != '\0' || !(budgetSeconds > 0.0)) {
                error = "--budget takes a number of seconds above 0";
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // The thresholds and the table are written from the record, so they need one.
    if (out.empty() && (!doc.empty() || !thresholdsDir.empty() || rewriteOnly)) {
        // Tested after the loop so that --out may come after the options that need it.
        error = "--doc, --thresholds and --rewrite need the record (--out FILE)";
        return false;
    }
    return true;
}

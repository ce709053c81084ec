/*
 * Rewrites star thresholds inside the galaxy files by editing their text, leaving what surrounds
 * the numbers as it was. apply() reads the file names from galaxias.plist, where their order gives
 * the galaxy number, and has setLevel() change each matching level in memory before a file is
 * written once. A failure returns -1, and galaxies already written stay written.
 */
#include "ThresholdWriter.h"

#include "engine/platform/AtomicFile.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

} // namespace

// A level is found by counting stats keys from the top: level 2 is the third. The edits go into a
// copy, so a missing threshold leaves text untouched.
bool ThresholdWriter::setLevel(std::string& text, int l, int umbral1, int umbral2, int umbral3) {
    const std::string statsKey = "<key>stats</key>";
    size_t at = 0;
    for (int i = 0; i <= l; ++i) {
        at = text.find(statsKey, i == 0 ? 0 : at + statsKey.size());
        if (at == std::string::npos) {
            return false;
        }
    }
    // The first closing tag ends the block, so a dictionary nested in stats before the thresholds
    // would cut it short.
    size_t end = text.find("</dict>", at);
    if (end == std::string::npos) {
        return false;
    }
    std::string stats = text.substr(at, end - at);
    const int values[] = {umbral1, umbral2, umbral3};
    for (int k = 0; k < 3; ++k) {
        std::regex key("<key>umbral" + std::to_string(k + 1) + "</key>\\s*<integer>(-?[0-9]+)</integer>");
        std::smatch found;
        if (!std::regex_search(stats, found, key)) {
            return false;
        }
        // Only the digits are replaced. Each key is searched for afresh, because 900 becoming 1200
        // shifts what follows.
        stats.replace(found.position(1), found.length(1), std::to_string(values[k]));
    }
    text.replace(at, end - at, stats);
    return true;
}

int ThresholdWriter::apply(const std::string& dir, const std::vector<SolvedLevel>& record,
                           std::string& error) {
    std::string catalogue;
    if (!readFile(dir + "/galaxias.plist", catalogue)) {
        error = dir + "/galaxias.plist: cannot be read";
        return -1;
    }
    std::vector<std::string> files;
    std::regex file("<key>file</key>\\s*<string>([^<]+)</string>");
    for (auto it = std::sregex_iterator(catalogue.begin(), catalogue.end(), file);
         it != std::sregex_iterator(); ++it) {
        files.push_back((*it)[1]);
    }
    int changed = 0;
    for (int g = 0; g < static_cast<int>(files.size()); ++g) {
        std::string path = dir + "/" + files[g];
        std::string text;
        if (!readFile(path, text)) {
            error = path + ": cannot be read";
            return -1;
        }
        std::string before = text;
        for (const SolvedLevel& level : record) {
            if (level.galaxy != g || level.difficulty != 0 || level.umbral1 <= 0) {
                continue;
            }
            if (!setLevel(text, level.level, level.umbral1, level.umbral2, level.umbral3)) {
                error = path + ": level " + std::to_string(level.level) + " has no thresholds to set";
                return -1;
            }
            // Counts the levels set, even those whose numbers were the same already.
            ++changed;
        }
        if (text != before && !engine::AtomicFile::write(path, text, &error)) {
            return -1;
        }
    }
    return changed;
}

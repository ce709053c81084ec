/*
 * Turns the player model's rows into text and into star thresholds. Everything about stars starts
 * from the win scores kept in each row: they are either counted against the catalogue's current
 * thresholds or used to search for a new three-star cut. The target check walks the catalogue
 * galaxy by galaxy and skips levels that have no row, so a partial record can still be checked.
 * The two tables only format and average. Nothing is kept between calls, but star counts follow
 * whatever thresholds the shared Level holds at that moment.
 */
#include "FairnessReport.h"

#include "data/Level.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>

namespace {

// Indices count from 0 and names from 1, so galaxy 0, level 4 reads "1-05".
std::string levelName(int g, int l) {
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d", g + 1, l + 1);
    return text;
}

// Indexed directly by a row's difficulty, so the order must stay easy 0, normal 1, hard 2.
const char* kDifficulty[3] = {"easy", "normal", "hard"};

// Rounds for display only. Targets are compared with the unrounded value, so a rate of 59.6 prints
// as "60 %" and still falls under a floor of 60.
std::string percent(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", value);
    return text;
}

// Gives 0 when there are no wins, which is why misses() also tests the win count before judging
// the band.
float threeStarShare(const ModelRow& row) {
    std::array<int, 4> s = FairnessReport::stars(row);
    return row.wins > 0 ? 100.0f * static_cast<float>(s[3]) / row.wins : 0.0f;
}

// The threshold a base value becomes at difficulty d, as the game computes it.
int scaled(int base, int d) {
    // The cast drops the fraction: with a factor of 1.5, a base of 667 gives 1000.5 and so a
    // threshold of 1000.
    return static_cast<int>(static_cast<float>(base) * Level::factor(d));
}

} // namespace

// Returns counts of wins, not percentages. The clamp keeps the index inside the four slots
// whatever the catalogue answers.
std::array<int, 4> FairnessReport::stars(const ModelRow& row) {
    std::array<int, 4> shares{};
    for (int score : row.winScores) {
        int n = Level::sharedLevel()->howManyScoreBullets(row.galaxy, row.level, row.difficulty, score);
        ++shares[std::clamp(n, 0, 3)];
    }
    return shares;
}

// Works in base values, the ones stored before the difficulty factor, so that a single set can
// serve all the measured difficulties. Each win score is divided back to a base, the lowest
// becomes the one-star threshold, and every distinct base is then tried as the three-star cut. On
// failure `found` stays false and `why` holds the reason.
FairnessReport::Thresholds FairnessReport::propose(const std::vector<ModelRow>& rows, int g, int l) {
    Thresholds t;
    std::vector<const ModelRow*> measured;
    for (int d = 0; d < 3; ++d) {
        // Difficulties without a win are left out, since a share of zero wins has no meaning.
        if (const ModelRow* row = ModelRecord::find(rows, g, l, d); row && row->wins > 0) {
            measured.push_back(row);
        }
    }
    if (measured.empty()) {
        t.why = "no win of the model";
        return t;
    }
    // One star for every win: the lowest base value any win reaches.
    int lowest = INT32_MAX;
    std::vector<int> tops;
    for (const ModelRow* row : measured) {
        for (int score : row->winScores) {
            // Rounded down so the scaled threshold does not pass the score: 1000 points at a
            // factor of 1.5 give 666, which scales to 999. The loop below steps down further if
            // float rounding still lands above the score.
            int base = static_cast<int>(std::floor(score / Level::factor(row->difficulty)));
            while (scaled(base, row->difficulty) > score) {
                --base;
            }
            lowest = std::min(lowest, base);
            // Rounded up, unlike the one-star base: the same 1000 points give 667 here. Cuts are
            // taken from the scores themselves because the shares change only around those values.
            tops.push_back(static_cast<int>(std::ceil(score / Level::factor(row->difficulty))));
        }
    }
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    // Three stars: the cut whose shares at every difficulty lie in the band, nearest its middle.
    const float middle = (kThreeStarsLow + kThreeStarsHigh) / 2.0f;
    float bestDistance = 1e9f;
    // The nearest miss, for the designers: its cut and shares.
    float nearestDistance = 1e9f;
    std::string nearest;
    for (int cut : tops) {
        // A cut at least 2 above the lowest leaves room for a two-star threshold strictly between
        // them.
        if (cut <= lowest + 1) {
            continue;
        }
        float distance = 0.0f;
        bool inBand = true;
        std::string shares;
        for (const ModelRow* row : measured) {
            int three =
                static_cast<int>(std::count_if(row->winScores.begin(), row->winScores.end(),
                                               [&](int s) { return s >= scaled(cut, row->difficulty); }));
            float share = 100.0f * static_cast<float>(three) / row->wins;
            inBand = inBand && share >= kThreeStarsLow && share <= kThreeStarsHigh;
            // The worst difficulty decides: shares of 20, 30 and 38 % lie 5, 5 and 13 points from
            // the middle of 25, so this cut scores 13.
            distance = std::max(distance, std::fabs(share - middle));
            shares += std::string(shares.empty() ? "" : ", ") + kDifficulty[row->difficulty] + " " +
                      percent(share) + " of " + std::to_string(row->wins);
        }
        // The strict comparison keeps the lower cut on a tie, as the cuts run upwards.
        if (inBand && distance < bestDistance) {
            bestDistance = distance;
            t.found = true;
            t.umbral3 = cut;
        }
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = "three stars from " + std::to_string(cut) + " give " + shares;
        }
    }
    if (!t.found) {
        // The nearest cut is empty when every candidate was too close to the lowest base, and the
        // bracketed part is then dropped.
        t.why = "no one three-star cut gives 10-40 % of the model's wins at every difficulty" +
                (nearest.empty() ? std::string() : " (nearest: " + nearest + ")");
        return t;
    }
    t.umbral1 = lowest;
    // Halfway, rounded down: 600 and 901 give 750.
    t.umbral2 = lowest + (t.umbral3 - lowest) / 2;
    return t;
}

// Collects the complaints in catalogue order: for each galaxy its levels by difficulty, then the
// trend of its easy win rates, and last the idea check over the whole record.
std::vector<std::string> FairnessReport::misses(const std::vector<ModelRow>& rows,
                                                const std::set<int>& galaxies) {
    std::vector<std::string> out;
    Level* catalogue = Level::sharedLevel();
    int ideasChecked = 0;
    int ideasHolding = 0;
    const bool everyGalaxy =
        galaxies.empty() || static_cast<int>(galaxies.size()) >= catalogue->galaxyCount();
    for (const ModelRow& row : rows) {
        // Counts rows of every galaxy, even ones outside the filter; the totals are used only when
        // everyGalaxy is true.
        if (row.difficulty == 0) {
            ++ideasChecked;
            ideasHolding += row.ideaMatters() ? 1 : 0;
        }
    }
    for (int g = 0; g < catalogue->galaxyCount(); ++g) {
        if (!galaxies.empty() && galaxies.count(g) == 0) {
            continue;
        }
        // The rate comes first in the pair so that sorting orders by win rate, with the lower
        // level first on a tie. The list itself stays in level order, which the slope and relief
        // sums below rely on.
        std::vector<std::pair<float, int>> easy;
        for (int l = 0; l < catalogue->count(g); ++l) {
            if (const ModelRow* row = ModelRecord::find(rows, g, l, 0)) {
                easy.emplace_back(row->winRate(), l);
            }
        }
        std::vector<std::pair<float, int>> hardest = easy;
        std::stable_sort(hardest.begin(), hardest.end());
        hardest.resize(std::min<size_t>(hardest.size(), kHardestCount));
        // A level must be gentle if it is one of the opening ones or comes right after one of the
        // galaxy's hardest: if index 7 is among the lowest win rates, index 8 needs 85 % instead
        // of 60 %.
        auto gentle = [&](int l) {
            if (l < kGentleStarts) {
                return true;
            }
            return std::any_of(hardest.begin(), hardest.end(),
                               [l](const auto& h) { return h.second + 1 == l; });
        };
        for (int l = 0; l < catalogue->count(g); ++l) {
            const std::string name = levelName(g, l);
            for (int d = 0; d < 3; ++d) {
                const ModelRow* row = ModelRecord::find(rows, g, l, d);
                if (!row) {
                    continue;
                }
                const std::string at = name + " " + kDifficulty[d] + ": ";
                const float rate = row->winRate();
                const float floor = d == 0   ? (gentle(l) ? kGentleWins : kEasyWins)
                                    : d == 1 ? kNormalWins
                                             : kHardWins;
                if (rate < floor) {
                    out.push_back(at + "the model wins " + percent(rate) + ", under " + percent(floor));
                }
                if (d == 0 && l < kGentleStarts) {
                    // Falling short in either figure is a miss: 4.0 degrees with 8 % of drag is
                    // reported, and the line shows both.
                    if (row->windowAngle < kStartWindowDegrees || row->windowDrag < kStartWindowDrag) {
                        char text[128];
                        std::snprintf(text, sizeof text,
                                      "first-shot window %.1f degrees / %.0f %% of drag, under %.0f / %.0f",
                                      row->windowAngle, row->windowDrag, kStartWindowDegrees,
                                      kStartWindowDrag);
                        out.push_back(at + text);
                    }
                    if (row->ringRate() > kStartRingRest) {
                        out.push_back(at + "a ball at rest in a ring ends " + percent(row->ringRate()) +
                                      " of the attempts, over " + percent(kStartRingRest));
                    }
                }
                // The gap counts in both directions, so pressing at once may be better or worse. A
                // negative atOnceWins means the figure was not measured.
                if (row->atOnceWins >= 0 && std::fabs(row->atOnceRate() - rate) > kPressTimingPoints) {
                    out.push_back(at + "press timing decides: " + percent(rate) + " with a person's delay, " +
                                  percent(row->atOnceRate()) + " pressing at once");
                }
                std::array<int, 4> s = stars(*row);
                if (s[0] > 0) {
                    out.push_back(at + std::to_string(s[0]) + " of the model's " + std::to_string(row->wins) +
                                  " wins earn no star");
                }
                const float three = threeStarShare(*row);
                if (row->wins > 0 && (three < kThreeStarsLow || three > kThreeStarsHigh)) {
                    out.push_back(at + "three stars go to " + percent(three) +
                                  " of the model's wins, not 10-40 %");
                }
            }
        }
        // The win rate falls overall through the galaxy (least-squares slope), with relief on the way.
        if (easy.size() >= 2) {
            const float n = static_cast<float>(easy.size());
            float sx = 0, sy = 0, sxx = 0, sxy = 0;
            int relief = 0;
            for (size_t i = 0; i < easy.size(); ++i) {
                const float x = static_cast<float>(easy[i].second);
                sx += x, sy += easy[i].first, sxx += x * x, sxy += x * easy[i].first;
                // Compares with the previous measured level, which need not be the adjacent
                // number. After 62 %, a rate of 77 % counts as relief and 76 % does not.
                relief += i > 0 && easy[i].first >= easy[i - 1].first + kReliefPoints ? 1 : 0;
            }
            // Rates of 90 and 70 at indices 0 and 1 give (2 * 70 - 1 * 160) / (2 * 1 - 1) = -20
            // points per level. The lower bound keeps the divisor above zero.
            const float slope = (n * sxy - sx * sy) / std::max(1e-6f, n * sxx - sx * sx);
            const std::string at = "galaxy " + std::to_string(g + 1) + " easy: ";
            if (slope >= 0.0f) {
                out.push_back(at + "the win rate does not fall from first level to last");
            }
            if (relief < kReliefLevels) {
                out.push_back(at + std::to_string(relief) + " relief levels, fewer than " +
                              std::to_string(kReliefLevels));
            }
        }
    }
    // With fewer than 64 levels checked, all of them must hold: 40 checked need 40, while 80
    // checked need 64.
    if (everyGalaxy && ideasChecked > 0 && ideasHolding < std::min(kIdeaLevels, ideasChecked)) {
        out.push_back("the idea check holds on " + std::to_string(ideasHolding) + " of " +
                      std::to_string(ideasChecked) + " levels, fewer than " + std::to_string(kIdeaLevels));
    }
    return out;
}

// The header's column positions are typed by hand to match the widths in the row format, so the
// two must be changed together. A figure that was not measured shows as "-".
std::string FairnessReport::levelTable(const std::vector<ModelRow>& rows) {
    std::string out =
        "level  diff    mechanic        wins  ring  hole  stars 0/1/2/3   window      at once  idea\n";
    char line[256];
    for (const ModelRow& r : rows) {
        std::array<int, 4> s = stars(r);
        char window[32] = "-";
        if (r.windowAngle >= 0.0f) {
            std::snprintf(window, sizeof window, "%.1f deg %.0f%%", r.windowAngle, r.windowDrag);
        }
        char atOnce[16] = "-";
        if (r.atOnceWins >= 0) {
            std::snprintf(atOnce, sizeof atOnce, "%.0f%%", r.atOnceRate());
        }
        char idea[48] = "-";
        if (r.ideaCheckable()) {
            std::snprintf(idea, sizeof idea, "%s (%.0f%% without%s)", r.ideaMatters() ? "holds" : "MISSES",
                          100.0f * r.ideaWins / std::max(1, r.trials),
                          r.bestLineChanged == 1 ? ", line changes" : "");
        }
        std::snprintf(line, sizeof line,
                      "%s  %-6s  %-14s  %3.0f%%  %3d   %3d   %2d/%2d/%2d/%2d   %-12s  %-7s  %s\n",
                      levelName(r.galaxy, r.level).c_str(), kDifficulty[r.difficulty], r.mechanic.c_str(),
                      r.winRate(), r.ringLosses, r.holeLosses, s[0], s[1], s[2], s[3], window, atOnce, idea);
        out += line;
    }
    return out;
}

// Groups the rows by galaxy in a sorted map, so the Markdown table comes out in galaxy order
// whatever the order of the rows. The map holds pointers into `rows` and lives only for this call.
std::string FairnessReport::galaxySummary(const std::vector<ModelRow>& rows) {
    std::string out =
        "| galaxy | win easy | win normal | win hard | window (easy, mean) | stars 0/1/2/3 (all) | "
        "ring-rest losses | idea check |\n|---|---|---|---|---|---|---|---|\n";
    std::map<int, std::vector<const ModelRow*>> byGalaxy;
    for (const ModelRow& r : rows) {
        byGalaxy[r.galaxy].push_back(&r);
    }
    char line[320];
    for (const auto& [g, list] : byGalaxy) {
        float wins[3] = {0, 0, 0};
        int counted[3] = {0, 0, 0};
        float angle = 0, drag = 0;
        int windows = 0, ring = 0, trials = 0, ideas = 0, ideasHeld = 0;
        std::array<int, 4> s{};
        for (const ModelRow* r : list) {
            // Sums the rates, not the wins, so each level weighs the same in the galaxy's mean
            // however many trials it had.
            wins[r->difficulty] += r->winRate();
            ++counted[r->difficulty];
            ring += r->ringLosses;
            trials += r->trials;
            std::array<int, 4> rs = stars(*r);
            for (int i = 0; i < 4; ++i) {
                s[i] += rs[i];
            }
            // Rows with a negative angle have no window and would drag the mean down.
            if (r->difficulty == 0 && r->windowAngle >= 0.0f) {
                angle += r->windowAngle, drag += r->windowDrag, ++windows;
            }
            if (r->difficulty == 0) {
                ++ideas;
                ideasHeld += r->ideaMatters() ? 1 : 0;
            }
        }
        // At least 1, so a galaxy without wins prints zeros instead of dividing by zero.
        const int allWins = std::max(1, s[0] + s[1] + s[2] + s[3]);
        char rate[3][16];
        for (int d = 0; d < 3; ++d) {
            // With no rows at this difficulty the format is a bare "-", and printf ignores the
            // spare argument.
            std::snprintf(rate[d], sizeof rate[d], counted[d] ? "%.0f %%" : "-",
                          counted[d] ? wins[d] / counted[d] : 0.0f);
        }
        char window[48] = "-";
        if (windows > 0) {
            std::snprintf(window, sizeof window, "%.1f deg, %.0f %% drag", angle / windows, drag / windows);
        }
        std::snprintf(line, sizeof line,
                      "| %d | %s | %s | %s | %s | %.0f/%.0f/%.0f/%.0f %% | %.0f %% | %d of %d |\n", g + 1,
                      rate[0], rate[1], rate[2], window, 100.0f * s[0] / allWins, 100.0f * s[1] / allWins,
                      100.0f * s[2] / allWins, 100.0f * s[3] / allWins,
                      trials ? 100.0f * ring / trials : 0.0f, ideasHeld, ideas);
        out += line;
    }
    return out;
}

#include "LevelSearch.h"

#include "data/Level.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/elements/BolitaAbstracta.h"
#include "gameplay/elements/Tirito.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

constexpr float kGradosPorRadian = 57.29578f;
// Around each marble: straight at it and cut to either side.
constexpr float kDesvios[] = {-6.0f, -3.0f, -1.5f, 0.0f, 1.5f, 3.0f, 6.0f};
constexpr float kPotencias[] = {0.35f, 0.55f, 0.75f, 0.9f, 1.0f};
// The sweep of the field for bank shots off what stands in the way, and through wormholes and bends.
constexpr float kBarridoDesde = 12.0f;
constexpr float kBarridoHasta = 168.0f;
constexpr float kBarridoPaso = 3.0f;
// Where the arrow sways, the hold before the release: spread over one swing (about 40 frames on normal).
constexpr int kRetenciones[] = {1, 6, 11, 16, 21, 26, 31, 36};
// A shot that touches nothing: straight down at the least power, off the field at once.
constexpr PlayFieldDriver::Shot kTiroPerdido = {270.0f, 0.0f, 1};

size_t distinctScores(const std::vector<SolvedLevel::Win>& wins) {
    std::set<int> scores;
    for (const SolvedLevel::Win& win : wins) {
        scores.insert(win.score);
    }
    return scores.size();
}

// Strict ordering, as the sort needs: 2 marbles left beats 3 whatever the scores, and the score
// decides only between equal counts.
bool better(const LevelReplay::Run& a, const LevelReplay::Run& b) {
    return a.marblesLeft != b.marblesLeft ? a.marblesLeft < b.marblesLeft : a.score > b.score;
}

} // namespace

LevelSearch::LevelSearch(int galaxy, int level, int difficulty, const Settings& settings)
    : m_galaxy(galaxy), m_level(level), m_difficulty(difficulty), m_settings(settings) {}

// Also refreshes the reported seconds. Once the budget is spent the answer stays true until run()
// resets the stats.
bool LevelSearch::outOfTime() {
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - m_start;
    m_stats.seconds = spent.count();
    if (m_stats.seconds > m_settings.budgetSeconds) {
        m_stats.budgetSpent = true;
    }
    return m_stats.budgetSpent;
}

// Reads marbles and launcher from the replay's current layer, so the driver must already stand at
// the position being expanded.
std::vector<PlayFieldDriver::Shot> LevelSearch::candidates() {
    std::vector<float> angles;
    const engine::Vec2 at = m_replay.layer()->getTirito()->getPosicionInicial();
    const bool sways = m_difficulty > 0;
    for (const auto& marble : m_replay.layer()->getBolitas()) {
        if (marble->getEstado() == BolitaAbstracta::estadoTerminada) {
            continue;
        }
        engine::Vec2 d = marble->getSprite()->getPosition() - at;
        float target = std::atan2(d.y, d.x) * kGradosPorRadian;
        for (float offset : kDesvios) {
            // A swaying arrow multiplies each angle by eight holds, so the 1.5 degree offsets are
            // dropped to limit the cost: a marble gives 5 * 5 * 8 = 200 shots, against 7 * 5 = 35
            // with a still arrow.
            if (!sways || std::fabs(offset) != 1.5f) {
                angles.push_back(target + offset);
            }
        }
    }
    // From 12 to 168 degrees, a step of 3 gives 53 angles and a step of 6 gives 27.
    const float sweepStep = sways ? 2.0f * kBarridoPaso : kBarridoPaso;
    for (float angle = kBarridoDesde; angle <= kBarridoHasta; angle += sweepStep) {
        angles.push_back(angle);
    }

    // Angles to a tenth of a degree, so the lists written are exactly what was played; no shot twice.
    std::set<std::tuple<int, int, int>> seen;
    std::vector<Shot> shots;
    for (float angle : angles) {
        for (float power : kPotencias) {
            for (int frames : kRetenciones) {
                // The one hold a still arrow needs stands first in the list, so the rest can be
                // skipped.
                if (!sways && frames != 1) {
                    break;
                }
                Shot shot{std::round(angle * 10.0f) / 10.0f, power, frames};
                // Whole numbers make the key exact: 47.26 degrees is rounded to 47.3 and keyed as
                // 473, so another angle rounding to 47.3 is a duplicate at the same power and
                // hold.
                auto key = std::make_tuple(static_cast<int>(std::lround(shot.angle * 10.0f)),
                                           static_cast<int>(std::lround(power * 100.0f)), frames);
                if (seen.insert(key).second) {
                    shots.push_back(shot);
                }
            }
        }
    }
    return shots;
}

LevelReplay::Run LevelSearch::tryShot(const PlayFieldDriver& position, int shotsBefore, const Shot& shot) {
    ++m_stats.candidates;
    PlayFieldDriver driver = position;
    LevelReplay::Run run;
    run.outcome = driver.play(shot);
    run.shots = shotsBefore + 1;
    run.marblesLeft = driver.marblesLeft();
    run.score = run.outcome == LevelReplay::Outcome::Won ? driver.finalScore() : m_replay.layer()->getScore();
    return run;
}

// `wins` must not be empty, since the shortest one is dereferenced. With an allowance of 5 and a
// shortest win of 3 shots, it tries 4 and then 5, stopping early at three distinct scores, at the
// first failure or when time runs out.
void LevelSearch::addSlowerWins(std::vector<SolvedLevel::Win>& wins) {
    const int allowance = Level::sharedLevel()->getShoots(m_galaxy, m_level, m_difficulty);
    std::vector<SolvedLevel::Win> slower;
    std::set<int> scores;
    for (const SolvedLevel::Win& win : wins) {
        scores.insert(win.score);
    }
    // From the fewest-shot win, one more spent shot at a time while it still wins.
    auto shortest = std::min_element(wins.begin(), wins.end(), [](const auto& a, const auto& b) {
        return a.shots.size() != b.shots.size() ? a.shots.size() < b.shots.size() : a.score > b.score;
    });
    std::vector<Shot> shots = shortest->shots;
    while (static_cast<int>(shots.size()) < allowance && scores.size() < 3 && !outOfTime()) {
        // The wasted shots go in front, so the winning shots keep their order but start later in
        // the game; the whole list is therefore replayed to see whether it still wins.
        shots.insert(shots.begin(), kTiroPerdido);
        LevelReplay::Run run = m_replay.replay(m_galaxy, m_level, m_difficulty, shots);
        ++m_stats.candidates;
        // A win that used fewer shots than listed is refused too, as its list would end in shots
        // never played.
        if (run.outcome != LevelReplay::Outcome::Won || run.shots != static_cast<int>(shots.size())) {
            break;
        }
        slower.push_back({"", run.score, shots});
        scores.insert(run.score);
    }
    wins.insert(wins.end(), slower.begin(), slower.end());
}

SolvedLevel LevelSearch::run(const std::function<void(const std::string&)>& progress) {
    m_start = std::chrono::steady_clock::now();
    m_stats = {};
    SolvedLevel result;
    result.galaxy = m_galaxy;
    result.level = m_level;
    result.difficulty = m_difficulty;
    result.allowance = Level::sharedLevel()->getShoots(m_galaxy, m_level, m_difficulty);

    std::vector<Position> frontier = {Position{}};
    std::vector<SolvedLevel::Win> wins;
    int firstWinDepth = 0;
    for (int depth = 1; depth <= result.allowance && !frontier.empty() && !outOfTime(); ++depth) {
        m_stats.depth = depth;
        std::vector<Position> next;
        std::vector<LevelReplay::Run> nextRuns;
        for (const Position& from : frontier) {
            // Play up to the position once; each candidate is then tried in a copy of this process.
            PlayFieldDriver driver = m_replay.begin(m_galaxy, m_level, m_difficulty);
            bool reached = true;
            for (const Shot& shot : from.shots) {
                reached = reached && driver.play(shot) == LevelReplay::Outcome::Ready;
            }
            if (!reached) {
                continue;
            }
            // A run of -1 shots: the time ran out before it.
            TrialRunner runner(m_settings.way);
            const std::vector<Shot> shots = candidates();
            const std::vector<LevelReplay::Run> runs = runner.runAll<LevelReplay::Run>(
                shots.size(),
                [&](size_t i) {
                    LevelReplay::Run skipped;
                    skipped.shots = -1;
                    return outOfTime() ? skipped : tryShot(driver, depth - 1, shots[i]);
                },
                LevelReplay::Run{}, [](const LevelReplay::Run& run) { return run.shots < 0; });
            for (size_t i = 0; i < runs.size() && runs[i].shots >= 0; ++i) {
                const LevelReplay::Run& run = runs[i];
                std::vector<Shot> trial = from.shots;
                trial.push_back(shots[i]);
                if (run.outcome == LevelReplay::Outcome::Won && run.shots == depth) {
                    wins.push_back({"", run.score, trial});
                } else if (run.outcome == LevelReplay::Outcome::Ready) {
                    next.push_back({trial, run.marblesLeft, run.score});
                    nextRuns.push_back(run);
                }
            }
        }
        if (!wins.empty() && firstWinDepth == 0) {
            firstWinDepth = depth;
        }

        // Keep the best few positions, each a different outcome, in the order the candidates were tried.
        std::vector<size_t> order(next.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return better(nextRuns[a], nextRuns[b]); });
        frontier.clear();
        std::set<std::pair<int, int>> outcomes;
        for (size_t i : order) {
            if (static_cast<int>(frontier.size()) >= m_settings.beam) {
                break;
            }
            if (outcomes.insert({next[i].marblesLeft, next[i].score}).second) {
                frontier.push_back(next[i]);
            }
        }

        char line[160];
        std::snprintf(line, sizeof line,
                      "depth %d: %d candidates so far, %zu wins, best position %d marbles left", depth,
                      m_stats.candidates, wins.size(), frontier.empty() ? -1 : frontier.front().marblesLeft);
        progress(line);
        // One shot deeper than the first win finds slower wins; further while they give too few scores to
        // cut three star bands from.
        if (firstWinDepth != 0 && depth > firstWinDepth &&
            (distinctScores(wins) >= 3 || depth >= firstWinDepth + 3)) {
            break;
        }
    }
    if (!wins.empty()) {
        addSlowerWins(wins);
    }
    result.wins = wins;
    result.summarise();
    // The lists kept must win from a fresh replay, as the tests play them.
    for (SolvedLevel::Win& win : result.wins) {
        LevelReplay::Run run = m_replay.replay(m_galaxy, m_level, m_difficulty, win.shots);
        if (run.outcome != LevelReplay::Outcome::Won || run.score != win.score) {
            progress("a kept win does not replay: " + std::to_string(run.score) + " instead of " +
                     std::to_string(win.score));
            win.score = -1;
        }
    }
    std::erase_if(result.wins, [](const SolvedLevel::Win& win) { return win.score < 0; });
    result.summarise();
    outOfTime();
    return result;
}

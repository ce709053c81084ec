/*
 * Estimates by simulation how often one level is won, and how much slack the first shot of a
 * winning line has. play() chooses the opening shot once; each trial() carries it out with random
 * error, then has choose() weigh a new list from candidates() for every later shot. window() runs
 * a given line through lineWins() with its first shot shifted step by step. They share m_replay,
 * whose layer candidates() reads directly, so a game must have begun in it before choose() is
 * called.
 */
#include "PlayerModel.h"

#include "data/Level.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/elements/BolitaAbstracta.h"
#include "gameplay/elements/Nebulosa.h"
#include "gameplay/elements/Tirito.h"
#include "kestrova/Box2DHelper.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <tuple>

namespace {

// What one candidate came to. The default is a timed-out attempt, which better() places behind
// every attempt still going or won.
struct Tried {
    PlayFieldDriver::Outcome outcome = PlayFieldDriver::Outcome::TimedOut;
    int marblesLeft = 0;
    int score = 0;
};

// Fewest marbles left (a lost attempt puts them all back, so it ranks last), then the best score.
bool better(const Tried& a, const Tried& b) {
    // Tuples compare from the left, so the score, negated to put the higher first, decides only
    // between equal marble counts: 2 left with 300 points beats 2 left with 100, and 1 left with
    // 50 beats both.
    auto key = [](const Tried& t) {
        bool over =
            t.outcome == PlayFieldDriver::Outcome::Lost || t.outcome == PlayFieldDriver::Outcome::TimedOut;
        return std::make_tuple(over, t.marblesLeft, -t.score);
    };
    return key(a) < key(b);
}

} // namespace

// The catalogue is asked for the level here, so its definition must be in place before a model is
// built.
PlayerModel::PlayerModel(int galaxy, int level, int difficulty, const Settings& settings)
    : m_galaxy(galaxy), m_level(level), m_difficulty(difficulty), m_settings(settings),
      m_quickReturn(settings.quickReturn &&
                    Level::sharedLevel()->getDefinition(galaxy, level).dinamicos.empty()) {}

// Aimed angles come before the sweep, and choose() keeps the earlier of two equal results, so an
// aimed shot wins a tie against a sweep shot. The sweep alone gives 27 angles at 4 strengths, 108
// shots, so the list is never empty.
std::vector<PlayFieldDriver::Shot> PlayerModel::candidates() const {
    std::vector<float> angles;
    GameplayLayer* layer = m_replay.layer();
    const engine::Vec2 at = layer->getTirito()->getPosicionInicial();
    for (const auto& marble : layer->getBolitas()) {
        if (marble->getEstado() == BolitaAbstracta::estadoTerminada) {
            continue;
        }
        const engine::Vec2& seen = marble->getSprite()->getPosition();
        // A person cannot aim at what a cloud hides; only the sweep finds it.
        if (std::any_of(layer->getNebulosas().begin(), layer->getNebulosas().end(),
                        [&](const engine::RefPtr<Nebulosa>& cloud) { return cloud->oculta(seen); })) {
            continue;
        }
        engine::Vec2 d = seen - at;
        float target = std::atan2(d.y, d.x) * Kestrova::Box2DHelper::kDegreesPerRadian;
        for (float offset : kOffsets) {
            angles.push_back(target + offset);
        }
    }
    for (float angle = kSweepFrom; angle <= kSweepTo; angle += kSweepStep) {
        angles.push_back(angle);
    }
    // Keys are whole tenths of a degree and hundredths of power, because nearly equal floats would
    // pass as different shots. A marble at 45 degrees adds 42, 45 and 48; the sweep brings up 42
    // and 48 again, and those repeats would each cost a full play.
    std::set<std::pair<long, int>> seen;
    std::vector<Shot> shots;
    for (float angle : angles) {
        for (float power : kPowers) {
            Shot shot{std::round(angle * 10.0f) / 10.0f, power, 1};
            if (seen.insert({std::lround(shot.angle * 10.0f), std::lround(power * 100.0f)}).second) {
                shots.push_back(shot);
            }
        }
    }
    return shots;
}

PlayFieldDriver::Shot PlayerModel::choose(PlayFieldDriver& driver) {
    // Aimed the way a player aims where the arrow sways: let go as it crosses the guide line.
    PlayFieldDriver::Touch touch;
    touch.releaseOnLine = true;
    touch.quickReturn = m_quickReturn;
    const std::vector<Shot> shots = candidates();
    m_candidates += static_cast<long>(shots.size());
    TrialRunner runner(m_settings.way);
    const std::vector<Tried> tried = runner.runAll<Tried>(
        shots.size(),
        [&](size_t i) {
            // Playing moves the driver on, so each candidate gets its own copy and the caller's
            // stays at the position being judged.
            PlayFieldDriver played = driver;
            Tried t;
            t.outcome = played.play(shots[i], touch);
            t.marblesLeft = played.marblesLeft();
            t.score = t.outcome == PlayFieldDriver::Outcome::Won ? played.finalScore()
                                                                 : m_replay.layer()->getScore();
            return t;
        },
        Tried{});
    size_t best = 0;
    for (size_t i = 1; i < tried.size(); ++i) {
        if (better(tried[i], tried[best])) {
            best = i;
        }
    }
    return shots.empty() ? Shot{} : shots[best];
}

// The score is written only on a win. Spent covers both a shot that times out and an allowance
// used up without a win.
PlayerModel::TrialEnd PlayerModel::trial(int index, const Shot& first, int& score) {
    // The trial number is part of the seed, so trial 7 rolls the same dice whether 10 or 60 are
    // run.
    std::seed_seq seeds{static_cast<std::uint64_t>(m_settings.seed), static_cast<std::uint64_t>(m_galaxy),
                        static_cast<std::uint64_t>(m_level), static_cast<std::uint64_t>(m_difficulty),
                        static_cast<std::uint64_t>(index)};
    std::mt19937_64 dice(seeds);
    std::uniform_real_distribution<float> aim(-kAimError, kAimError);
    std::uniform_real_distribution<float> drag(1.0f - kDragError, 1.0f + kDragError);
    std::uniform_real_distribution<float> press(kPressDelayMin, kPressDelayMax);
    std::uniform_int_distribution<int> late(0, kLateReleaseMax);

    const int allowance = Level::sharedLevel()->getShoots(m_galaxy, m_level, m_difficulty);
    const bool sways = m_difficulty > 0;
    PlayFieldDriver driver = m_replay.begin(m_galaxy, m_level, m_difficulty);
    for (int taken = 0; taken < allowance; ++taken) {
        Shot shot = taken == 0 ? first : choose(driver);
        // Every draw is made whether or not it is used, so a trial's dice do not depend on the settings.
        shot.angle += aim(dice);
        PlayFieldDriver::Touch touch;
        touch.dragScale = drag(dice);
        float delay = press(dice);
        touch.pressDelay =
            m_settings.pressDelay ? static_cast<int>(std::lround(delay / PlayFieldDriver::kFrame)) : 0;
        int lateFrames = late(dice);
        touch.releaseOnLine = true;
        touch.lateFrames = sways ? lateFrames : 0;
        switch (driver.play(shot, touch)) {
        case PlayFieldDriver::Outcome::Won:
            score = driver.finalScore();
            return TrialEnd::Won;
        case PlayFieldDriver::Outcome::Lost:
            return driver.lastLoss() == PlayFieldDriver::Loss::Ring ? TrialEnd::Ring : TrialEnd::Hole;
        case PlayFieldDriver::Outcome::TimedOut:
            return TrialEnd::Spent;
        case PlayFieldDriver::Outcome::Ready:
            break;
        }
    }
    return TrialEnd::Spent;
}

PlayerModel::Results PlayerModel::play() {
    Results results;
    // Every trial starts from the same game, so the first choice is made once.
    PlayFieldDriver start = m_replay.begin(m_galaxy, m_level, m_difficulty);
    // choose() works on the layer of m_replay, so it has to come before trial() begins a new game
    // there.
    const Shot first = choose(start);
    for (int i = 0; i < m_settings.trials; ++i) {
        int score = 0;
        TrialEnd end = trial(i, first, score);
        ++results.trials;
        // A spent trial adds to trials alone: 60 trials with 30 wins, 10 ring and 5 hole losses
        // leave 15 spent.
        if (end == TrialEnd::Won) {
            ++results.wins;
            results.winScores.push_back(score);
        } else if (end == TrialEnd::Ring) {
            ++results.ringLosses;
        } else if (end == TrialEnd::Hole) {
            ++results.holeLosses;
        }
    }
    return results;
}

// Shots after the first are played as given. A line that runs out while the outcome is still Ready
// has not won, and neither has an empty one.
bool PlayerModel::lineWins(const PlayFieldDriver& start, const std::vector<Shot>& line, float angleOffset,
                           float dragScale) {
    PlayFieldDriver driver = start;
    PlayFieldDriver::Outcome outcome = PlayFieldDriver::Outcome::Ready;
    for (size_t i = 0; i < line.size() && outcome == PlayFieldDriver::Outcome::Ready; ++i) {
        Shot shot = line[i];
        PlayFieldDriver::Touch touch;
        if (i == 0) {
            shot.angle += angleOffset;
            touch.dragScale = dragScale;
        }
        outcome = driver.play(shot, touch);
    }
    return outcome == PlayFieldDriver::Outcome::Won;
}

PlayerModel::Window PlayerModel::window(const std::vector<Shot>& line) {
    Window found;
    if (line.empty()) {
        return found;
    }
    PlayFieldDriver driver = m_replay.begin(m_galaxy, m_level, m_difficulty);
    TrialRunner runner(m_settings.way);
    auto lost = [](const bool& won) { return !won; };
    const std::vector<bool> exact = runner.runAll<bool>(
        1, [&](size_t) { return lineWins(driver, line, 0.0f, 1.0f); }, false);
    if (exact.empty() || !exact.front()) {
        return found;
    }
    // Whole steps counted outwards until the first that loses, so the sums do not drift.
    auto reach = [&](float step, float limit, int sign, bool angle) {
        // 20 degrees in steps of 0.1 make 200 tries, and 0.3 of drag in steps of 0.01 makes 30;
        // rounding keeps a quotient just under the whole number from losing the last step.
        const size_t most = static_cast<size_t>(std::lround(limit / step));
        std::vector<bool> wins = runner.runAll<bool>(
            most,
            [&](size_t i) {
                // Index 0 is already one step out, as the exact line was tested above: index 4
                // going down gives -0.5 degrees, or a drag of 0.95.
                float off = static_cast<float>(sign) * static_cast<float>(i + 1) * step;
                return lineWins(driver, line, angle ? off : 0.0f, angle ? 1.0f : 1.0f + off);
            },
            false, lost);
        // Wins beyond a loss do not count: won, won, lost, won gives 2 steps, or 0.2 degrees.
        size_t steps = 0;
        while (steps < wins.size() && wins[steps]) {
            ++steps;
        }
        return static_cast<float>(steps) * step;
    };
    found.angleBelow = reach(kWindowAngleStep, kWindowAngleLimit, -1, true);
    found.angleAbove = reach(kWindowAngleStep, kWindowAngleLimit, 1, true);
    found.dragBelow = reach(kWindowDragStep, kWindowDragLimit, -1, false);
    found.dragAbove = reach(kWindowDragStep, kWindowDragLimit, 1, false);
    return found;
}

LevelReplay::Run PlayerModel::replay(const std::vector<Shot>& line) {
    return m_replay.replay(m_galaxy, m_level, m_difficulty, line);
}

/*
 * Turns one won level into stored progress and keeps the sums over levels in line with the single
 * records. The result is first compared with the old record, and only a better one moves the
 * record, the totals, the stars and the unlocks. A second pass then adds up the records again and
 * lifts whatever lags behind them, whether or not the result was a record. Both steps run inside
 * one store batch, and the second must come last because it reads the records afresh.
 */
#include "data/LevelRecords.h"

#include "data/Level.h"
#include "data/SettingsKeys.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <climits>
#include <limits>

LevelRecords::Result LevelRecords::recordCompletion(Level& level, int g, int l, int d, int finalScore) {
    // The record, the totals and the unlocks reach the file together or not at all.
    engine::UserDefault::Batch batch(*engine::UserDefault::getInstance());
    // Old values are taken before any write, since the gains below are differences from them.
    Result result;
    result.stars = level.howManyScoreBullets(g, l, d, finalScore);
    result.previousHighScore = level.getHighScore(g, l, d);
    result.highScore = level.getHighScore();
    result.highScoreGalaxia = level.getHighScore(g);
    result.highScoreGalaxiaDifficulty = level.getHighScore(g, d);
    // Strictly greater: an equal score changes nothing here, and a score of 0 on a level never won
    // counts as no completion and unlocks nothing.
    if (finalScore > result.previousHighScore) {
        result.isNewHighScore = true;
        level.setHighScore(g, l, d, finalScore);

        const bool firstCompletion = result.previousHighScore == 0;
        const int scoreGain = firstCompletion ? finalScore : finalScore - result.previousHighScore;
        // Only the difference is added, because the old record already has its share in the
        // totals. If a record of 500 earned 1 star and 900 earns 3, the totals grow by 400 points
        // and 2 stars.
        const int starGain =
            firstCompletion ? result.stars
                            : result.stars - level.howManyScoreBullets(g, l, d, result.previousHighScore);
        result.highScore = addScore(result.highScore, scoreGain);
        result.highScoreGalaxia = addScore(result.highScoreGalaxia, scoreGain);
        result.highScoreGalaxiaDifficulty = addScore(result.highScoreGalaxiaDifficulty, scoreGain);
        const int galaxyStars = level.getScoreBullets(g) + starGain;
        const int galaxyDifficultyStars = level.getScoreBullets(g, d) + starGain;

        if (firstCompletion) {
            const int unlocked = level.getNivelesDesbloqueados(g, d);
            if (unlocked <= kMaxUnlockedCount) {
                level.setNivelesDesbloqueados(g, d, unlocked + 1);
            }
            // Winning the galaxy's last level at easy opens the other two difficulties.
            if (d == Level::kDifficultyEasy && l == kLastLevelIndex) {
                level.setNivelesDesbloqueados(g, Level::kDifficultyNormal, 1);
                level.setNivelesDesbloqueados(g, Level::kDifficultyHard, 1);
            }
        }

        level.setHighScore(result.highScore);
        level.setHighScore(g, result.highScoreGalaxia);
        level.setHighScore(g, d, result.highScoreGalaxiaDifficulty);
        level.setScoreBullets(g, galaxyStars);
        level.setScoreBullets(g, d, galaxyDifficultyStars);
    }
    // Runs after the writes above so that the scan includes the new record; it also replaces the
    // three totals in the result with the values finally in force.
    finishEarlierCompletions(level, g, d, result);
    return result;
}

// The sum is formed in a wider type, so it cannot overflow before the clamp: 2147483000 plus 1000
// gives 2147484000, which is held at 2147483647.
int LevelRecords::addScore(int total, int gain) {
    const long long sum = static_cast<long long>(total) + gain;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

void LevelRecords::finishEarlierCompletions(Level& level, int g, int d, Result& result) {
    // A completion stored by an older build wrote its keys one by one; a kill between them left a level's
    // record without its share of the totals or its unlock. Every total is at least the sum of the records
    // it covers, and the unlocks at least what the completed levels opened, so such gaps are filled here.
    // Nothing is ever lowered: totals may hold more than the records (levels since removed).
    long long all = 0;
    long long galaxy = 0;
    long long galaxyDifficulty = 0;
    int galaxyStars = 0;
    int galaxyDifficultyStars = 0;
    int completedHere = 0;
    bool lastEasyDone = false;
    for (int gi = 0; gi < level.galaxyCount(); ++gi) {
        for (int li = 0; li < level.count(gi); ++li) {
            for (int di = Level::kDifficultyEasy; di <= Level::kDifficultyHard; ++di) {
                const int record = level.getHighScore(gi, li, di);
                if (record <= 0) {
                    continue;
                }
                all += record;
                // Other galaxies count only towards the overall total; the sums below belong to
                // the galaxy just played.
                if (gi != g) {
                    continue;
                }
                const int stars = level.howManyScoreBullets(gi, li, di, record);
                galaxy += record;
                galaxyStars += stars;
                if (di == d) {
                    galaxyDifficulty += record;
                    galaxyDifficultyStars += stars;
                    ++completedHere;
                }
                // Looks at easy whatever difficulty was just played, so a win at another
                // difficulty can also restore this unlock.
                lastEasyDone = lastEasyDone || (di == Level::kDifficultyEasy && li == kLastLevelIndex);
            }
        }
    }
    // The wanted sum is capped at INT_MAX first, so the cast back to int keeps its value.
    auto atLeast = [](int stored, long long wanted) {
        return static_cast<int>(std::max<long long>(stored, std::min<long long>(wanted, INT_MAX)));
    };
    // Writes only when the value changes, and returns the value in force either way. Stored 1200
    // against records summing to 1500 writes 1500; stored 1800 stays and nothing is written.
    auto raise = [&](int stored, long long wanted, auto write) {
        const int value = atLeast(stored, wanted);
        if (value != stored) {
            write(value);
        }
        return value;
    };
    result.highScore = raise(level.getHighScore(), all, [&](int v) { level.setHighScore(v); });
    result.highScoreGalaxia = raise(level.getHighScore(g), galaxy, [&](int v) { level.setHighScore(g, v); });
    result.highScoreGalaxiaDifficulty =
        raise(level.getHighScore(g, d), galaxyDifficulty, [&](int v) { level.setHighScore(g, d, v); });
    raise(level.getScoreBullets(g), galaxyStars, [&](int v) { level.setScoreBullets(g, v); });
    raise(level.getScoreBullets(g, d), galaxyDifficultyStars, [&](int v) { level.setScoreBullets(g, d, v); });
    if (completedHere > 0) {
        // Each first completion added one, whatever the count started at.
        raise(level.getNivelesDesbloqueados(g, d), completedHere,
              [&](int v) { level.setNivelesDesbloqueados(g, d, v); });
    }
    if (lastEasyDone) {
        for (int other : {Level::kDifficultyNormal, Level::kDifficultyHard}) {
            // A floor of one level: a higher count already reached stays.
            raise(level.getNivelesDesbloqueados(g, other), 1,
                  [&](int v) { level.setNivelesDesbloqueados(g, other, v); });
        }
    }
}

int LevelRecords::getGalaxiasDesbloqueadas() {
    return std::max(
        1, engine::UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kGalaxiasDesbloqueadas));
}

void LevelRecords::setGalaxiasDesbloqueadas(int count) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(SettingsKeys::kGalaxiasDesbloqueadas, count);
    store->flush();
}

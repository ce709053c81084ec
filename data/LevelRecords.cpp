#include "data/LevelRecords.h"

#include "data/Level.h"
#include "data/SettingsKeys.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>

LevelRecords::Result LevelRecords::recordCompletion(Level& level, int g, int l, int d, int finalScore) {
    Result result;
    result.stars = level.howManyScoreBullets(g, l, d, finalScore);
    result.previousHighScore = level.getHighScore(g, l, d);
    result.highScore = level.getHighScore();
    result.highScoreGalaxia = level.getHighScore(g);
    result.highScoreGalaxiaDifficulty = level.getHighScore(g, d);
    if (finalScore <= result.previousHighScore) {
        return result;
    }

    result.isNewHighScore = true;
    level.setHighScore(g, l, d, finalScore);

    const bool firstCompletion = result.previousHighScore == 0;
    const int scoreGain = firstCompletion ? finalScore : finalScore - result.previousHighScore;
    const int starGain = firstCompletion
                             ? result.stars
                             : result.stars - level.howManyScoreBullets(g, l, d, result.previousHighScore);
    result.highScore += scoreGain;
    result.highScoreGalaxia += scoreGain;
    result.highScoreGalaxiaDifficulty += scoreGain;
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
    return result;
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

/*
 * Checks what LevelRecords does to the saved progress when a level is won: the level's own record,
 * the score and star totals kept above it, and the count of unlocked levels. Each test sets up
 * earlier progress through Level's setters, calls recordCompletion() and reads the same values
 * back. Totals are often seeded higher than the records behind them, which shows that a win adds a
 * difference to them instead of computing them anew. The last tests cover totals that lag behind
 * the records and totals close to the int limit.
 */
#include "data/LevelRecords.h"

#include "ContentFixture.h"
#include "LevelFiles.h"
#include "data/Level.h"
#include "data/SettingsKeys.h"

#include <gtest/gtest.h>

namespace {

// The second of the two galaxies, so that galaxy 0 can be checked for staying untouched.
constexpr int kGalaxy = 1;
// Levels count from 0, so with kLevel + 1 levels unlocked this is the last open one.
constexpr int kLevel = 4;

// Two galaxies of eighteen levels whose thresholds are 1000, 2000 and 3000 (times the difficulty).
class LevelRecordsTest : public ContentFixture {
protected:
    // The base must run first: it chooses the temporary root and the search paths that
    // writePlist() and load() rely on. Both catalogue entries name the same file, which gives two
    // identical galaxies.
    void SetUp() override {
        ContentFixture::SetUp();
        writePlist("Common/galaxias.plist", LevelFiles::catalogue({"G.plist", "G.plist"}));
        writePlist("Common/G.plist", LevelFiles::galaxy(LevelFiles::plainLevels(Level::kLevelsPerGalaxy)));
        ContentResult result = level.load();
        ASSERT_TRUE(result.ok()) << result.error();
    }

    // Totals as a player who has already won other levels would have them.
    void seedTotals(int score, int stars) {
        // The overloads differ only in their number of ints, and the value comes last: overall,
        // then by galaxy, then by galaxy and difficulty. A fourth int would name a level's own
        // record instead.
        level.setHighScore(score);
        level.setHighScore(kGalaxy, score);
        level.setHighScore(kGalaxy, 0, score);
        level.setScoreBullets(kGalaxy, stars);
        level.setScoreBullets(kGalaxy, 0, stars);
    }

    void expectTotals(int score, int stars) {
        EXPECT_EQ(level.getHighScore(), score);
        EXPECT_EQ(level.getHighScore(kGalaxy), score);
        EXPECT_EQ(level.getHighScore(kGalaxy, 0), score);
        EXPECT_EQ(level.getScoreBullets(kGalaxy), stars);
        EXPECT_EQ(level.getScoreBullets(kGalaxy, 0), stars);
    }

    Level level;
};

TEST_F(LevelRecordsTest, AFirstCompletionAddsItsScoreAndStarsAndUnlocksOneLevel) {
    seedTotals(5000, 4);
    level.setNivelesDesbloqueados(kGalaxy, 0, kLevel + 1);
    // 800 is short of the first threshold, 1000, so the win counts for score and unlock but earns
    // no star.
    const LevelRecords::Result result = LevelRecords::recordCompletion(level, kGalaxy, kLevel, 0, 800);
    EXPECT_TRUE(result.isNewHighScore);
    EXPECT_EQ(result.previousHighScore, 0);
    EXPECT_EQ(result.stars, 0);
    EXPECT_EQ(level.getHighScore(kGalaxy, kLevel, 0), 800);
    expectTotals(5800, 4);
    EXPECT_EQ(result.highScore, 5800);
    EXPECT_EQ(result.highScoreGalaxia, 5800);
    EXPECT_EQ(level.getNivelesDesbloqueados(kGalaxy, 0), kLevel + 2);
    EXPECT_EQ(level.getHighScore(0), 0) << "other galaxies keep their totals";
}

TEST_F(LevelRecordsTest, ABetterScoreChangesTheTotalsByTheDifferenceOnly) {
    seedTotals(5000, 4);
    level.setHighScore(kGalaxy, kLevel, 0, 1200);
    // Seven is already past this level, and a replay must not raise it.
    level.setNivelesDesbloqueados(kGalaxy, 0, 7);
    const LevelRecords::Result result = LevelRecords::recordCompletion(level, kGalaxy, kLevel, 0, 2500);
    EXPECT_TRUE(result.isNewHighScore);
    EXPECT_EQ(result.previousHighScore, 1200);
    EXPECT_EQ(result.stars, 2);
    // 1200 earned one star, 2500 earns two.
    expectTotals(5000 + 1300, 4 + 1);
    EXPECT_EQ(level.getHighScore(kGalaxy, kLevel, 0), 2500);
    EXPECT_EQ(level.getNivelesDesbloqueados(kGalaxy, 0), 7) << "replaying unlocks nothing";
}

TEST_F(LevelRecordsTest, NoRecordChangesNothing) {
    seedTotals(5000, 4);
    level.setHighScore(kGalaxy, kLevel, 0, 1500);
    level.setNivelesDesbloqueados(kGalaxy, 0, kLevel + 1);
    // Equalling the record is not beating it, so 1500 belongs here with the lower scores.
    for (int score : {1500, 900, 0}) {
        SCOPED_TRACE(score);
        const LevelRecords::Result result = LevelRecords::recordCompletion(level, kGalaxy, kLevel, 0, score);
        EXPECT_FALSE(result.isNewHighScore);
        EXPECT_EQ(level.getHighScore(kGalaxy, kLevel, 0), 1500);
        expectTotals(5000, 4);
    }
    // A never-completed level won with 0 points is no completion either.
    LevelRecords::recordCompletion(level, kGalaxy, kLevel + 1, 0, 0);
    EXPECT_EQ(level.getNivelesDesbloqueados(kGalaxy, 0), kLevel + 1);
}

TEST_F(LevelRecordsTest, TheUnlockedCountStopsAtAllEighteenDone) {
    level.setNivelesDesbloqueados(kGalaxy, 2, 18);
    // Level 3 is far from the last open one, yet the count goes from 18 to 19: a first win adds
    // one wherever the level stands.
    LevelRecords::recordCompletion(level, kGalaxy, 3, 2, 100);
    EXPECT_EQ(level.getNivelesDesbloqueados(kGalaxy, 2), 19);
    // Clearing the record makes the next win a first one again, so only the cap can hold the count
    // at 19.
    level.setHighScore(kGalaxy, 3, 2, 0);
    LevelRecords::recordCompletion(level, kGalaxy, 3, 2, 100);
    EXPECT_EQ(level.getNivelesDesbloqueados(kGalaxy, 2), 19);
}

TEST_F(LevelRecordsTest, TheLastLevelAtEasyOpensNormalAndHard) {
    level.setNivelesDesbloqueados(kGalaxy, 0, 18);
    LevelRecords::recordCompletion(level, kGalaxy, LevelRecords::kLastLevelIndex, 0, 1000);
    EXPECT_EQ(level.getNivelesDesbloqueados(kGalaxy, 0), 19);
    EXPECT_EQ(level.getNivelesDesbloqueados(kGalaxy, 1), 1);
    EXPECT_EQ(level.getNivelesDesbloqueados(kGalaxy, 2), 1);
    // Only the galaxy that was finished opens its harder difficulties.
    EXPECT_EQ(level.getNivelesDesbloqueados(0, 1), 0);

    // At normal the last level opens nothing beyond its own count.
    LevelRecords::recordCompletion(level, kGalaxy, LevelRecords::kLastLevelIndex, 1, 1000);
    EXPECT_EQ(level.getNivelesDesbloqueados(kGalaxy, 1), 2);
    EXPECT_EQ(level.getNivelesDesbloqueados(kGalaxy, 2), 1);
}

TEST_F(LevelRecordsTest, StarsAreCountedAtTheDifficultyPlayed) {
    // Hard triples the thresholds: 6000 is two stars there.
    const LevelRecords::Result result = LevelRecords::recordCompletion(level, kGalaxy, kLevel, 2, 6000);
    EXPECT_EQ(result.stars, 2);
    EXPECT_EQ(level.getScoreBullets(kGalaxy, 2), 2);
    EXPECT_EQ(level.getScoreBullets(kGalaxy), 2);
    EXPECT_EQ(level.getHighScore(kGalaxy, 2), 6000);
    EXPECT_EQ(level.getHighScore(kGalaxy, 0), 0);
}

TEST_F(LevelRecordsTest, AtLeastOneGalaxyIsOpen) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Nothing has been stored yet; the floor of one applies here just as it does to the negative
    // value below.
    EXPECT_EQ(LevelRecords::getGalaxiasDesbloqueadas(), 1);
    store->setIntegerForKey(SettingsKeys::kGalaxiasDesbloqueadas, -3);
    EXPECT_EQ(LevelRecords::getGalaxiasDesbloqueadas(), 1);
    LevelRecords::setGalaxiasDesbloqueadas(3);
    EXPECT_EQ(LevelRecords::getGalaxiasDesbloqueadas(), 3);
    EXPECT_EQ(store->getIntegerForKey(SettingsKeys::kGalaxiasDesbloqueadas), 3);
}

} // namespace

namespace {

// An older build wrote a win key by key; a kill after the level's record left the totals and the unlock
// without it. Any later completion, even one that is no record, fills the gap, and lowers nothing.
TEST_F(LevelRecordsTest, ALaterCompletionFinishesWhatAnEarlierOneLeftUndone) {
    // Sets the level's record alone, leaving totals and unlock at zero, which is the state an
    // interrupted save leaves. The 900 that follows beats nothing, but the totals must rise to the
    // 2500 and two stars already on record.
    level.setHighScore(kGalaxy, kLevel, 0, 2500);
    const LevelRecords::Result result = LevelRecords::recordCompletion(level, kGalaxy, kLevel, 0, 900);
    EXPECT_FALSE(result.isNewHighScore);
    expectTotals(2500, 2);
    EXPECT_EQ(result.highScore, 2500);
    EXPECT_EQ(result.highScoreGalaxiaDifficulty, 2500);
    EXPECT_EQ(level.getNivelesDesbloqueados(kGalaxy, 0), 1);

    // Totals above the records (a level since removed from the catalogue) stay as they are.
    seedTotals(90000, 40);
    LevelRecords::recordCompletion(level, kGalaxy, kLevel, 0, 900);
    expectTotals(90000, 40);
}

TEST_F(LevelRecordsTest, TotalsNeverWrapPastTheIntLimit) {
    // 2147483000 plus 3000 is 2353 more than an int can hold, so the totals must stop at
    // 2147483647.
    seedTotals(2147483000, 4);
    const LevelRecords::Result result = LevelRecords::recordCompletion(level, kGalaxy, kLevel, 0, 3000);
    EXPECT_EQ(result.highScore, 2147483647);
    EXPECT_EQ(level.getHighScore(kGalaxy), 2147483647);
}

} // namespace

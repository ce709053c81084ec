// Keeps the totals and the unlocked levels in step with the per-level high scores when a level is won.
#pragma once

class Level;

class LevelRecords {
public:
    static constexpr int kMaxUnlockedCount = 18;
    static constexpr int kLastLevelIndex = 17;

    struct Result {
        // The level's record before this result; 0 when it had never been completed.
        int previousHighScore = 0;
        // Stars the final score earns at this level and difficulty.
        int stars = 0;
        bool isNewHighScore = false;
        // The totals after the update (unchanged when the result was no record).
        int highScore = 0;
        int highScoreGalaxia = 0;
        int highScoreGalaxiaDifficulty = 0;
    };

    // Stores a won level's final score: when it beats the level's record, the record becomes the score and
    // every total grows by the difference (by the whole score on a first completion), the star totals
    // likewise; a first completion also unlocks one more level, and the eighteenth level won at easy for
    // the first time opens normal and hard with one level each. The host's leaderboards take the totals
    // from the result. Everything it writes is one transaction of the store. Whatever the result, totals
    // below the sum of the records they cover and unlocks below what the completed levels opened (left by
    // an older build killed mid-way) are raised to it, never lowered.
    static Result recordCompletion(Level& level, int g, int l, int d, int finalScore);

    // "GalaxiasDesbloqueadas", at least 1 whatever is stored.
    static int getGalaxiasDesbloqueadas();
    static void setGalaxiasDesbloqueadas(int count);

private:
    // A total plus a gain, held within an int.
    static int addScore(int total, int gain);
    static void finishEarlierCompletions(Level& level, int g, int d, Result& result);
};

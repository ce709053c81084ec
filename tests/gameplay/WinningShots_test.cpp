// The record of winning shots: it reads back what it writes, rejects lines it cannot trust, and proposes
// thresholds under which the wins found earn one, two and three stars.
#include "gameplay/WinningShots.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds solved levels by hand and checks how their records are written, read, merged and
// summarised. Wins go into a level first, and summarise then derives its lowest and best scores,
// its fewest shots and its star thresholds. A win made here repeats one fixed shot, because the
// summary tests vary just the score and the number of shots.
SolvedLevel::Win win(int score, int shots) {
    return {"", score, std::vector<PlayFieldDriver::Shot>(shots, {90.0f, 1.0f, 1})};
}

// A score equal to a threshold has reached it: with 500, 600 and 700, a score of 600 gives two
// stars and 599 gives one.
int stars(const SolvedLevel& level, int score) {
    return score < level.umbral1 ? 0 : score < level.umbral2 ? 1 : score < level.umbral3 ? 2 : 3;
}

} // namespace

TEST(WinningShotsTest, ReadsBackWhatItWritesAndMergesByLevel) {
    SolvedLevel level;
    level.galaxy = 2;
    level.level = 8;
    level.difficulty = 1;
    level.allowance = 5;
    // The best win is entered first on purpose: after the round trip it is found at index 1,
    // behind the lowest.
    level.wins = {{"best", 1900, {{87.5f, 0.9f, 11}, {102.3f, 0.35f, 1}}},
                  {"lowest", 700, {{45.0f, 1.0f, 36}}}};
    level.summarise();
    std::vector<SolvedLevel> read;
    std::string error;
    ASSERT_TRUE(WinningShots::parse(WinningShots::format({level}), read, error)) << error;
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].sameLevel(level));
    EXPECT_EQ(read[0].allowance, 5);
    EXPECT_TRUE(read[0].winnable);
    ASSERT_EQ(read[0].wins.size(), 2u);
    EXPECT_EQ(read[0].wins[1].score, 1900);
    ASSERT_EQ(read[0].wins[1].shots.size(), 2u);
    EXPECT_FLOAT_EQ(read[0].wins[1].shots[0].angle, 87.5f);
    EXPECT_FLOAT_EQ(read[0].wins[1].shots[0].power, 0.9f);
    EXPECT_EQ(read[0].wins[1].shots[0].frames, 11);

    SolvedLevel first = level;
    first.galaxy = 0;
    SolvedLevel again = level;
    again.allowance = 6;
    // The copy with galaxy, level and difficulty unchanged replaces the entry, taking its
    // allowance from 5 to 6. The galaxy 0 copy is a new level and sorts ahead of it, so two
    // entries remain.
    WinningShots::merge(read, {again, first});
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].galaxy, 0);
    EXPECT_EQ(read[1].allowance, 6);
}

TEST(WinningShotsTest, RejectsLinesItCannotTrust) {
    // In order: a level with one field too few, an unknown difficulty, a win with no level before
    // it, a win for another level, a power above 1, a shot of zero frames, a win without shots,
    // and an unknown kind of line.
    const char* bad[] = {
        "level\t0\t0\teasy\t5\t1\t1\t500\t800\t500\t600\n",
        "level\t0\t0\tmedium\t5\t1\t1\t500\t800\t500\t600\t700\n",
        "win\t0\t0\teasy\tbest\t800\t90.0/1.00/1\n",
        "level\t0\t0\teasy\t5\t1\t1\t500\t800\t500\t600\t700\nwin\t0\t1\teasy\tbest\t800\t90.0/1.00/1\n",
        "level\t0\t0\teasy\t5\t1\t1\t500\t800\t500\t600\t700\nwin\t0\t0\teasy\tbest\t800\t90.0/1.50/1\n",
        "level\t0\t0\teasy\t5\t1\t1\t500\t800\t500\t600\t700\nwin\t0\t0\teasy\tbest\t800\t90.0/1.00/0\n",
        "level\t0\t0\teasy\t5\t1\t1\t500\t800\t500\t600\t700\nwin\t0\t0\teasy\tbest\t800\n",
        "shots\t0\t0\teasy\n",
    };
    for (const char* text : bad) {
        std::vector<SolvedLevel> read;
        std::string error;
        EXPECT_FALSE(WinningShots::parse(text, read, error)) << text;
        // The message must also say on which line the reading stopped.
        EXPECT_NE(error.find("line "), std::string::npos) << error;
    }
}

TEST(WinningShotsTest, ProposedThresholdsGiveEachBandToAWinFound) {
    struct Case {
        int difficulty;
        std::vector<SolvedLevel::Win> wins;
    };
    const Case cases[] = {
        {0, {win(500, 2), win(800, 1), win(650, 2), win(550, 3)}},
        {0, {win(1000, 1), win(950, 2), win(900, 3)}},
        {0, {win(300, 3), win(2600, 1), win(2500, 1), win(1200, 2)}},
        {2, {win(3000, 1), win(1800, 2), win(2400, 2)}},
    };
    for (const Case& c : cases) {
        SolvedLevel level;
        level.difficulty = c.difficulty;
        level.wins = c.wins;
        level.summarise();
        // Win scores carry the difficulty's multiplier but thresholds do not, so scores are
        // divided first: at difficulty 2 the factor is 3, and 3000, 2400 and 1800 are judged as
        // 1000, 800 and 600.
        const int factor = c.difficulty + 1;
        EXPECT_TRUE(level.winnable);
        EXPECT_GT(level.umbral1, 0);
        std::set<int> bands;
        for (const SolvedLevel::Win& kept : level.wins) {
            bands.insert(stars(level, kept.score / factor));
        }
        // Equality with the whole set asks for two things: each band has a win, and no kept win
        // falls below the first threshold.
        EXPECT_EQ(bands, (std::set<int>{1, 2, 3}))
            << level.umbral1 << "/" << level.umbral2 << "/" << level.umbral3;
        EXPECT_EQ(level.fewest, 1);
        // Nobody gets three stars far below the best win found.
        EXPECT_GE(level.umbral3 * factor, level.best * 9 / 10 / 50 * 50);
    }
}

TEST(WinningShotsTest, ProposesNoThresholdsFromFewerThanThreeScores) {
    SolvedLevel level;
    // Three wins but only two different scores, 700 and 800, which cannot fill three bands, so the
    // thresholds stay 0.
    level.wins = {win(800, 1), win(700, 2), win(800, 1)};
    level.summarise();
    EXPECT_TRUE(level.winnable);
    EXPECT_EQ(level.lowest, 700);
    EXPECT_EQ(level.best, 800);
    EXPECT_EQ(level.umbral1, 0);
    EXPECT_EQ(level.umbral3, 0);

    SolvedLevel none;
    none.summarise();
    EXPECT_FALSE(none.winnable);
    EXPECT_EQ(none.fewest, 0);
}

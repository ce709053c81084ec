// Every level of the catalogue is won within its launch allowance: the record beside this file
// (winning-shots.tsv, written by orvanta-solve) keeps winning shot lists of each level at each difficulty it
// was solved at, and each is replayed here from a fresh level with the same seed, through the touch path. A
// change to the physics or to a level that breaks a win, or moves a win into another star band, shows here;
// `make solve` finds the wins again. One test per level, so ctest runs them side by side.
#include "PlayField.h"
#include "RecordedWins.h"
#include "gameplay/LevelReplay.h"
#include "gameplay/WinningShots.h"

#include <tuple>

class LevelReplayTest : public PlayField, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(LevelReplayTest, EveryRecordedWinStillWinsInItsStarBand) {
    const auto [g, l] = GetParam();
    Level* catalogue = Level::sharedLevel();
    ASSERT_LT(g, catalogue->galaxyCount());
    if (l >= catalogue->count(g)) {
        GTEST_SKIP() << "galaxy " << g + 1 << " has only " << catalogue->count(g) << " levels";
    }
    bool easySolved = false;
    LevelReplay replay;
    for (const SolvedLevel& solved : recordedWins()) {
        if (solved.galaxy != g || solved.level != l) {
            continue;
        }
        const int d = solved.difficulty;
        SCOPED_TRACE(::testing::Message()
                     << "level " << g + 1 << "-" << l + 1 << " " << WinningShots::kDifficultyNames[d]);
        easySolved = easySolved || d == 0;
        ASSERT_TRUE(solved.winnable);
        ASSERT_FALSE(solved.wins.empty());
        EXPECT_EQ(solved.allowance, catalogue->getShoots(g, l, d)) << "the allowance changed: solve again";
        for (const SolvedLevel::Win& win : solved.wins) {
            SCOPED_TRACE(::testing::Message() << win.role << " win of " << win.score);
            ASSERT_LE(static_cast<int>(win.shots.size()), catalogue->getShoots(g, l, d));
            LevelReplay::Run run = replay.replay(g, l, d, win.shots);
            EXPECT_EQ(run.outcome, LevelReplay::Outcome::Won)
                << run.marblesLeft << " marbles left after " << run.shots << " shots";
            EXPECT_EQ(run.shots, static_cast<int>(win.shots.size()));
            int stars = catalogue->howManyScoreBullets(g, l, d, run.score);
            EXPECT_EQ(stars, catalogue->howManyScoreBullets(g, l, d, win.score))
                << "final score " << run.score;
            if (d == 0) {
                // The thresholds are cut from the player model's wins (docs/player-model.tsv), not from
                // these, but no win at easy may go without a star; where the arrow sways one may.
                EXPECT_GE(stars, 1) << "a win earns at least one star";
            }
        }
    }
    EXPECT_TRUE(easySolved) << "no winning list recorded at easy: run make solve";
}

INSTANTIATE_TEST_SUITE_P(Niveles, LevelReplayTest,
                         ::testing::Combine(::testing::Range(0, 4),
                                            ::testing::Range(0, Level::kLevelsPerGalaxy)),
                         [](const auto& info) {
                             return "galaxy" + std::to_string(std::get<0>(info.param) + 1) + "_level" +
                                    std::to_string(std::get<1>(info.param) + 1);
                         });

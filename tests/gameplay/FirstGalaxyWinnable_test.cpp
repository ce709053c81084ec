// Every level of the first galaxy can be won within its launch allowance: each row is a winning list of
// shots found by FirstGalaxySearch, replayed from a fresh level with the same seed. A change to the play
// field or to a level that breaks one of them shows here. The best of these wins earns three stars.
#include "FirstGalaxy.h"

#include <vector>

namespace {

struct WinningShots {
    int level;
    std::vector<PlayFieldDriver::Shot> shots;
};

const std::vector<WinningShots> kGanadores = {
    {0, {{90.6f, 0.55f}}},
    {1, {{90.0f, 0.55f}}},
    {2, {{102.5f, 1.00f}, {70.6f, 0.90f}}},
    {3, {{87.7f, 1.00f}, {90.8f, 0.35f}}},
    {4, {{87.1f, 0.75f}}},
    {5, {{87.5f, 0.90f}}},
    {6, {{92.5f, 1.00f}}},
    {7, {{73.7f, 1.00f}, {103.1f, 1.00f}}},
    {8, {{85.0f, 0.35f}, {85.0f, 0.90f}, {87.5f, 1.00f}}},
    {9, {{89.2f, 0.85f}}},
    {10, {{90.0f, 1.00f}, {98.6f, 0.35f}, {81.4f, 0.35f}}},
    {11, {{87.5f, 0.35f}, {90.5f, 0.75f}, {90.3f, 0.35f}, {92.8f, 0.35f}}},
    {12, {{95.0f, 1.00f}, {71.6f, 1.00f}, {106.7f, 0.35f}}},
    {13, {{74.0f, 0.35f}, {106.0f, 0.35f}, {80.8f, 0.35f}, {80.8f, 0.35f}, {56.0f, 0.75f}}},
    {14, {{111.6f, 0.75f}, {67.5f, 0.90f}}},
    {15, {{90.0f, 0.75f}, {92.4f, 0.35f}}},
    {16, {{103.6f, 0.75f}, {85.0f, 0.35f}, {81.8f, 1.00f}, {85.6f, 0.35f}}},
    {17, {{96.2f, 1.00f}, {77.6f, 1.00f}, {89.8f, 1.00f}}},
};

} // namespace

class FirstGalaxyWinnable : public FirstGalaxy {};

TEST_F(FirstGalaxyWinnable, EveryLevelIsWonWithinItsAllowanceAndItsBestWinEarnsThreeStars) {
    ASSERT_EQ(static_cast<int>(kGanadores.size()), Level::sharedLevel()->count(0));
    for (const WinningShots& row : kGanadores) {
        SCOPED_TRACE(::testing::Message() << "level " << row.level);
        int allowance = Level::sharedLevel()->getShoots(0, row.level, 0);
        ASSERT_LE(static_cast<int>(row.shots.size()), allowance);
        Run run = replay(row.level, row.shots);
        EXPECT_EQ(run.outcome, Outcome::Won)
            << run.marblesLeft << " marbles left after " << run.shots << " shots";
        EXPECT_EQ(run.shots, static_cast<int>(row.shots.size()));
        EXPECT_EQ(Level::sharedLevel()->howManyScoreBullets(0, row.level, 0, run.score), 3)
            << "final score " << run.score;
    }
}

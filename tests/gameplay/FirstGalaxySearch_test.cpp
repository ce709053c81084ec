// The search that found the winning shots of FirstGalaxyWinnable_test, kept as a tool: it is disabled in
// normal runs (it takes minutes). Run one level with
//   test_gameplay --gtest_also_run_disabled_tests --gtest_filter='*FirstGalaxySearch*/5'
// It plays greedily: from the shots found so far it tries every candidate (aimed at each live marble, a
// little to either side, and a sweep of the field, at several powers) from a fresh replay, keeps the one that
// knocks out the most marbles without losing the attempt (then the best score), and goes on until the level
// is won.
#include "FirstGalaxy.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kDesvios[] = {-5.0f, -2.5f, 0.0f, 2.5f, 5.0f};
constexpr float kPotencias[] = {0.35f, 0.55f, 0.75f, 0.9f, 1.0f};
constexpr float kGradosPorRadian = 57.29578f;
// Beside the aimed shots, a sweep of the field for bank shots around what stands in the way.
constexpr float kBarridoDesde = 40.0f;
constexpr float kBarridoHasta = 140.0f;
constexpr float kBarridoPaso = 2.0f;

} // namespace

class FirstGalaxySearch : public FirstGalaxy, public ::testing::WithParamInterface<int> {
protected:
    // The angles from the ball's start to each live marble.
    std::vector<float> objetivos(int l, const std::vector<Shot>& shots) {
        replay(l, shots);
        std::vector<float> angles;
        engine::Vec2 at = tirito()->getPosicionInicial();
        for (const auto& marble : layer()->getBolitas()) {
            if (marble->getEstado() == BolitaAbstracta::estadoTerminada) {
                continue;
            }
            engine::Vec2 d = marble->getSprite()->getPosition() - at;
            angles.push_back(std::atan2(d.y, d.x) * kGradosPorRadian);
        }
        return angles;
    }
};

TEST_P(FirstGalaxySearch, DISABLED_FindsWinningShots) {
    const int l = GetParam();
    const int allowance = Level::sharedLevel()->getShoots(0, l, 0);
    std::vector<Shot> shots;
    Run best;
    while (static_cast<int>(shots.size()) < allowance + 3) {
        std::vector<float> angles;
        for (float target : objetivos(l, shots)) {
            for (float offset : kDesvios) {
                angles.push_back(target + offset);
            }
        }
        for (float angle = kBarridoDesde; angle <= kBarridoHasta; angle += kBarridoPaso) {
            angles.push_back(angle);
        }
        Shot chosen;
        Run chosenRun;
        bool found = false;
        for (float angle : angles) {
            for (float power : kPotencias) {
                std::vector<Shot> trial = shots;
                // Angles to a tenth of a degree, so the list printed below is exactly what was played.
                trial.push_back({std::round(angle * 10.0f) / 10.0f, power});
                Run run = replay(l, trial);
                if (run.outcome == Outcome::Lost || run.outcome == Outcome::TimedOut) {
                    continue;
                }
                bool won = run.outcome == Outcome::Won;
                bool chosenWon = chosenRun.outcome == Outcome::Won;
                bool better = !found || won > chosenWon ||
                              (won == chosenWon &&
                               (run.marblesLeft < chosenRun.marblesLeft ||
                                (run.marblesLeft == chosenRun.marblesLeft && run.score > chosenRun.score)));
                if (better) {
                    found = true;
                    chosen = trial.back();
                    chosenRun = run;
                }
            }
        }
        ASSERT_TRUE(found) << "no shot keeps the attempt alive after " << shots.size() << " shots";
        shots.push_back(chosen);
        best = chosenRun;
        std::printf("level %d shot %zu: {%.1ff, %.2ff} leaves %d marbles, score %d\n", l, shots.size(),
                    chosen.angle, chosen.power, chosenRun.marblesLeft, chosenRun.score);
        if (best.outcome == Outcome::Won) {
            break;
        }
    }
    std::printf("RESULT level %d allowance %d shots %zu won %d final score %d: {", l, allowance, shots.size(),
                best.outcome == Outcome::Won ? 1 : 0, best.score);
    for (const Shot& shot : shots) {
        std::printf("{%.1ff, %.2ff}, ", shot.angle, shot.power);
    }
    std::printf("}\n");
    EXPECT_EQ(best.outcome, Outcome::Won);
}

INSTANTIATE_TEST_SUITE_P(Niveles, FirstGalaxySearch, ::testing::Range(0, Level::kLevelsPerGalaxy));

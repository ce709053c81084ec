/*
 * Builds levels with LevelEdit, runs a solver program on them through LevelProver and checks the
 * LevelProof that comes back. Control goes from start(), which launches the program, through
 * wait(), poll() or cancel(), to proof(), whose verdict and detail text say how it ended. The
 * first two tests hand that proof on to MyGalaxy::add, which accepts or refuses the level because
 * of it. The later tests replace the solver with a missing path, a silent program or small shell
 * scripts, so that failures can be produced at will.
 */
#include "data/LevelEdit.h"
#include "data/LevelProver.h"
#include "data/MyGalaxy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace level_prover_test {

// Four marbles in a small ring below the ball: a full-power shot straight down knocks them all out.
LevelDefinition winnable() {
    LevelEdit edit;
    LevelDefinition::Ring ring;
    ring.position = {384, 640};
    ring.scale = 0.7f;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and would not
    // compile in a function that returns a level.
    EXPECT_TRUE(edit.place(ring).ok());
    // The marbles sit 40 above and below the ring's centre and 32 to its left and right.
    for (engine::Vec2 at :
         {engine::Vec2(384, 600), engine::Vec2(352, 640), engine::Vec2(416, 640), engine::Vec2(384, 680)}) {
        LevelDefinition::Element marble;
        marble.position = at;
        marble.color = "Azul";
        EXPECT_TRUE(edit.place(marble).ok());
    }
    return edit.level();
}

// One launch for three marbles in three small rings far apart: no shot reaches them all.
LevelDefinition unwinnable() {
    LevelEdit edit;
    // The solver's message repeats this number: the test below looks for "within 1 launches".
    EXPECT_TRUE(edit.setShoots(1).ok());
    // The first two rings are 592 apart and the third is about 498 from either of them.
    for (engine::Vec2 at : {engine::Vec2(88, 960), engine::Vec2(680, 960), engine::Vec2(384, 560)}) {
        LevelDefinition::Ring ring;
        ring.position = at;
        ring.scale = 0.6f;
        EXPECT_TRUE(edit.place(ring).ok());
        LevelDefinition::Element marble;
        marble.position = at;
        marble.color = "Roja";
        EXPECT_TRUE(edit.place(marble).ok());
    }
    return edit.level();
}

// Both paths are macros the build has to define. Tests that need another program take this copy
// and change only the solver.
LevelProver::Settings settings() {
    LevelProver::Settings made;
    made.solver = ORVANTA_SOLVER;
    made.assets = ORVANTA_ASSET_DIR;
    made.trials = 4;
    return made;
}

// Gives each test a file path in a folder named after the process and the test, so parallel runs
// do not meet. The folder is not created here: a test that writes into it directly must create it
// first.
class LevelProverTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = (std::filesystem::temp_directory_path() /
                  ("orvanta-prover-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
                  MyGalaxy::kFileName)
                     .string();
        // Clears what an earlier run with the same process id may have left. A folder that does
        // not exist is no error for remove_all.
        std::filesystem::remove_all(std::filesystem::path(m_path).parent_path());
    }
    void TearDown() override { std::filesystem::remove_all(std::filesystem::path(m_path).parent_path()); }
    std::string m_path;
};

TEST_F(LevelProverTest, AWinnableLevelIsProvenAndSavedWithTheModelsMeasure) {
    const LevelDefinition level = winnable();
    LevelProver prover(settings());
    ASSERT_TRUE(prover.start(level).ok());
    EXPECT_TRUE(prover.working());
    prover.wait();
    EXPECT_FALSE(prover.working());
    const LevelProof& proof = prover.proof();
    // Fatal, because the numbers below mean something only for a proven level.
    ASSERT_TRUE(proof.proven()) << proof.detail;
    EXPECT_GE(proof.shots, 1);
    EXPECT_LE(proof.shots, level.shoots);
    // Both bounds are inclusive, so a level may be proven by one winning line and still have a
    // measured rate of 0.
    EXPECT_GE(proof.winRate, 0.0);
    EXPECT_LE(proof.winRate, 1.0);
    EXPECT_GT(proof.umbral1, 0);
    EXPECT_LE(proof.umbral1, proof.umbral2);
    EXPECT_LE(proof.umbral2, proof.umbral3);
    EXPECT_TRUE(proof.isFor(level));

    MyGalaxy galaxy(m_path);
    ASSERT_TRUE(galaxy.load().ok());
    ContentResult saved = galaxy.add(level, proof);
    ASSERT_TRUE(saved.ok()) << saved.error();
    // The thresholds that are saved come from the proof: add() puts them into the stored copy, as
    // the level passed in is const.
    EXPECT_EQ(galaxy.levels()[0].level.umbral3, proof.umbral3);
}

TEST_F(LevelProverTest, ALevelThatCannotBeWonIsNotProvenAndNotSaved) {
    const LevelDefinition level = unwinnable();
    LevelProver prover(settings());
    ASSERT_TRUE(prover.start(level).ok());
    // Polled as the editor does each frame, until the solver is done.
    while (prover.poll()) {
        // Blocking here keeps the loop from spinning while the solver runs; the next poll() then
        // finds it done.
        prover.wait();
    }
    const LevelProof& proof = prover.proof();
    EXPECT_EQ(proof.verdict, LevelProof::Verdict::NoWin) << proof.detail;
    EXPECT_NE(proof.detail.find("no win found within 1 launches"), std::string::npos) << proof.detail;
    MyGalaxy galaxy(m_path);
    ASSERT_TRUE(galaxy.load().ok());
    ContentResult refused = galaxy.add(level, proof);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("not proven"), std::string::npos) << refused.error();
    // A refused level must not even leave an empty galaxy file behind.
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(LevelProverTest, ASolverThatCannotRunOrSaysNothingGivesNoProof) {
    LevelProver::Settings missing = settings();
    // With no such program start() itself fails, so there is nothing to wait for and the reason is
    // in its result.
    missing.solver = "/nonexistent/orvanta-solve";
    LevelProver absent(missing);
    ContentResult started = absent.start(winnable());
    ASSERT_FALSE(started.ok());
    EXPECT_NE(started.error().find("cannot be started"), std::string::npos) << started.error();
    EXPECT_FALSE(absent.proof().proven());

    // A program that ends at once and says nothing of a proof.
    LevelProver::Settings silent = settings();
    // This starts and exits with success, so the failure shows only in the verdict after wait(). A
    // clean exit alone must never count as a proof.
    silent.solver = "/bin/true";
    LevelProver quiet(silent);
    ASSERT_TRUE(quiet.start(winnable()).ok());
    quiet.wait();
    EXPECT_EQ(quiet.proof().verdict, LevelProof::Verdict::Failed);
    EXPECT_NE(quiet.proof().detail.find("without a verdict"), std::string::npos);

    // Given up half-way: no proof either.
    LevelProver stopped(settings());
    ASSERT_TRUE(stopped.start(winnable()).ok());
    // No wait() follows: cancel() has to leave the prover idle by the time it returns.
    stopped.cancel();
    EXPECT_FALSE(stopped.working());
    EXPECT_FALSE(stopped.proof().proven());
}

TEST_F(LevelProverTest, EachVerdictOfTheSolverSaysWhy) {
    // A stand-in for the solver that says one thing and ends.
    const std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
    std::filesystem::create_directories(folder);
    // Each row gives the solver's output, the verdict expected and a piece of the detail text.
    // "proof proven 2 half" starts like a success but has a word where a number belongs, so it
    // must end as Failed and not as a proof with gaps.
    const struct {
        const char* says;
        LevelProof::Verdict verdict;
        const char* why;
    } cases[] = {
        {"progress depth 1\nproof outoftime 60", LevelProof::Verdict::OutOfTime,
         "time for the search ran out"},
        {"proof nowin 3", LevelProof::Verdict::NoWin, "within 3 launches"},
        {"proof failed levels[0]: missing key", LevelProof::Verdict::Failed, "missing key"},
        {"proof proven 2 0.5 100 200 300", LevelProof::Verdict::Proven, "won in 2 launches"},
        {"proof proven 2 half", LevelProof::Verdict::Failed, "cannot be read"},
        {"progress depth 1", LevelProof::Verdict::Failed, "without a verdict"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const std::filesystem::path script = folder / ("solver" + std::to_string(n++) + ".sh");
        // The script receives a backslash and an n, which printf turns into a line end, while a
        // newline inside the text is written as a real one between the quotes. The text serves as
        // printf's format, so rows must not contain a single quote or a percent sign. The
        // temporary stream closes at the end of this statement, which matters because a file still
        // open for writing may not be executable.
        std::ofstream(script) << "#!/bin/sh\nprintf '" << c.says << "\\n'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        LevelProver::Settings fake = settings();
        fake.solver = script.string();
        LevelProver prover(fake);
        ASSERT_TRUE(prover.start(winnable()).ok());
        prover.wait();
        EXPECT_EQ(prover.proof().verdict, c.verdict);
        EXPECT_NE(prover.proof().detail.find(c.why), std::string::npos) << prover.proof().detail;
    }
}

} // namespace level_prover_test

/*
 * These tests check a table that keeps the best score per leaderboard id and saves it as a text
 * file in a data folder. Scores go in through post() as text, and the results are read from
 * entries(), from the raw file, or from a second table opened on the same folder. The failure
 * cases compare the file before and after, since a refused or failed post must not alter it.
 */
#include "hosts/core/ScoreTable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class ScoreTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("orvanta-scores-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder is removed and not made again, so the first post has to work without one
        // being there.
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string fileText() const {
        std::ifstream in(m_dir / ScoreTable::kFileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path m_dir;
};

TEST_F(ScoreTableTest, KeepsTheBestPerLeaderboardAcrossRuns) {
    {
        ScoreTable table(m_dir.string());
        EXPECT_TRUE(table.post("leaderboard_total_score", "1200"));
        // A lower score is accepted and returns true, but the best stays 1200 until 1500 replaces
        // it.
        EXPECT_TRUE(table.post("leaderboard_total_score", "900"));
        EXPECT_TRUE(table.post("leaderboard_1._bode__total_score__", "300"));
        EXPECT_TRUE(table.post("leaderboard_total_score", "1500"));
    }
    ScoreTable reopened(m_dir.string());
    EXPECT_EQ(reopened.entries().at("leaderboard_total_score"), 1500);
    EXPECT_EQ(reopened.entries().at("leaderboard_1._bode__total_score__"), 300);
    // One line per id, with a tab before the score, in sorted order: '1' sorts before 't', so the
    // longer id comes first.
    EXPECT_EQ(fileText(), "leaderboard_1._bode__total_score__\t300\nleaderboard_total_score\t1500\n");
    // Saving goes through a temporary file beside the real one, and it must be gone after a
    // successful save.
    EXPECT_FALSE(fs::exists(m_dir / (std::string(ScoreTable::kFileName) + ".tmp")));
    std::string shown = reopened.format();
    EXPECT_NE(shown.find("leaderboard_total_score  1500"), std::string::npos);
}

TEST_F(ScoreTableTest, RefusesBadIdsAndScoresWithoutTouchingTheFile) {
    ScoreTable table(m_dir.string());
    ASSERT_TRUE(table.post("good", "5"));
    std::string before = fileText();
    // A tab or newline inside an id would break the line format. The last score would fit in 64
    // bits and is refused all the same.
    const std::pair<const char*, const char*> bad[] = {
        {"", "1"},         {"tab\tinside", "1"}, {"new\nline", "1"},      {"good", ""},
        {"good", "12abc"}, {"good", "1.5"},      {"good", "99999999999"},
    };
    for (const auto& [id, score] : bad) {
        std::string error;
        EXPECT_FALSE(table.post(id, score, &error)) << id << " " << score;
        EXPECT_FALSE(error.empty());
    }
    // One character over the limit is enough for a refusal. The error argument may be left out.
    EXPECT_FALSE(table.post(std::string(ScoreTable::kMaxIdLength + 1, 'x'), "1"));
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(table.entries().size(), 1u);
}

TEST_F(ScoreTableTest, SkipsDamagedLinesOfAnOldFile) {
    fs::create_directories(m_dir);
    // Lines without a tab, with a score that is no number, or with nothing at all are dropped. The
    // repeated id ends at 30, and a negative score is valid.
    std::ofstream(m_dir / ScoreTable::kFileName) << "a\t10\nno tab here\nb\tlots\na\t30\n\nc\t-4\n";
    ScoreTable table(m_dir.string());
    EXPECT_EQ(table.entries(), (std::map<std::string, std::int64_t>{{"a", 30}, {"c", -4}}));
}

TEST_F(ScoreTableTest, AFailedSaveIsReportedAndTheOldFileKept) {
    ScoreTable table(m_dir.string());
    ASSERT_TRUE(table.post("a", "1"));
    // A folder where the temporary file should go: no one, not even root, can open it for writing.
    fs::create_directories(m_dir / (std::string(ScoreTable::kFileName) + ".tmp"));
    std::string error;
    EXPECT_FALSE(table.post("a", "2", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    // The failed save of 2 leaves the earlier line in place.
    EXPECT_EQ(fileText(), "a\t1\n");
}

} // namespace

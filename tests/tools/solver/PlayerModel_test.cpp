// orvanta-solve --model on the fixture galaxy (tests/fixtures/solver): a marble straight ahead of the ball,
// a marble behind a wall of rocks that only a wormhole leads past, three marbles spread in a wide ring, and a
// marble far off to the side under a cloud, where no sweep of the field reaches it. The model plays the same
// trials for the same seed and others for another; it measures a wide window where any aim near the marble
// wins; taking out the wormhole changes the result of the level it is the idea of; and it does not aim at
// the marble the cloud hides, which it hits easily once the cloud is taken out.
#include "SolverCatalogue.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;

// A row of the model's record, by its columns.
struct ModelLine {
    std::vector<std::string> fields;
    double number(size_t column) const { return std::stod(fields.at(column)); }
};

std::vector<ModelLine> modelLines(const fs::path& record) {
    std::vector<ModelLine> rows;
    std::istringstream in(readFile(record));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        ModelLine row;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t')) {
            row.fields.push_back(field);
        }
        rows.push_back(row);
    }
    return rows;
}

// Columns of the record.
constexpr size_t kTrials = 4;
constexpr size_t kWins = 5;
constexpr size_t kWindowDegrees = 8;
constexpr size_t kWindowDrag = 9;
constexpr size_t kIdeaWins = 11;
constexpr size_t kBestLineChanged = 12;

} // namespace

class PlayerModelTest : public ::testing::Test {
protected:
    PlayerModelTest()
        : m_catalogue("player-model-test",
                      readFile(fs::path(ORVANTA_SOURCE_DIR) / "tests/fixtures/solver/Galaxia1.plist")) {}

    // The model's record of `levels` after a solve gave it winning lines to measure.
    std::vector<ModelLine> measure(const std::string& levels, const std::string& extra = "") {
        const fs::path shots = m_catalogue.root() / "shots.tsv";
        const fs::path record = m_catalogue.root() / "model.tsv";
        EXPECT_EQ(m_catalogue.solve("--levels " + levels + " --out " + shots.string()), 0)
            << m_catalogue.output();
        m_catalogue.solve("--model --levels " + levels + " --trials 6 --shots " + shots.string() + " --out " +
                          record.string() + " " + extra);
        return modelLines(record);
    }

    testing_support::SolverCatalogue m_catalogue;
};

TEST_F(PlayerModelTest, TheSameSeedPlaysTheSameTrialsAndAnotherSeedOthers) {
    auto run = [&](int seed, const std::string& name) {
        const fs::path record = m_catalogue.root() / name;
        m_catalogue.solve("--model --levels 0:2 --trials 10 --jobs 2 --seed " + std::to_string(seed) +
                          " --out " + record.string());
        return readFile(record);
    };
    const std::string first = run(1, "a.tsv");
    ASSERT_EQ(modelLines(m_catalogue.root() / "a.tsv").size(), 1u) << m_catalogue.output();
    EXPECT_EQ(run(1, "b.tsv"), first);
    EXPECT_NE(run(2, "c.tsv"), first);
}

TEST_F(PlayerModelTest, AnyAimNearAMarbleStraightAheadWins) {
    std::vector<ModelLine> rows = measure("0:0");
    ASSERT_EQ(rows.size(), 1u) << m_catalogue.output();
    const ModelLine& row = rows[0];
    EXPECT_EQ(row.number(kWins), row.number(kTrials));
    EXPECT_GE(row.number(kWindowDegrees), 3.0);
    EXPECT_GE(row.number(kWindowDrag), 10.0);
    // A level with no mechanic named has nothing to take out.
    EXPECT_EQ(row.number(kIdeaWins), -1);
}

TEST_F(PlayerModelTest, TakingOutTheOnlyWayPastTheWallChangesTheResult) {
    std::vector<ModelLine> rows = measure("0:1");
    ASSERT_EQ(rows.size(), 1u) << m_catalogue.output();
    const ModelLine& row = rows[0];
    EXPECT_EQ(row.fields.at(3), "wormhole");
    EXPECT_GE(row.number(kWins), row.number(kTrials) - 1);
    // Without the wormhole the wall stops the ball, and the best recorded line no longer wins.
    EXPECT_GE((row.number(kWins) - row.number(kIdeaWins)) / row.number(kTrials), 0.1);
    EXPECT_EQ(row.number(kBestLineChanged), 1);
    EXPECT_NE(m_catalogue.output().find("holds"), std::string::npos) << m_catalogue.output();
}

TEST_F(PlayerModelTest, AMarbleUnderTheCloudIsNotAimedAtUntilTheCloudIsGone) {
    std::vector<ModelLine> rows = measure("0:3");
    ASSERT_EQ(rows.size(), 1u) << m_catalogue.output();
    const ModelLine& row = rows[0];
    EXPECT_EQ(row.fields.at(3), "nebula");
    // The solver, which sees everything, wins it in one shot; the model, aiming blind, does not.
    EXPECT_GE(row.number(kWindowDegrees), 1.0);
    EXPECT_EQ(row.number(kWins), 0);
    // The cloud has no body: without it the same shots are played and the marble, in sight, is hit.
    EXPECT_GE(row.number(kIdeaWins), row.number(kTrials) / 2);
}

// The n-th (from 0) value of `key` in a galaxy file.
int nthInteger(const std::string& text, const std::string& key, int n) {
    size_t at = 0;
    for (int i = 0; i <= n; ++i) {
        at = text.find("<key>" + key + "</key>", at);
        if (at == std::string::npos) {
            return -1;
        }
        at += key.size();
    }
    at = text.find("<integer>", at);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + 9));
}

TEST_F(PlayerModelTest, ThresholdsFromTheModelGiveEveryWinAStarAndThreeToAFewOfThem) {
    const fs::path record = m_catalogue.root() / "model.tsv";
    const fs::path common = m_catalogue.root() / "assets" / "Common";
    m_catalogue.solve("--model --levels 0:2 --trials 20 --out " + record.string() + " --thresholds " +
                      common.string());
    std::vector<ModelLine> rows = modelLines(record);
    ASSERT_EQ(rows.size(), 1u) << m_catalogue.output();
    const std::string galaxy = readFile(common / "Galaxia1.plist");
    const int umbral1 = nthInteger(galaxy, "umbral1", 2);
    const int umbral3 = nthInteger(galaxy, "umbral3", 2);
    ASSERT_GT(umbral1, 0) << m_catalogue.output();
    // The other levels keep theirs.
    EXPECT_EQ(nthInteger(galaxy, "umbral1", 0), 100);
    std::istringstream scores(rows[0].fields.at(13));
    std::string score;
    int wins = 0;
    int three = 0;
    while (std::getline(scores, score, ',')) {
        ++wins;
        EXPECT_GE(std::stoi(score), umbral1);
        three += std::stoi(score) >= umbral3 ? 1 : 0;
    }
    ASSERT_GT(wins, 0);
    EXPECT_GE(100 * three, 10 * wins);
    EXPECT_LE(100 * three, 40 * wins);
}

TEST_F(PlayerModelTest, TheRecordKeepsTheRowsOfLevelsNotMeasuredAgain) {
    const fs::path record = m_catalogue.root() / "model.tsv";
    m_catalogue.solve("--model --levels 0:0,0:2 --trials 3 --out " + record.string());
    const std::string before = readFile(record);
    m_catalogue.solve("--model --levels 0:0 --trials 5 --out " + record.string());
    std::vector<ModelLine> rows = modelLines(record);
    ASSERT_EQ(rows.size(), 2u) << m_catalogue.output();
    EXPECT_EQ(rows[0].number(kTrials), 5);
    EXPECT_EQ(rows[1].number(kTrials), 3);
    EXPECT_NE(before, readFile(record));
}

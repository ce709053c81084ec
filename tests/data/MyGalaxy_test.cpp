/*
 * Checks that MyGalaxy stores a level only together with a proof that fits it, and that its file
 * survives bad input. The tests call load() first, then add() or remove(), and read the result
 * back through a fresh MyGalaxy on the same path, so that what they see comes from disk and not
 * from memory. Proofs are made up by hand here, which keeps the solver out of these tests.
 */
#include "data/LevelCode.h"
#include "data/LevelEdit.h"
#include "data/MyGalaxy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace my_galaxy_test {

// The file lies one folder below m_folder, and neither folder exists after SetUp, so saving has to
// create both. TearDown removes the whole tree.
class MyGalaxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::temp_directory_path() /
                   ("orvanta-mygalaxy-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(m_folder);
        m_path = (m_folder / "data" / MyGalaxy::kFileName).string();
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Only the marble's x varies, so two different values give two levels with different
    // identities and the same value gives the same level again.
    static LevelDefinition level(int marbleX) {
        LevelEdit edit;
        LevelDefinition::Ring ring;
        ring.position = {384, 600};
        ring.scale = 1.5f;
        EXPECT_TRUE(edit.place(ring).ok());
        LevelDefinition::Element marble;
        marble.position = {static_cast<float>(marbleX), 600};
        marble.color = "Verde";
        EXPECT_TRUE(edit.place(marble).ok());
        return edit.level();
    }

    // Builds a proof without running a solver. Only NoWin gets a matching detail text; other
    // verdicts carry "won in 1", so a test that reads the refusal's wording has to use NoWin.
    static LevelProof proofOf(const LevelDefinition& level, LevelProof::Verdict verdict) {
        LevelProof proof;
        proof.verdict = verdict;
        // This ties the proof to one level. Passing it to add() with another level must be
        // refused.
        proof.level = LevelProof::identity(level);
        proof.shots = 1;
        proof.winRate = 0.625;
        proof.umbral1 = 500;
        proof.umbral2 = 900;
        proof.umbral3 = 1300;
        proof.detail = verdict == LevelProof::Verdict::NoWin ? "no win found in 3 launches" : "won in 1";
        return proof;
    }

    std::filesystem::path m_folder;
    std::string m_path;
};

TEST_F(MyGalaxyTest, AProvenLevelIsSavedWithItsProofAndReadBack) {
    MyGalaxy galaxy(m_path);
    ASSERT_TRUE(galaxy.load().ok());
    EXPECT_TRUE(galaxy.levels().empty()) << "no file yet is an empty galaxy";
    const LevelDefinition first = level(384);
    ContentResult saved = galaxy.add(first, proofOf(first, LevelProof::Verdict::Proven));
    ASSERT_TRUE(saved.ok()) << saved.error();

    MyGalaxy again(m_path);
    ASSERT_TRUE(again.load().ok());
    ASSERT_EQ(again.levels().size(), 1u);
    const MyGalaxy::Entry& entry = again.levels()[0];
    // 0.625 is 5/8 and exact in binary, so the trip through text should not cost it any precision.
    EXPECT_DOUBLE_EQ(entry.winRate, 0.625);
    EXPECT_EQ(entry.level.umbral1, 500);
    EXPECT_EQ(entry.level.umbral3, 1300);
    // The identity must hold although saving has put the proof's thresholds into the level.
    EXPECT_EQ(LevelProof::identity(entry.level), LevelProof::identity(first));
    // The same format as the shipped galaxies: a "levels" list the catalogue reads.
    std::ifstream in(m_path);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<key>levels</key>"), std::string::npos);
    EXPECT_NE(text.find("<key>estaticos</key>"), std::string::npos);

    // remove() must write the file as well: the new object below reads it from disk and has to
    // find no levels.
    ASSERT_TRUE(again.remove(0).ok());
    MyGalaxy emptied(m_path);
    ASSERT_TRUE(emptied.load().ok());
    EXPECT_TRUE(emptied.levels().empty());
}

TEST_F(MyGalaxyTest, AnUnprovenLevelOrAProofOfAnotherLevelIsNotSaved) {
    MyGalaxy galaxy(m_path);
    ASSERT_TRUE(galaxy.load().ok());
    const LevelDefinition first = level(384);
    ContentResult unproven = galaxy.add(first, proofOf(first, LevelProof::Verdict::NoWin));
    ASSERT_FALSE(unproven.ok());
    EXPECT_NE(unproven.error().find("no win found"), std::string::npos) << unproven.error();
    ContentResult outOfTime = galaxy.add(first, proofOf(first, LevelProof::Verdict::OutOfTime));
    // Only the refusal is checked, since proofOf gives this verdict no wording of its own.
    EXPECT_FALSE(outOfTime.ok());
    // Proven, then moved a marble: the proof no longer holds.
    ContentResult stale = galaxy.add(level(400), proofOf(first, LevelProof::Verdict::Proven));
    ASSERT_FALSE(stale.ok());
    EXPECT_NE(stale.error().find("changed"), std::string::npos) << stale.error();
    EXPECT_FALSE(std::filesystem::exists(m_path)) << "nothing was written";
    EXPECT_TRUE(galaxy.levels().empty());
}

TEST_F(MyGalaxyTest, TheGalaxyHoldsAPageOfLevels) {
    MyGalaxy galaxy(m_path);
    ASSERT_TRUE(galaxy.load().ok());
    for (size_t i = 0; i < MyGalaxy::kMaxLevels; ++i) {
        // Steps of 8 give 300, 308, 316 and so on, so no two levels are the same.
        const LevelDefinition made = level(300 + 8 * static_cast<int>(i));
        ASSERT_TRUE(galaxy.add(made, proofOf(made, LevelProof::Verdict::Proven)).ok()) << i;
    }
    // 520 is not on the steps of 8 from 300, so this level is new and can only be refused because
    // the galaxy is full.
    const LevelDefinition more = level(520);
    EXPECT_FALSE(galaxy.add(more, proofOf(more, LevelProof::Verdict::Proven)).ok());
    EXPECT_EQ(galaxy.levels().size(), MyGalaxy::kMaxLevels);
}

TEST_F(MyGalaxyTest, ADamagedFileIsReportedAndNeverWrittenOver) {
    // The test writes the file itself, so it cannot rely on MyGalaxy to create the folder.
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path());
    // A level whose marble lies far outside the field.
    std::string text = LevelCode::fileText(level(384));
    const std::string broken = "<key>positionX</key>\n          <integer>9000</integer>";
    {
        // The enclosing block closes the stream, so the damaged text is on disk before it is read
        // back below.
        std::ofstream out(m_path);
        std::string damaged = text;
        const size_t marble = damaged.find("<string>marble</string>");
        // Searches backwards from the marble's type for the nearest x, which relies on positionX
        // being written ahead of the type within an element. A forward search from the start could
        // hit another piece.
        const size_t x = damaged.rfind("<key>positionX</key>", marble);
        ASSERT_NE(x, std::string::npos);
        // The 10 is the length of "</integer>", so the replaced span runs from the key to the end
        // of its value and 384 becomes 9000.
        damaged.replace(x, damaged.find("</integer>", x) + 10 - x, broken);
        out << damaged;
    }
    // The lambda is called on the spot so that the copy can be const. It is the reference for the
    // comparison at the end.
    const std::string before = [&] {
        std::ifstream in(m_path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    MyGalaxy galaxy(m_path);
    ContentResult loaded = galaxy.load();
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("mygalaxy.plist: levels[0]"), std::string::npos) << loaded.error();
    EXPECT_TRUE(galaxy.levels().empty());
    const LevelDefinition made = level(384);
    // The level and its proof fit each other, so the refusal comes from the failed load. Saving
    // now would replace the player's damaged file with a list that lacks its levels.
    EXPECT_FALSE(galaxy.add(made, proofOf(made, LevelProof::Verdict::Proven)).ok());
    std::ifstream in(m_path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), before);
}

} // namespace my_galaxy_test

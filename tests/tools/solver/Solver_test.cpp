// orvanta-solve run as a program on a catalogue of its own: it proves the level that can be won, reports the
// one that cannot (and fails), writes the record and the table, and finds the same wins however many jobs
// share the work.
#include "SolverCatalogue.h"
#include "gameplay/WinningShots.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// One marble alone in a ring straight above the ball: any good shot wins.
constexpr const char* kWinnable =
    "<dict><key>estaticos</key><array><dict><key>type</key><string>marble</string><key>positionX</key>"
    "<integer>384</integer><key>positionY</key><integer>600</integer><key>color</key><string>Roja</string>"
    "</dict></array><key>dinamicos</key><array/><key>troyas</key><array><dict><key>positionX</key>"
    "<integer>384</integer><key>positionY</key><integer>600</integer><key>scale</key><real>0.6</real>"
    "<key>persistent</key><false/></dict></array><key>tirito</key><dict><key>positionX</key><integer>384"
    "</integer><key>positionY</key><integer>170</integer></dict><key>stats</key><dict><key>shoots</key>"
    "<integer>1</integer><key>umbral1</key><integer>100</integer><key>umbral2</key><integer>200</integer>"
    "<key>umbral3</key><integer>300</integer></dict></dict>";
// A big dark marble in a ring wider than the field: one shot never moves it far enough to leave.
constexpr const char* kUnwinnable =
    "<dict><key>estaticos</key><array><dict><key>type</key><string>bigblackmarble</string><key>positionX"
    "</key><integer>384</integer><key>positionY</key><integer>600</integer><key>color</key><string>Oscuro"
    "</string></dict></array><key>dinamicos</key><array/><key>troyas</key><array><dict><key>positionX</key>"
    "<integer>384</integer><key>positionY</key><integer>512</integer><key>scale</key><real>9</real>"
    "<key>persistent</key><true/></dict></array><key>tirito</key><dict><key>positionX</key><integer>384"
    "</integer><key>positionY</key><integer>170</integer></dict><key>stats</key><dict><key>shoots</key>"
    "<integer>1</integer><key>umbral1</key><integer>100</integer><key>umbral2</key><integer>200</integer>"
    "<key>umbral3</key><integer>300</integer></dict></dict>";

// Wraps a dict in the XML declaration and the plist root element, so the level texts above can be
// nested in a larger dict before they become a file.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

using testing_support::readFile;

} // namespace

class SolverTest : public ::testing::Test {
protected:
    // The built assets, but a catalogue of one galaxy with the two levels above.
    SolverTest()
        : m_catalogue("solver-test", plist(std::string("<dict><key>levels</key><array>") + kWinnable +
                                           kUnwinnable + "</array></dict>")),
          m_root(m_catalogue.root()) {}

    int solve(const std::string& arguments) { return m_catalogue.solve(arguments); }

    testing_support::SolverCatalogue m_catalogue;
    fs::path m_root;
};

TEST_F(SolverTest, ProvesTheWinnableLevelReportsTheOtherAndFails) {
    const fs::path record = m_root / "record.tsv";
    const fs::path table = m_root / "levels.md";
    // Exit code 1 means the search ran but left a level without a win; 0 means every requested
    // level was won, and 2 a refused command line.
    ASSERT_EQ(solve("--jobs 2 --out " + record.string() + " --doc " + table.string()), 1)
        << readFile(m_root / "output.txt");
    EXPECT_NE(readFile(m_root / "output.txt").find("1 won within the allowance, 1 not won"),
              std::string::npos)
        << readFile(m_root / "output.txt");

    std::vector<SolvedLevel> levels;
    std::string error;
    ASSERT_TRUE(WinningShots::read(record.string(), levels, error)) << error;
    // The level without a win is recorded too, so the record has an entry for both and keeps them
    // in catalogue order.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_TRUE(levels[0].winnable);
    EXPECT_EQ(levels[0].fewest, 1);
    ASSERT_FALSE(levels[0].wins.empty());
    // The level allows a single shot, so every win found must consist of exactly one.
    for (const SolvedLevel::Win& win : levels[0].wins) {
        EXPECT_EQ(win.shots.size(), 1u);
        EXPECT_GT(win.score, 0);
    }
    EXPECT_FALSE(levels[1].winnable);
    EXPECT_TRUE(levels[1].wins.empty());
    EXPECT_EQ(levels[1].allowance, 1);
    // The table counts galaxies and levels from one: the level with indices 0:1 appears as 1-02.
    EXPECT_NE(readFile(table).find("| 1-02 |  | 1 | **no** |"), std::string::npos) << readFile(table);
}

TEST_F(SolverTest, FindsTheSameWinsOnOneJobAsOnTwo) {
    const fs::path alone = m_root / "alone.tsv";
    const fs::path shared = m_root / "shared.tsv";
    // Only the winnable level is asked for here, hence exit code 0; the run below includes the
    // other level and ends with 1.
    ASSERT_EQ(solve("--levels 0:0 --jobs 1 --out " + alone.string()), 0) << readFile(m_root / "output.txt");
    // Here the level shares the work with the other one, searched beside it.
    ASSERT_EQ(solve("--levels 0:1,0:0 --jobs 2 --out " + shared.string()), 1)
        << readFile(m_root / "output.txt");
    std::vector<SolvedLevel> one, two;
    std::string error;
    ASSERT_TRUE(WinningShots::read(alone.string(), one, error)) << error;
    ASSERT_TRUE(WinningShots::read(shared.string(), two, error)) << error;
    ASSERT_EQ(two.size(), 2u);
    // The second run names 0:1 first, yet its entry 0 is compared with level 0:0, so the record
    // must follow the catalogue and not the command line or the order in which jobs finish.
    // Comparing the formatted text covers everything the record format writes about the level.
    EXPECT_EQ(WinningShots::format({one.at(0)}), WinningShots::format({two.at(0)}));
}

TEST_F(SolverTest, BadCommandLinesChangeNothing) {
    const fs::path record = m_root / "record.tsv";
    // The marker text stands in for an earlier record: a run that opened its output file before
    // checking the arguments would wipe it. It is read again after every command, so a failure
    // names the arguments that caused it.
    std::ofstream(record) << "# kept\n";
    // "0" lacks the level part, while "0:9" is well formed but points past the two levels of the
    // galaxy.
    for (const char* arguments :
         {"--levels 0", "--levels 0:9", "--difficulty extreme", "--jobs 0", "--budget -1", "--frobnicate"}) {
        EXPECT_EQ(solve(std::string(arguments) + " --out " + record.string()), 2) << arguments;
        EXPECT_EQ(readFile(record), "# kept\n") << arguments;
    }
    // Thresholds and the table come from a record: without one there is nothing to write them from.
    const fs::path galaxyFile = m_root / "assets" / "Common" / "Galaxia1.plist";
    // The thresholds folder given below is the one holding this galaxy file, so its text is kept
    // beforehand to show that the refused run left it unchanged.
    const std::string galaxy = readFile(galaxyFile);
    EXPECT_EQ(solve("--rewrite --thresholds " + (m_root / "assets" / "Common").string()), 2);
    EXPECT_EQ(readFile(galaxyFile), galaxy);
}

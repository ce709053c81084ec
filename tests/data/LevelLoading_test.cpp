/*
 * Writes a catalogue and galaxy files into a content folder, loads them with Level and checks
 * either the error or the definitions that come out. LevelFiles supplies the property-list bodies,
 * and ContentFixture writes them under its root. One table-driven test goes through broken
 * content, where load() has to fail, name the place and leave no galaxies. The others pin down
 * what must still load: keys left out, unknown pieces, values right at the limits, and the "ipad"
 * folder taking precedence over "Common".
 */
#include "data/Level.h"

#include "ContentFixture.h"
#include "LevelFiles.h"

#include <gtest/gtest.h>

namespace {

using LevelLoadingTest = ContentFixture;

// Valid on its own: ball at (1, 2), three launches, and the marble that LevelFiles::level() adds
// by default. It has no ring, which loading accepts, although LevelEdit would not. Put in front of
// a broken level, it shows that the message gives the right level index.
const std::string kGoodLevel = LevelFiles::level(1, 2, LevelFiles::stats(3, 100, 200, 300));

// A moving asteroid whose `key` holds the real written as `text`, its other keys sane.
std::string movingAsteroid(const std::string& key, const std::string& text) {
    // The position, inside the field, and the size are fixed and valid, so an asteroid built here
    // can be refused only for the real that the caller picks.
    std::string entry =
        "<dict><key>type</key><string>asteroid</string><key>positionX</key><integer>384</integer>"
        "<key>positionY</key><integer>500</integer><key>size</key><string>small</string>";
    // The names are spelt as in the content files, so "velocidadangular" is all lower case, unlike
    // the field velocidadAngular. A key that matches none of them leaves all five at 1, and the
    // asteroid would then be a valid one.
    for (const char* name : {"rotation", "radioX", "radioY", "periodo", "velocidadangular"}) {
        // The comparison is by content, as key is a std::string. With "rotation" and "nan", the
        // rotation is written as nan and the other four as 1.
        entry += std::string("<key>") + name + "</key><real>" + (key == name ? text : "1") + "</real>";
    }
    return entry + "</dict>";
}

std::string manyMarbles(int count) {
    std::string marbles;
    for (int i = 0; i < count; ++i) {
        // Neighbouring marbles are one point apart and overlap, which loading allows. With 65 of
        // them x runs from 10 to 74, well inside the field, so only their number can be wrong.
        marbles += LevelFiles::marble(10 + i, 500, "Rojo");
    }
    return marbles;
}

// One row of the table: the two files to write and what the error must say. The rows are written
// out by BadContentStopsWithTheFileAndTheKey.
struct BadContent {
    const char* name;
    // Common/galaxias.plist as a plist body, and the whole text of Common/G1.plist ("" leaves a file out).
    std::string catalogue;
    // Complete text rather than a body, so that a row can also hold a file cut off in the middle,
    // which wrapping would not allow.
    std::string galaxyFile;
    // Every one of these must appear in the message.
    std::vector<std::string> mentions;
};

// A row breaks one rule and keeps the rest valid, since load() reports a single problem and a
// second fault could hide the one meant. Where the wording matters, the mention is a long piece of
// the message, such as the place, the key and the quoted value; elsewhere the file name and the
// key are enough.
std::vector<BadContent> badContent() {
    // Names one galaxy file, the one each row provides. The rows about the catalogue itself bring
    // their own body instead.
    const std::string catalogue = LevelFiles::catalogue({"G1.plist"});
    const auto plist = ContentFixture::plistText;
    // Wraps the levels into a list and then into a complete property list, as
    // BadContent::galaxyFile wants.
    const auto galaxyFile = [](const std::vector<std::string>& levels) {
        return ContentFixture::plistText(LevelFiles::galaxy(levels));
    };
    // In the wormhole exit row, the ring troyas[1] at (100, 100) has scale 0.5 and so a radius of
    // 50; the exit at (130, 100) is 30 points from its centre, while the entrance is clear of both
    // rings. The piece of the unknown type "future" stands first in that list, and the message
    // still says estaticos[1]: the index counts the entries of the file, including those that
    // loading skips. In the entrance row the mouth is 40 points from the centre of a ring of
    // radius 100.
    return {
        {"truncated galaxy file", catalogue, galaxyFile({kGoodLevel}).substr(0, 160), {"G1.plist"}},
        {"level without stats",
         catalogue,
         galaxyFile({kGoodLevel, LevelFiles::level(1, 2, "")}),
         {"G1.plist", "levels[1]", "\"stats\""}},
        {"stats without umbral3",
         catalogue,
         galaxyFile({LevelFiles::level(
             1, 2,
             "<key>stats</key><dict><key>shoots</key><integer>3</integer><key>umbral1</key><integer>1"
             "</integer><key>umbral2</key><integer>2</integer></dict>")}),
         {"G1.plist", "stats", "\"umbral3\""}},
        {"level without tirito",
         catalogue,
         galaxyFile({"<dict><key>estaticos</key><array/><key>dinamicos</key><array/>" +
                     LevelFiles::stats(3, 1, 2, 3) + "</dict>"}),
         {"G1.plist", "\"tirito\""}},
        {"level without estaticos",
         catalogue,
         galaxyFile({"<dict><key>dinamicos</key><array/><key>tirito</key><dict><key>positionX</key>"
                     "<integer>1</integer><key>positionY</key><integer>1</integer></dict>" +
                     LevelFiles::stats(3, 1, 2, 3) + "</dict>"}),
         {"G1.plist", "\"estaticos\""}},
        {"marble without colour",
         catalogue,
         galaxyFile({LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3),
                                       "<dict><key>type</key><string>marble</string><key>positionX</key>"
                                       "<integer>1</integer><key>positionY</key><integer>1</integer>"
                                       "</dict>")}),
         {"G1.plist", "estaticos[0]", "\"color\""}},
        {"moving asteroid without speed",
         catalogue,
         galaxyFile({LevelFiles::level(
             1, 2, LevelFiles::stats(3, 1, 2, 3), "",
             "<dict><key>type</key><string>asteroid</string><key>positionX</key><integer>1</integer>"
             "<key>positionY</key><integer>1</integer><key>size</key><string>small</string><key>rotation</"
             "key>"
             "<real>0</real><key>radioX</key><real>1</real><key>radioY</key><real>1</real><key>periodo</key>"
             "<real>0</real></dict>")}),
         {"G1.plist", "dinamicos[0]", "\"velocidadangular\""}},
        // A marble resting on a mouth inside a ring is carried off at the start of every attempt.
        {"wormhole exit inside a ring",
         catalogue,
         galaxyFile(
             {kGoodLevel, LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3),
                                            "<dict><key>type</key><string>future</string></dict>" +
                                                LevelFiles::wormhole(500, 500, 130, 100),
                                            "", LevelFiles::rings({{300, 800, 1.0f}, {100, 100, 0.5f}}))}),
         {"G1.plist", "levels[1]", "estaticos[1] (wormhole)", "exit", "troyas[1]"}},
        {"wormhole entrance inside a ring",
         catalogue,
         galaxyFile(
             {LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3), LevelFiles::wormhole(300, 760, 100, 100),
                                "", LevelFiles::rings({{300, 800, 1.0f}}))}),
         {"G1.plist", "levels[0]", "estaticos[0] (wormhole)", "entrance", "troyas[0]"}},
        {"galaxy file without levels", catalogue, plist("<dict/>"), {"G1.plist", "\"levels\""}},
        {"galaxy file missing", catalogue, "", {"G1.plist"}},
        {"catalogue without galaxies",
         "<dict/>",
         galaxyFile({kGoodLevel}),
         {"galaxias.plist", "\"galaxies\""}},
        {"catalogue missing", "", galaxyFile({kGoodLevel}), {"galaxias.plist"}},
        // Box2D asserts on a body moved by a value that is not finite.
        {"moving asteroid with a NaN rotation",
         catalogue,
         galaxyFile(
             {LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3), LevelFiles::marble(384, 700, "Rojo"),
                                movingAsteroid("rotation", "nan"))}),
         {"G1.plist: levels[0].dinamicos[0] (asteroid): \"rotation\" is 'nan'"}},
        {"moving asteroid with an infinite radius",
         catalogue,
         galaxyFile(
             {LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3), LevelFiles::marble(384, 700, "Rojo"),
                                movingAsteroid("radioX", "inf"))}),
         {"levels[0].dinamicos[0] (asteroid): \"radioX\" is 'inf'"}},
        {"moving asteroid period not finite",
         catalogue,
         galaxyFile(
             {LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3), LevelFiles::marble(384, 700, "Rojo"),
                                movingAsteroid("periodo", "-inf"))}),
         {"\"periodo\" is '-inf'"}},
        {"nebula of no size",
         catalogue,
         galaxyFile({LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3),
                                       LevelFiles::marble(384, 700, "Rojo") +
                                           "<dict><key>type</key><string>nebula</string><key>positionX</key>"
                                           "<integer>1</integer><key>positionY</key><integer>1</integer>"
                                           "<key>scale</key><real>0</real></dict>")}),
         {"levels[0].estaticos[1] (nebula): \"scale\" is '0'"}},
        // The allowance gets one added for the score, and the coin award grows with it.
        {"no launches",
         catalogue,
         galaxyFile({LevelFiles::level(1, 2, LevelFiles::stats(0, 1, 2, 3))}),
         {"levels[0].stats: \"shoots\" is '0', not a number from 1 to 99"}},
        {"negative launches",
         catalogue,
         galaxyFile({LevelFiles::level(1, 2, LevelFiles::stats(-4, 1, 2, 3))}),
         {"\"shoots\" is '-4'"}},
        {"launches at the integer limit",
         catalogue,
         galaxyFile({LevelFiles::level(1, 2, LevelFiles::stats(2147483647, 1, 2, 3))}),
         {"\"shoots\" is '2147483647'"}},
        {"negative threshold",
         catalogue,
         galaxyFile({LevelFiles::level(1, 2, LevelFiles::stats(3, -1, 2, 3))}),
         {"levels[0].stats: \"umbral1\" is '-1'"}},
        // It could never be won.
        {"level without marbles",
         catalogue,
         galaxyFile({kGoodLevel, LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3), "")}),
         {"G1.plist: levels[1].estaticos: no marble"}},
        // It would be won before any launch.
        {"marble outside the field",
         catalogue,
         galaxyFile(
             {LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3), LevelFiles::marble(900, 700, "Rojo"))}),
         {"G1.plist: levels[0].estaticos[0] (marble): \"positionX\" is '900'", "inside the field"}},
        {"ball outside the field",
         catalogue,
         galaxyFile({LevelFiles::level(-5, 2, LevelFiles::stats(3, 1, 2, 3))}),
         {"levels[0].tirito: \"positionX\" is '-5'"}},
        {"more pieces than a frame can step",
         catalogue,
         galaxyFile({LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3), manyMarbles(65))}),
         {"G1.plist: levels[0]: 65 pieces, more than the 64"}},
        {"control characters quoted escaped",
         catalogue,
         galaxyFile({LevelFiles::level(
             1, 2,
             "<key>stats</key><dict><key>shoots</key><string>3\x1b[2J\n</string><key>umbral1</key>"
             "<integer>1</integer><key>umbral2</key><integer>2</integer><key>umbral3</key><integer>3</"
             "integer>"
             "</dict>")}),
         {"\"shoots\" is '3\\x1b[2J\\n'"}},
        // One line naming the file and the key, not a missing-file line beside it.
        {"catalogue naming a file that is not there",
         "<dict><key>galaxies</key><array><dict><key>file</key><string>nan</string></dict></array></dict>",
         galaxyFile({kGoodLevel}),
         {"galaxias.plist: galaxies[0]: \"file\" names 'nan', which is not among the content files"}},
        // Looked for nowhere but among the content files, whatever is on the disk.
        {"catalogue naming a file up the tree",
         "<dict><key>galaxies</key><array><dict><key>file</key><string>../../../../etc/passwd</string></dict>"
         "</array></dict>",
         galaxyFile({kGoodLevel}),
         {"galaxies[0]: \"file\" names '../../../../etc/passwd', which leaves the content folder"}},
        {"catalogue naming an absolute file",
         "<dict><key>galaxies</key><array><dict><key>file</key><string>/etc/passwd</string></dict></array></"
         "dict>",
         galaxyFile({kGoodLevel}),
         {"galaxies[0]: \"file\" names '/etc/passwd', which leaves the content folder"}},
        {"catalogue file name of the wrong type",
         "<dict><key>galaxies</key><array><dict><key>file</key><integer>7</integer></dict></array></dict>",
         galaxyFile({kGoodLevel}),
         {"galaxias.plist: galaxies[0]: \"file\" is an integer, not a text"}},
        {"element type of the wrong type",
         catalogue,
         galaxyFile({LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3),
                                       "<dict><key>type</key><array/></dict>")}),
         {"G1.plist: levels[0].estaticos[0]: \"type\" is a list, not a text"}},
        {"position of the wrong type",
         catalogue,
         galaxyFile({LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3),
                                       "<dict><key>type</key><string>marble</string><key>positionX</key>"
                                       "<dict/><key>positionY</key><integer>1</integer><key>color</key>"
                                       "<string>Rojo</string></dict>")}),
         {"G1.plist: levels[0].estaticos[0] (marble): \"positionX\" is a dictionary, not a value"}},
        // The designers name the piece a level's idea is about from a fixed list.
        {"mechanic not among the pieces",
         catalogue,
         galaxyFile(
             {LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3), LevelFiles::marble(384, 700, "Rojo"), "",
                                "<key>mechanic</key><string>teleporter</string>")}),
         {"G1.plist: levels[0]: \"mechanic\" is 'teleporter'"}},
        {"mechanic of the wrong type",
         catalogue,
         galaxyFile(
             {LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3), LevelFiles::marble(384, 700, "Rojo"), "",
                                "<key>mechanic</key><integer>3</integer>")}),
         {"G1.plist: levels[0]: \"mechanic\" is an integer, not a text"}},
        {"second galaxy without its unlock difficulty",
         "<dict><key>galaxies</key><array><dict><key>file</key><string>G1.plist</string></dict><dict>"
         "<key>file</key><string>G1.plist</string></dict></array></dict>",
         galaxyFile({kGoodLevel}),
         {"galaxias.plist", "galaxies[1]", "\"difficulty\""}},
    };
}

TEST_F(LevelLoadingTest, BadContentStopsWithTheFileAndTheKey) {
    // The rows share one test, so the trace is what tells which of them failed.
    for (const BadContent& bad : badContent()) {
        SCOPED_TRACE(bad.name);
        // Clears what the previous row wrote. Without this, a row that leaves a file out would
        // find the old one and load it.
        std::filesystem::remove_all(m_root);
        // An empty string means that the file is not written at all, which is how the missing-file
        // rows work.
        if (!bad.catalogue.empty()) {
            writePlist("Common/galaxias.plist", bad.catalogue);
        }
        if (!bad.galaxyFile.empty()) {
            // Written as it stands, whereas writePlist() above puts the property-list frame around
            // the body.
            writeFile("Common/G1.plist", bad.galaxyFile);
        }
        // A new object for each row, so the checks for emptiness below cannot be met or spoilt by
        // an earlier load.
        Level level;
        ContentResult result = level.load();
        // Stops the whole test, so the rows after one that wrongly loads are not tried.
        ASSERT_FALSE(result.ok());
        for (const std::string& mention : bad.mentions) {
            EXPECT_NE(result.error().find(mention), std::string::npos) << result.error();
        }
        // Nothing half-loaded is left behind.
        EXPECT_EQ(level.galaxyCount(), 0);
        // Asking for a level that does not exist gives a default position instead of reading past
        // the end.
        EXPECT_EQ(level.getTirito(0, 0), engine::Vec2());
    }
}

TEST_F(LevelLoadingTest, OptionalKeysMayBeLeftOut) {
    // No rings, no "masive", no "persistent", an unknown element type without position.
    writePlist("Common/galaxias.plist", LevelFiles::catalogue({"G1.plist"}));
    // Three elements are written here: a black hole without "masive", one of an unknown type with
    // nothing but that type, and a marble. The level needs the marble, since one without any is
    // refused.
    writePlist("Common/G1.plist",
               LevelFiles::galaxy({LevelFiles::level(
                   1, 2, LevelFiles::stats(3, 1, 2, 3),
                   "<dict><key>type</key><string>blackhole</string><key>positionX</key><integer>5</integer>"
                   "<key>positionY</key><integer>6</integer></dict><dict><key>type</key><string>future"
                   "</string></dict>" +
                       LevelFiles::marble(300, 400, "Rojo"),
                   "",
                   "<key>troyas</key><array><dict><key>positionX</key><integer>1</integer><key>positionY"
                   "</key><integer>1</integer><key>scale</key><real>1</real></dict></array>")}));
    Level level;
    ContentResult result = level.load();
    ASSERT_TRUE(result.ok()) << result.error();
    const LevelDefinition& only = level.getDefinition(0, 0);
    // Only the black hole and the marble are kept. The unknown type is passed over without an
    // error, so the marble moves up to index 1 in the loaded list, though it is third in the file.
    ASSERT_EQ(only.estaticos.size(), 2u);
    EXPECT_FALSE(only.estaticos[0].masive);
    ASSERT_EQ(only.troyas.size(), 1u);
    EXPECT_FALSE(only.troyas[0].persistent);
    // A level that does not name a mechanic gets "none", not an empty text.
    EXPECT_EQ(only.mechanic, "none");
}

TEST_F(LevelLoadingTest, EveryPieceALevelsIdeaCanBeAboutIsRead) {
    writePlist("Common/galaxias.plist", LevelFiles::catalogue({"G1.plist"}));
    std::vector<std::string> levels;
    // Makes one level for each name, in the order of the list, so that a level's index is also the
    // index of its mechanic. A name added to kMechanics is covered without a change here.
    for (const char* mechanic : LevelDefinition::kMechanics) {
        // Each level holds just a marble, whatever it names: loading checks the name against the
        // list, not whether the level contains such a piece.
        levels.push_back(
            LevelFiles::level(1, 2, LevelFiles::stats(3, 1, 2, 3), LevelFiles::marble(384, 700, "Rojo"), "",
                              std::string("<key>mechanic</key><string>") + mechanic + "</string>"));
    }
    writePlist("Common/G1.plist", LevelFiles::galaxy(levels));
    Level level;
    ContentResult result = level.load();
    ASSERT_TRUE(result.ok()) << result.error();
    for (size_t l = 0; l < LevelDefinition::kMechanics.size(); ++l) {
        // Compares by position, so a mechanic read into the wrong level fails as well as one that
        // is not read.
        EXPECT_EQ(level.getDefinition(0, static_cast<int>(l)).mechanic, LevelDefinition::kMechanics[l]);
    }
}

// A ring's radius is 100 points at scale 1. A black hole may stand inside a ring: a marble it swallows there
// is out like anywhere else.
TEST_F(LevelLoadingTest, AWormholeJustOutsideARingAndABlackHoleInsideOneLoad) {
    writePlist("Common/galaxias.plist", LevelFiles::catalogue({"G1.plist"}));
    // Each mouth is one point clear of its ring. The entrance at (300, 699) is 101 from the centre
    // at (300, 800), whose ring reaches 100; the exit at (151, 100) is 51 from (100, 100), where
    // the ring reaches 50. The black hole stands in the centre of the first ring, 20 points from
    // the marble. LevelEdit would refuse that because of the pull, but loading does not apply that
    // rule.
    writePlist("Common/G1.plist",
               LevelFiles::galaxy({LevelFiles::level(
                   1, 2, LevelFiles::stats(3, 1, 2, 3),
                   LevelFiles::marble(300, 780, "Rojo") + LevelFiles::wormhole(300, 699, 151, 100) +
                       "<dict><key>type</key><string>blackhole</string><key>positionX</key><integer>300"
                       "</integer><key>positionY</key><integer>800</integer></dict>",
                   "", LevelFiles::rings({{300, 800, 1.0f}, {100, 100, 0.5f}}))}));
    Level level;
    ContentResult result = level.load();
    ASSERT_TRUE(result.ok()) << result.error();
    // The marble, the wormhole and the black hole are all kept; none is dropped in silence.
    EXPECT_EQ(level.getDefinition(0, 0).estaticos.size(), 3u);
}

// The limits leave room for any level a designer would write: the most pieces, at the field's edges.
TEST_F(LevelLoadingTest, TheLimitsAcceptSaneLevels) {
    writePlist("Common/galaxias.plist", LevelFiles::catalogue({"G1.plist"}));
    // The field is 768 by 1024 and its edges belong to it: one ball starts at (0, 1024), the other
    // at (768, 0), and the second level's marble lies in the corner (768, 1024). The first level
    // has exactly 64 pieces, where 65 are refused. Its thresholds of 0, 0 and 100000000 show that
    // zero is allowed and that two may be equal. The moving asteroid has a period of 0, which is
    // finite and therefore accepted.
    writePlist(
        "Common/G1.plist",
        LevelFiles::galaxy(
            {LevelFiles::level(0, 1024, LevelFiles::stats(99, 0, 0, 100000000), manyMarbles(64)),
             LevelFiles::level(768, 0, LevelFiles::stats(1, 1, 2, 3), LevelFiles::marble(768, 1024, "Rojo"),
                               movingAsteroid("periodo", "0"))}));
    Level level;
    ContentResult result = level.load();
    ASSERT_TRUE(result.ok()) << result.error();
    // 99 and 1 are the two ends of the allowed range of launches; 0 is among the refused values.
    EXPECT_EQ(level.getShoots(0, 0, 0), 99);
    EXPECT_EQ(level.getShoots(0, 1, 0), 1);
}

TEST_F(LevelLoadingTest, IpadIsSearchedBeforeCommon) {
    // Both folders hold content that loads, with different counts, so the result tells which file
    // was read. This catalogue lists two galaxies and the one in "ipad" lists one; the galaxy
    // files have two levels and five.
    writePlist("Common/galaxias.plist", LevelFiles::catalogue({"G1.plist", "G1.plist"}));
    writePlist("ipad/galaxias.plist", LevelFiles::catalogue({"G1.plist"}));
    writePlist("Common/G1.plist", LevelFiles::galaxy(LevelFiles::plainLevels(2)));
    writePlist("ipad/G1.plist", LevelFiles::galaxy(LevelFiles::plainLevels(5)));
    Level level;
    ContentResult result = level.load();
    ASSERT_TRUE(result.ok()) << result.error();
    // One galaxy means that the catalogue came from "ipad"; the one in "Common" would have given
    // two.
    EXPECT_EQ(level.galaxyCount(), 1);
    // The galaxy file is looked up in the same order as the catalogue: five levels come from
    // "ipad", where "Common" has two.
    EXPECT_EQ(level.count(0), 5);
}

} // namespace

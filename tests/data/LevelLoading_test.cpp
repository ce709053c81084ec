#include "data/Level.h"

#include "ContentFixture.h"
#include "LevelFiles.h"

#include <gtest/gtest.h>

namespace {

using LevelLoadingTest = ContentFixture;

const std::string kGoodLevel = LevelFiles::level(1, 2, LevelFiles::stats(3, 100, 200, 300));

struct BadContent {
    const char* name;
    // Common/galaxias.plist as a plist body, and the whole text of Common/G1.plist ("" leaves a file out).
    std::string catalogue;
    std::string galaxyFile;
    // Every one of these must appear in the message.
    std::vector<std::string> mentions;
};

std::vector<BadContent> badContent() {
    const std::string catalogue = LevelFiles::catalogue({"G1.plist"});
    const auto plist = ContentFixture::plistText;
    const auto galaxyFile = [](const std::vector<std::string>& levels) {
        return ContentFixture::plistText(LevelFiles::galaxy(levels));
    };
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
        {"second galaxy without its unlock difficulty",
         "<dict><key>galaxies</key><array><dict><key>file</key><string>G1.plist</string></dict><dict>"
         "<key>file</key><string>G1.plist</string></dict></array></dict>",
         galaxyFile({kGoodLevel}),
         {"galaxias.plist", "galaxies[1]", "\"difficulty\""}},
    };
}

TEST_F(LevelLoadingTest, BadContentStopsWithTheFileAndTheKey) {
    for (const BadContent& bad : badContent()) {
        SCOPED_TRACE(bad.name);
        std::filesystem::remove_all(m_root);
        if (!bad.catalogue.empty()) {
            writePlist("Common/galaxias.plist", bad.catalogue);
        }
        if (!bad.galaxyFile.empty()) {
            writeFile("Common/G1.plist", bad.galaxyFile);
        }
        Level level;
        ContentResult result = level.load();
        ASSERT_FALSE(result.ok());
        for (const std::string& mention : bad.mentions) {
            EXPECT_NE(result.error().find(mention), std::string::npos) << result.error();
        }
        // Nothing half-loaded is left behind.
        EXPECT_EQ(level.galaxyCount(), 0);
        EXPECT_EQ(level.getTirito(0, 0), engine::Vec2());
    }
}

TEST_F(LevelLoadingTest, OptionalKeysMayBeLeftOut) {
    // No rings, no "masive", no "persistent", an unknown element type without position.
    writePlist("Common/galaxias.plist", LevelFiles::catalogue({"G1.plist"}));
    writePlist("Common/G1.plist",
               LevelFiles::galaxy({LevelFiles::level(
                   1, 2, LevelFiles::stats(3, 1, 2, 3),
                   "<dict><key>type</key><string>blackhole</string><key>positionX</key><integer>5</integer>"
                   "<key>positionY</key><integer>6</integer></dict><dict><key>type</key><string>future"
                   "</string></dict>",
                   "",
                   "<key>troyas</key><array><dict><key>positionX</key><integer>1</integer><key>positionY"
                   "</key><integer>1</integer><key>scale</key><real>1</real></dict></array>")}));
    Level level;
    ContentResult result = level.load();
    ASSERT_TRUE(result.ok()) << result.error();
    const LevelDefinition& only = level.getDefinition(0, 0);
    ASSERT_EQ(only.estaticos.size(), 1u);
    EXPECT_FALSE(only.estaticos[0].masive);
    ASSERT_EQ(only.troyas.size(), 1u);
    EXPECT_FALSE(only.troyas[0].persistent);
}

// A ring's radius is 100 points at scale 1. A black hole may stand inside a ring: a marble it swallows there
// is out like anywhere else.
TEST_F(LevelLoadingTest, AWormholeJustOutsideARingAndABlackHoleInsideOneLoad) {
    writePlist("Common/galaxias.plist", LevelFiles::catalogue({"G1.plist"}));
    writePlist("Common/G1.plist",
               LevelFiles::galaxy({LevelFiles::level(
                   1, 2, LevelFiles::stats(3, 1, 2, 3),
                   LevelFiles::wormhole(300, 699, 151, 100) +
                       "<dict><key>type</key><string>blackhole</string><key>positionX</key><integer>300"
                       "</integer><key>positionY</key><integer>800</integer></dict>",
                   "", LevelFiles::rings({{300, 800, 1.0f}, {100, 100, 0.5f}}))}));
    Level level;
    ContentResult result = level.load();
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(level.getDefinition(0, 0).estaticos.size(), 2u);
}

TEST_F(LevelLoadingTest, IpadIsSearchedBeforeCommon) {
    writePlist("Common/galaxias.plist", LevelFiles::catalogue({"G1.plist", "G1.plist"}));
    writePlist("ipad/galaxias.plist", LevelFiles::catalogue({"G1.plist"}));
    writePlist("Common/G1.plist", LevelFiles::galaxy(LevelFiles::plainLevels(2)));
    writePlist("ipad/G1.plist", LevelFiles::galaxy(LevelFiles::plainLevels(5)));
    Level level;
    ContentResult result = level.load();
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(level.galaxyCount(), 1);
    EXPECT_EQ(level.count(0), 5);
}

} // namespace

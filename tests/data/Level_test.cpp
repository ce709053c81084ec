/*
 * Checks how Level turns a galaxy catalogue and its level files into values, and how it keeps
 * player records. Before each fixture test, two small galaxies are written as property lists and
 * then loaded, so the expected numbers below come from that text. The content tests compare the
 * raw dictionaries, the plain definitions built from them and the answers for indices out of
 * range. The record tests write through Level or straight into the UserDefault store and read back
 * from the other side, which shows the key in use.
 */
#include "data/Level.h"

#include "ContentFixture.h"
#include "LevelFiles.h"
#include "data/SettingsKeys.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::Vec2;
using ElementType = LevelDefinition::ElementType;

// Four entries, of which three are built: "comet" is no known type. The black hole has no key for
// being massive, so the test that expects false checks the default. The counts 4 and 3 in the
// tests below depend on this list.
const std::string kFirstLevelElements =
    LevelFiles::marble(300, 400, "Rojo") +
    "<dict><key>type</key><string>comet</string><key>positionX</key><integer>1</integer></dict>"
    "<dict><key>type</key><string>blackhole</string><key>positionX</key><integer>500</integer>"
    "<key>positionY</key><integer>600</integer></dict>"
    "<dict><key>type</key><string>wormhole</string><key>enterX</key><integer>10</integer>"
    "<key>enterY</key><integer>20</integer><key>exitX</key><integer>30</integer>"
    "<key>exitY</key><integer>40</integer></dict>";
// A nebula is not a moving element: only the asteroid of this list is built.
const std::string kFirstLevelMoving =
    "<dict><key>type</key><string>nebula</string><key>positionX</key><integer>1</integer>"
    "<key>positionY</key><integer>2</integer><key>scale</key><real>1</real></dict>"
    "<dict><key>type</key><string>asteroid</string><key>positionX</key><integer>384</integer>"
    "<key>positionY</key><integer>470</integer><key>size</key><string>medium</string>"
    "<key>rotation</key><real>15</real><key>radioX</key><real>200</real><key>radioY</key><real>40</real>"
    "<key>periodo</key><real>1.5</real><key>velocidadangular</key><real>-1.25</real></dict>";
// Extra keys placed inside a level's dictionary. Only level 0 of galaxy 0 gets them, so the other
// levels stand for files without "troyas".
const std::string kFirstLevelRings =
    "<key>troyas</key><array><dict><key>positionX</key><integer>384</integer>"
    "<key>positionY</key><integer>640</integer><key>scale</key><real>0.9</real>"
    "<key>persistent</key><true/></dict></array>";
// Integer fields written as reals and text still read as whole numbers.
const std::string kLooseStats =
    "<key>stats</key><dict><key>shoots</key><real>7.9</real>"
    "<key>umbral1</key><string>500</string><key>umbral2</key><integer>900</integer>"
    "<key>umbral3</key><string>1400.6</string></dict>";

// Galaxy 0 holds three levels (not eighteen), galaxy 1 one.
class LevelTest : public ContentFixture {
protected:
    // The base setup runs first, and the files must be written before the load that reads them.
    void SetUp() override {
        ContentFixture::SetUp();
        // Galaxy files are named relative to Common, subfolder included: "Levels/G2.plist" is
        // written below as Common/Levels/G2.plist.
        writePlist("Common/galaxias.plist", LevelFiles::catalogue({"G1.plist", "Levels/G2.plist"}));
        // Each level has its own ball position, (100, 200), (110, 210) and (120, 220), so a test
        // can tell from the answer which level was read.
        writePlist("Common/G1.plist",
                   LevelFiles::galaxy({
                       LevelFiles::level(100, 200, LevelFiles::stats(5, 1000, 2000, 3000),
                                         kFirstLevelElements, kFirstLevelMoving, kFirstLevelRings),
                       LevelFiles::level(110, 210, kLooseStats),
                       LevelFiles::level(120, 220, LevelFiles::stats(3, 3000, 2000, 1000)),
                   }));
        writePlist("Common/Levels/G2.plist", LevelFiles::galaxy(LevelFiles::plainLevels(1)));
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on half-loaded
        // content.
        ContentResult result = level.load();
        ASSERT_TRUE(result.ok()) << result.error();
    }

    // GoogleTest builds a new fixture object for each test, so this starts unloaded every time.
    Level level;
};

// The second galaxy's level is a plain one from the helper, with its ball at (0, 100), unlike any
// position in the first galaxy.
TEST_F(LevelTest, ReadsTheGalaxiesAndTheirLevelsInFileOrder) {
    EXPECT_EQ(level.galaxyCount(), 2);
    EXPECT_EQ(level.count(0), 3);
    EXPECT_EQ(level.count(1), 1);
    EXPECT_EQ(level.getLevels(0).size(), 3u);
    EXPECT_EQ(level.getDifficultyUnlock(1), "Normal");
    EXPECT_EQ(level.getTirito(1, 0), Vec2(0, 100));
}

TEST_F(LevelTest, LevelsPastTheEndOrNegativeMeanLevelZero) {
    struct Case {
        int asked;
        int used;
    };
    // Levels 0 and 2 are the ends of the valid range and answer for themselves. 3 is the first
    // index past the end and -1 the first below zero.
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{3, 0}, Case{99, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(level.getTirito(0, c.asked), level.getTirito(0, c.used));
        EXPECT_EQ(level.getStaticElements(0, c.asked).size(), level.getStaticElements(0, c.used).size());
        EXPECT_EQ(level.getUmbralInferior(0, c.asked, 0), level.getUmbralInferior(0, c.used, 0));
        // A score of 1500 tells the levels apart: it earns one star on level 0, whose thresholds
        // start at 1000, and none on level 2, which starts at 3000.
        EXPECT_EQ(level.howManyScoreBullets(0, c.asked, 0, 1500),
                  level.howManyScoreBullets(0, c.used, 0, 1500));
        // Comparing addresses shows that the fallback returns level 0's own stored definition, not
        // an equal copy.
        EXPECT_EQ(&level.getDefinition(0, c.asked), &level.getDefinition(0, c.used));
    }
    // The comparisons above would also hold if every level gave the same answer, so two positions
    // are checked against fixed values.
    EXPECT_EQ(level.getTirito(0, 99), Vec2(100, 200));
    EXPECT_EQ(level.getTirito(0, 2), Vec2(120, 220));
}

TEST_F(LevelTest, ShootsAreReadForTheLevelAskedWithoutFallback) {
    // The difficulty does not scale the shots: the 5 in the file is still 5 at difficulty 2, where
    // the thresholds are tripled.
    EXPECT_EQ(level.getShoots(0, 0, 2), 5);
    EXPECT_EQ(level.getShoots(0, 1, 0), 7);
    // Level 0 grants 5; a level past the end has no allowance at all.
    EXPECT_EQ(level.getShoots(0, 3, 0), 0);
    // Unlike the getters in the previous test, negative levels do not fall back to level 0 either,
    // and an unknown galaxy also gives 0.
    EXPECT_EQ(level.getShoots(0, -1, 0), 0);
    EXPECT_EQ(level.getShoots(5, 0, 0), 0);
}

TEST_F(LevelTest, StarsAtNormalDifficultyDoubleTheThresholds) {
    EXPECT_EQ(level.getUmbralInferior(0, 0, 1), 2000);
    EXPECT_EQ(level.getUmbralMedio(0, 0, 1), 4000);
    EXPECT_EQ(level.getUmbralSuperior(0, 0, 1), 6000);
    struct Case {
        int difficulty;
        int score;
        int stars;
    };
    // Level 0 has thresholds 1000, 2000 and 3000. Difficulty 1 doubles them, so 5999 stays below
    // 6000 and gives two stars; difficulty 2 triples them, so 9000 is the first score with three.
    // Difficulties 7 and -1 count with factor 1, so 3000 gives three stars and 2999 two. Reaching
    // a threshold exactly is enough.
    const Case cases[] = {{1, 1999, 0}, {1, 2000, 1}, {1, 5999, 2}, {1, 6000, 3}, {0, 999, 0},
                          {0, 1000, 1}, {2, 8999, 2}, {2, 9000, 3}, {7, 3000, 3}, {-1, 2999, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " score " << c.score);
        EXPECT_EQ(level.howManyScoreBullets(0, 0, c.difficulty, c.score), c.stars);
    }
}

// The order matters for 2500: a search from the highest star down would find it above umbral3 and
// grant three stars.
TEST_F(LevelTest, ThresholdsAreTestedInOrderEvenWhenTheyFall) {
    // umbral1 3000, umbral2 2000, umbral3 1000: below the first is nothing, reaching it is everything.
    EXPECT_EQ(level.howManyScoreBullets(0, 2, 0, 2500), 0);
    EXPECT_EQ(level.howManyScoreBullets(0, 2, 0, 3000), 3);
}

TEST_F(LevelTest, WholeNumberFieldsDropTheirFractionWhateverTheirEncoding) {
    const LevelDefinition& loose = level.getDefinition(0, 1);
    EXPECT_EQ(loose.shoots, 7);
    EXPECT_EQ(loose.umbral1, 500);
    EXPECT_EQ(loose.umbral3, 1400);
    // The fraction goes before the factor is applied: 1400.6 becomes 1400, and 1400 times 3 is
    // 4200. Scaling first would give 4201.8.
    EXPECT_EQ(level.getUmbralSuperior(0, 1, 2), 4200);
}

TEST_F(LevelTest, ElementsAsPlainValues) {
    const LevelDefinition& first = level.getDefinition(0, 0);
    // Fatal, because the lines below index the list. The skipped entry leaves no gap: the black
    // hole is third in the file but sits at index 1.
    ASSERT_EQ(first.estaticos.size(), 3u) << "the unknown \"comet\" is skipped";
    EXPECT_EQ(first.estaticos[0].type, ElementType::Marble);
    EXPECT_EQ(first.estaticos[0].position, Vec2(300, 400));
    EXPECT_EQ(first.estaticos[0].color, "Rojo");
    EXPECT_EQ(first.estaticos[1].type, ElementType::BlackHole);
    EXPECT_FALSE(first.estaticos[1].masive);
    EXPECT_EQ(first.estaticos[2].type, ElementType::Wormhole);
    // A wormhole's enterX and enterY fill the common position field; exitX and exitY go to a field
    // of their own.
    EXPECT_EQ(first.estaticos[2].position, Vec2(10, 20));
    EXPECT_EQ(first.estaticos[2].exit, Vec2(30, 40));

    ASSERT_EQ(first.dinamicos.size(), 1u) << "the nebula among the moving elements is skipped";
    const LevelDefinition::PathAsteroid& rock = first.dinamicos[0];
    EXPECT_EQ(rock.position, Vec2(384, 470));
    EXPECT_EQ(rock.size, "medium");
    EXPECT_FLOAT_EQ(rock.rotation, 15.0f);
    EXPECT_FLOAT_EQ(rock.radioX, 200.0f);
    EXPECT_FLOAT_EQ(rock.radioY, 40.0f);
    EXPECT_FLOAT_EQ(rock.periodo, 1.5f);
    // The file spells this key "velocidadangular", without the capital of the field, and the sign
    // is kept.
    EXPECT_FLOAT_EQ(rock.velocidadAngular, -1.25f);

    ASSERT_TRUE(first.hasTroyas);
    ASSERT_EQ(first.troyas.size(), 1u);
    EXPECT_EQ(first.troyas[0].position, Vec2(384, 640));
    // 0.9 has no exact binary form, so the comparison allows a few units of rounding.
    EXPECT_FLOAT_EQ(first.troyas[0].scale, 0.9f);
    EXPECT_TRUE(first.troyas[0].persistent);
}

TEST_F(LevelTest, TheRawDictionariesStayAsTheFileHasThem) {
    // The raw lists still hold the "comet" and the "nebula": 4 and 2 entries here against 3 and 1
    // in the built definition.
    EXPECT_EQ(level.getStaticElements(0, 0).size(), 4u);
    EXPECT_EQ(level.getDynamicElements(0, 0).size(), 2u);
    // Fatal, since the next line dereferences the pointer.
    ASSERT_NE(level.getTroyas(0, 0), nullptr);
    EXPECT_EQ(level.getTroyas(0, 0)->size(), 1u);
    EXPECT_EQ(level.getTroyas(0, 1), nullptr) << "a level without \"troyas\" has no rings";
    EXPECT_FALSE(level.getDefinition(0, 1).hasTroyas);
}

TEST_F(LevelTest, BestTimeAndShotsSettersFoldLevelsPastTheEndOntoLevelZero) {
    level.setBestTime(0, 40, 0, 12.5f);
    // Read straight from the store, so the check does not depend on how the getter picks its key.
    EXPECT_EQ(engine::UserDefault::getInstance()->getFloatForKey(SettingsKeys::bestTime(0, 0, 0)), 12.5f);
    EXPECT_EQ(level.getBestTime(0, 40, 0), 0.0f) << "the getter reads level 40's own key";
    EXPECT_EQ(level.getBestTime(0, 0, 0), 12.5f);

    // Galaxy 0 has three levels, so 3 is the first index that the setter folds onto level 0. The
    // getter for level 3 then finds nothing under its own key.
    level.setBestShoots(0, 3, 1, 4);
    EXPECT_EQ(level.getBestShoots(0, 0, 1), 4);
    EXPECT_EQ(level.getBestShoots(0, 3, 1), 0);

    // Within the galaxy, and for the high score always, the level goes into the key as given.
    level.setBestTime(0, 2, 0, 8.25f);
    EXPECT_EQ(level.getBestTime(0, 2, 0), 8.25f);
    // With four arguments the order is galaxy, level, difficulty, score. Level 40 is not folded
    // here, so level 0 keeps no record.
    level.setHighScore(0, 40, 0, 900);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SettingsKeys::highScore(0, 40, 0)), 900);
    EXPECT_EQ(level.getHighScore(0, 0, 0), 0);
}

// A damaged or hand-edited store: a best time that could never be beaten or shown reads as no record.
TEST_F(LevelTest, ABestTimeThatIsNoTimeReadsAsNoRecord) {
    const struct Case {
        float stored;
        float read;
    } cases[] = {{12.5f, 12.5f},
                 {-3.0f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 0.0f},
                 {-std::numeric_limits<float>::infinity(), 0.0f}};
    for (const Case& c : cases) {
        // Written past setBestTime, so the getter alone decides what an unusable value means. Each
        // pass overwrites the same key.
        engine::UserDefault::getInstance()->setFloatForKey(SettingsKeys::bestTime(0, 1, 2), c.stored);
        EXPECT_EQ(level.getBestTime(0, 1, 2), c.read) << c.stored;
    }
}

TEST_F(LevelTest, RecordsReadZeroUntilWrittenAndGoToTheirOwnKeys) {
    EXPECT_EQ(level.getHighScore(), 0);
    EXPECT_EQ(level.getHighScore(1), 0);
    EXPECT_EQ(level.getHighScore(1, 2), 0);
    EXPECT_EQ(level.getScoreBullets(1), 0);
    EXPECT_EQ(level.getNivelesDesbloqueados(1, 2), 0);
    EXPECT_EQ(level.getBestShoots(0, 1, 0), 0);

    // The number of arguments picks the record: overall, per galaxy, or per galaxy and difficulty.
    // Note that setHighScore(1, 2, 300) means galaxy, difficulty, score, while getHighScore with
    // three arguments takes galaxy, level, difficulty. The values all differ, so a mixed-up key
    // shows.
    level.setHighScore(100);
    level.setHighScore(1, 200);
    level.setHighScore(1, 2, 300);
    level.setScoreBullets(1, 4);
    level.setScoreBullets(1, 2, 5);
    level.setNivelesDesbloqueados(1, 2, 6);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The keys are spelled out instead of built with SettingsKeys, so a change of format, which
    // would orphan saved records, fails here.
    EXPECT_EQ(store->getIntegerForKey("HighScore"), 100);
    EXPECT_EQ(store->getIntegerForKey("HighScoreGalaxia01"), 200);
    EXPECT_EQ(store->getIntegerForKey("HighScoreGalaxia01Difficulty02"), 300);
    EXPECT_EQ(store->getIntegerForKey("ScoreBulletsGalaxia01"), 4);
    EXPECT_EQ(store->getIntegerForKey("ScoreBulletsGalaxia01Difficulty02"), 5);
    EXPECT_EQ(store->getIntegerForKey("NivelesDesbloqueadosGalaxy1Difficulty2"), 6);
}

TEST_F(LevelTest, UnknownGalaxiesReadEmpty) {
    // Two galaxies are loaded, so 2 is the first unknown index. Each getter answers with an empty
    // or zero value, so callers need no range check before asking.
    EXPECT_EQ(level.count(2), 0);
    EXPECT_EQ(level.count(-1), 0);
    EXPECT_TRUE(level.getLevels(7).empty());
    EXPECT_TRUE(level.getStaticElements(7, 0).empty());
    EXPECT_EQ(level.getTroyas(7, 0), nullptr);
    EXPECT_EQ(level.getTirito(7, 0), Vec2());
    EXPECT_EQ(level.getDifficultyUnlock(7), "");
}

// Needs no loaded content, because factor is static. Values outside 0 to 2 give 1, which is why
// odd difficulties leave thresholds unscaled.
TEST(LevelFactorTest, DifficultyFactors) {
    EXPECT_EQ(Level::factor(0), 1.0f);
    EXPECT_EQ(Level::factor(1), 2.0f);
    EXPECT_EQ(Level::factor(2), 3.0f);
    EXPECT_EQ(Level::factor(3), 1.0f);
    EXPECT_EQ(Level::factor(-1), 1.0f);
}

} // namespace

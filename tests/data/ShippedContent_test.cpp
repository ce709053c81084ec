/*
 * Sweeps the shipped levels and shop tables and fails where a value breaks a rule the game depends
 * on. Most tests load a Level of their own, stop at once if that fails, and then walk its galaxies
 * and levels by index from 0. Pieces are read from three lists of a definition: estaticos for
 * marbles, holes and nebulas, troyas for rings and dinamicos for moving rocks. The last test uses
 * the shared instances instead, which must be loaded before they are fetched.
 */
#include "ContentFixture.h"
#include "data/Economy.h"
#include "data/Level.h"
#include "data/LevelRules.h"
#include "data/Tiritos.h"
#include "kestrova/DesignRect.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace {

using ElementType = LevelDefinition::ElementType;

// Written by hand rather than read from the content, so adding or losing a galaxy fails a test
// until this is changed.
constexpr int kShippedGalaxies = 4;
constexpr int kFirstHintLevel = 5;
constexpr int kTutorialMarbles = 4;

// Tests a single point with the edges included. A piece's size is not considered, so one centred
// on the border passes.
bool inDesignArea(const engine::Vec2& p) {
    return p.x >= 0 && p.x <= Kestrova::DesignRect::kDesignWidth && p.y >= 0 &&
           p.y <= Kestrova::DesignRect::kDesignHeight;
}

// Asks the game's own rules, so the tests cannot drift from them on what counts as a marble.
bool isMarble(ElementType type) {
    return LevelRules::isMarble(type);
}

// The content that ships in assets/, read the way the game reads it.
class ShippedContentTest : public ContentFixture {
protected:
    // An override replaces the base SetUp, so that one has to be called by hand before the content
    // is switched.
    void SetUp() override {
        ContentFixture::SetUp();
        useShippedContent();
    }
};

TEST_F(ShippedContentTest, TheCatalogueLoadsWithFourGalaxies) {
    Level level;
    ContentResult result = level.load();
    ASSERT_TRUE(result.ok()) << result.error();
    ASSERT_EQ(level.galaxyCount(), kShippedGalaxies);
    EXPECT_EQ(level.count(0), Level::kLevelsPerGalaxy);
    const std::set<std::string> difficulties = {"Easy", "Normal", "Hard", "Extreme"};
    // Starts at 1, as the unlock difficulty is read only for galaxies that have others before
    // them.
    for (int g = 1; g < kShippedGalaxies; ++g) {
        EXPECT_EQ(level.count(g), Level::kLevelsPerGalaxy) << "galaxy " << g;
        EXPECT_TRUE(difficulties.count(level.getDifficultyUnlock(g))) << "galaxy " << g;
        // The galaxy selection's requirement picture says the galaxies before must be completed on easy.
        EXPECT_EQ(level.getDifficultyUnlock(g), "Easy") << "galaxy " << g;
    }
}

TEST_F(ShippedContentTest, MarblesAreNamedWithColoursTheirKindAccepts) {
    // Any other name draws a random colour at every attempt.
    const std::set<std::string> small = {"Amarilla", "Azul", "Blanca", "Naranja", "Purpura", "Roja", "Verde"};
    // Four names end differently from the small marbles' list: Amarillo, Blanco, Naranjo and Rojo.
    // "Roja" is therefore right on a small marble and wrong on a big one, while Azul, Purpura and
    // Verde fit both.
    const std::set<std::string> big = {"Amarillo", "Azul", "Blanco", "Naranjo", "Purpura", "Rojo", "Verde"};
    Level level;
    ASSERT_TRUE(level.load().ok());
    for (int g = 0; g < level.galaxyCount(); ++g) {
        for (int l = 0; l < level.count(g); ++l) {
            for (const LevelDefinition::Element& element : level.getDefinition(g, l).estaticos) {
                if (element.type == ElementType::Marble) {
                    EXPECT_TRUE(small.count(element.color)) << g << ":" << l << " " << element.color;
                } else if (element.type == ElementType::BigMarble) {
                    EXPECT_TRUE(big.count(element.color)) << g << ":" << l << " " << element.color;
                }
            }
        }
    }
}

TEST_F(ShippedContentTest, PiecesStartWhereThePlayerCanSeeThemInPlay) {
    // What starts within a hole's pull is swallowed before the first shot, and a marble outside every ring
    // counts as out: the rules a player's level is held to as well.
    constexpr float kNebulaReach = 0.45f * 300.0f;
    Level level;
    ASSERT_TRUE(level.load().ok());
    for (int g = 0; g < level.galaxyCount(); ++g) {
        for (int l = 0; l < level.count(g); ++l) {
            SCOPED_TRACE(testing::Message() << "galaxy " << g << " level " << l);
            const LevelDefinition& def = level.getDefinition(g, l);
            // check() returns the broken rule as text, and an empty string when the level keeps
            // them all.
            EXPECT_EQ(LevelRules::check(def), "");
            // Collected in a pass of their own, because a nebula may come before its marble in the
            // list.
            std::vector<engine::Vec2> marbles;
            for (const LevelDefinition::Element& element : def.estaticos) {
                if (isMarble(element.type)) {
                    marbles.push_back(element.position);
                }
                // A wormhole has a second point besides its position, and a marble sent there must
                // still be on the field.
                if (element.type == ElementType::Wormhole) {
                    EXPECT_TRUE(inDesignArea(element.exit));
                }
            }
            for (const LevelDefinition::Element& element : def.estaticos) {
                if (element.type == ElementType::Nebula) {
                    // A nebula over nothing vanishes at once.
                    bool covers = false;
                    for (const engine::Vec2& marble : marbles) {
                        // The reach grows with the scale: 0.45 * 300 is 135 at scale 1 and 67.5 at
                        // scale 0.5. Exactly at that distance does not count as covered.
                        covers = covers || element.position.distance(marble) < kNebulaReach * element.scale;
                    }
                    EXPECT_TRUE(covers) << "a nebula over no marble";
                }
            }
        }
    }
}

TEST_F(ShippedContentTest, NoTwoLevelsAreNearCopies) {
    // A level's pieces on a coarse grid: two levels that agree on it differ only by a nudge.
    auto layout = [](const LevelDefinition& def) {
        // A multiset ignores the order of the pieces but keeps repeats, so two marbles in one cell
        // are not the same as one. Colours, scales and moving rocks are left out: levels that
        // differ only in those count as copies.
        std::multiset<std::tuple<int, int, int>> cells;
        for (const LevelDefinition::Element& element : def.estaticos) {
            // Integer division makes cells of 60: x 384 and x 400 both fall in cell 6, and cell 7
            // starts at 420.
            cells.insert({static_cast<int>(element.type), static_cast<int>(element.position.x) / 60,
                          static_cast<int>(element.position.y) / 60});
        }
        for (const LevelDefinition::Ring& ring : def.troyas) {
            // The 100 keeps rings apart from the element types, which share the same first number,
            // and adding the flag separates persistent rings from plain ones.
            cells.insert({100 + ring.persistent, static_cast<int>(ring.position.x) / 60,
                          static_cast<int>(ring.position.y) / 60});
        }
        return cells;
    };
    Level level;
    ASSERT_TRUE(level.load().ok());
    std::vector<std::pair<std::string, std::multiset<std::tuple<int, int, int>>>> seen;
    for (int g = 0; g < level.galaxyCount(); ++g) {
        for (int l = 0; l < level.count(g); ++l) {
            auto cells = layout(level.getDefinition(g, l));
            // Named from 1, unlike the indexes: galaxy 0, level 4 is reported as "1-5".
            std::string name = std::to_string(g + 1) + "-" + std::to_string(l + 1);
            // Compares only with the levels already seen, so each pair is looked at once, across
            // galaxies as well.
            for (const auto& [other, otherCells] : seen) {
                EXPECT_NE(cells, otherCells) << name << " repeats " << other;
            }
            seen.emplace_back(name, cells);
        }
    }
}

TEST_F(ShippedContentTest, TheFirstLevelTeachesWithFourMarblesInARing) {
    Level level;
    ASSERT_TRUE(level.load().ok());
    const LevelDefinition& first = level.getDefinition(0, 0);
    int marbles = 0;
    for (const LevelDefinition::Element& element : first.estaticos) {
        marbles += isMarble(element.type) ? 1 : 0;
    }
    EXPECT_EQ(marbles, kTutorialMarbles);
    EXPECT_FALSE(first.troyas.empty());
    // kFirstHintLevel is an index, so the first galaxy needs more than 5 levels for it to exist.
    EXPECT_GT(level.count(0), kFirstHintLevel);
}

TEST_F(ShippedContentTest, EveryLevelIsPlayable) {
    Level level;
    ASSERT_TRUE(level.load().ok());
    for (int g = 0; g < level.galaxyCount(); ++g) {
        for (int l = 0; l < level.count(g); ++l) {
            // Adds the galaxy and level to any failure below, which would otherwise not say where
            // it happened.
            SCOPED_TRACE(testing::Message() << "galaxy " << g << " level " << l);
            const LevelDefinition& def = level.getDefinition(g, l);
            EXPECT_GE(def.shoots, 1);
            // Strictly rising from above 0. Two equal thresholds would be reached by the same
            // score.
            EXPECT_LT(0, def.umbral1);
            EXPECT_LT(def.umbral1, def.umbral2);
            EXPECT_LT(def.umbral2, def.umbral3);
            EXPECT_TRUE(inDesignArea(def.tirito));
            EXPECT_FALSE(def.troyas.empty());
            int marbles = 0;
            for (const LevelDefinition::Element& element : def.estaticos) {
                EXPECT_TRUE(inDesignArea(element.position));
                marbles += isMarble(element.type) ? 1 : 0;
            }
            // Together with the ring check above, this makes sure that there is something to knock
            // out and somewhere to knock it out of.
            EXPECT_GT(marbles, 0);
            for (const LevelDefinition::Ring& ring : def.troyas) {
                EXPECT_TRUE(inDesignArea(ring.position));
                EXPECT_GT(ring.scale, 0.0f);
            }
            for (const LevelDefinition::PathAsteroid& rock : def.dinamicos) {
                // Only the rock's own position is tested here, not where its path leads.
                EXPECT_TRUE(inDesignArea(rock.position));
            }
        }
    }
}

TEST_F(ShippedContentTest, TheShopTablesLoad) {
    Economy economy;
    ContentResult economyResult = economy.load();
    ASSERT_TRUE(economyResult.ok()) << economyResult.error();
    EXPECT_GE(economy.countSupernovas(), 1);
    EXPECT_GE(economy.countCoins(), Economy::kStoreCoinPacks);
    // Type 0 is left out of the price check, and the inner loop stops before kUnlimitedPack, so
    // neither needs a price or quantity above 0.
    for (int t = 1; t < Economy::kShotTypeCount; ++t) {
        for (int p = 0; p < Economy::kUnlimitedPack; ++p) {
            EXPECT_GT(economy.getTiritoPrice(t, p), 0.0f);
            EXPECT_GT(economy.getTiritoQuantity(t, p), 0);
        }
    }

    Tiritos tiritos;
    ContentResult tiritosResult = tiritos.load();
    ASSERT_TRUE(tiritosResult.ok()) << tiritosResult.error();
    for (int t = 0; t < tiritos.count(); ++t) {
        // Stats must stay within 0 to 100, both ends included.
        for (int s = 0; s < Tiritos::kStatsPerType; ++s) {
            EXPECT_GE(tiritos.getStats(t, s), 0.0f);
            EXPECT_LE(tiritos.getStats(t, s), 100.0f);
        }
    }
}

TEST_F(ShippedContentTest, TheSharedCataloguesLoadOnce) {
    ASSERT_TRUE(Level::loadShared().ok());
    ASSERT_TRUE(Economy::loadShared().ok());
    ASSERT_TRUE(Tiritos::loadShared().ok());
    // Fetched only after loadShared() has succeeded. Repeated calls must give the same object,
    // since separate copies would let parts of the game see different data.
    Level* level = Level::sharedLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level, Level::sharedLevel());
    EXPECT_EQ(level->galaxyCount(), kShippedGalaxies);
    EXPECT_EQ(Economy::sharedEconomy(), Economy::sharedEconomy());
    EXPECT_EQ(Tiritos::sharedTiritos()->count(), Tiritos::kShotTypeCount);
}

} // namespace

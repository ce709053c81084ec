// The program run headless with scripts of touchable names, as a player would go: from the menu through a
// galaxy and its level selection into play and back, and the unlock a completed galaxy earns.
#include "hosts/desktop/DesktopHost.h"

#include "data/SettingsKeys.h"
#include "engine/platform/UserDefault.h"
#include "host/Json.h"
#include "support/ReadFile.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using testing_support::readFile;

} // namespace

class SelectionRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("orvanta-road-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes what a player's store would hold before the run.
    void guardar(const std::vector<std::pair<std::string, int>>& values) {
        engine::UserDefault store;
        ASSERT_TRUE(store.open((m_dir / "data").string()));
        for (const auto& [key, value] : values) {
            store.setIntegerForKey(key, value);
        }
        store.flush();
        store.close();
    }

    // Runs until the script's last line.
    int correr(const std::string& start, const std::string& script) {
        const fs::path path = m_dir / "script.txt";
        std::ofstream(path) << script;
        return DesktopHost::run({"--headless", "--data-dir", (m_dir / "data").string(), "--assets",
                                 ORVANTA_ASSET_DIR, "--renderer", "software", "--seed", "7", "--start", start,
                                 "--script", path.string(), "--report", (m_dir / "report.json").string()});
    }

    static int oido(const engine::Value& report, const std::string& sound) {
        const engine::ValueVector& audio = report["audio"].asValueVector();
        return static_cast<int>(std::count_if(audio.begin(), audio.end(), [&](const engine::Value& event) {
            return event["kind"].asString() == "effect-play" && event["name"].asString() == sound;
        }));
    }

    // The report's entry for touchable `name`; null when the screen has none of that name.
    static engine::Value tocable(const engine::Value& report, const std::string& name) {
        for (const engine::Value& item : report["touchables"].asValueVector()) {
            if (item["name"].asString() == name) {
                return item;
            }
        }
        return engine::Value();
    }

    engine::Value informe() {
        std::string error;
        auto value = host::Json::parse(readFile(m_dir / "report.json"), &error);
        EXPECT_TRUE(value) << error;
        return value ? *value : engine::Value();
    }

    fs::path m_dir;
};

// The first level won with the recorded full-power pull straight down (the frames after the level is on
// stage, as when it is opened directly), the tally's "next", then the pause's way back to the levels.
TEST_F(SelectionRoadTest, FromTheMenuIntoTheFirstLevelWonAndBackToItsPageWithAnotherDifficulty) {
    guardar({{SettingsKeys::nivelesDesbloqueados(0, 0), 1}, {SettingsKeys::kIsPlayed, 1}});
    const std::string script = "0 wait MenuScene 900\n90 tap play\n"
                               "90 wait GalaxyScene 300\n90 tap galaxy0\n"
                               "90 wait LevelScene 300\n90 tap level0\n"
                               "90 wait GameplayScene 300\n"
                               "204 press 384 855\n209 move 384 900\n214 move 384 1000\n219 move 384 1020\n"
                               "224 release 384 1020\n"
                               "1090 tap next\n1091 tap next\n1091 wait GameplayScene 300\n"
                               "1190 tap pause\n1220 tap levels\n1220 wait LevelScene 300\n"
                               "1240 tap difficulty\n1250 tap difficulty\n";
    ASSERT_EQ(correr("menu", script), DesktopHost::kExitOk);
    engine::Value r = informe();
    EXPECT_EQ(r["scene"].asString(), "LevelScene");
    EXPECT_TRUE(r["missingAssets"].asValueVector().empty());
    EXPECT_EQ(oido(r, "Sounds/IngresarGalaxia.mp3"), 1);
    EXPECT_EQ(oido(r, "Sounds/IngresarNivel.mp3"), 1);
    EXPECT_EQ(oido(r, "Sounds/pandero1.mp3"), 2);
    EXPECT_EQ(r["play"]["page"].asInt(), 0);
    EXPECT_EQ(r["play"]["difficulty"].asInt(), 2);
    EXPECT_EQ(r["play"]["levelsOpen"].asInt(), 0) << "hard has no level open yet";
    // Back on the page of the level just left.
    for (const char* name : {"level0", "level1"}) {
        engine::Value level = tocable(r, name);
        ASSERT_FALSE(level.isNull()) << name;
        const double x = level["rect"].asValueVector()[0].asDouble();
        EXPECT_GT(x, 0.0) << name;
        EXPECT_LT(x, 768.0) << name;
        EXPECT_FALSE(level["blocked"].asBool()) << name;
    }
    const double fuera = tocable(r, "level9")["rect"].asValueVector()[0].asDouble();
    EXPECT_GE(fuera, 768.0) << "the second page stays aside";

    engine::UserDefault store;
    ASSERT_TRUE(store.open((m_dir / "data").string()));
    EXPECT_GT(store.getIntegerForKey(SettingsKeys::highScore(0, 0, 0)), 0);
    EXPECT_EQ(store.getIntegerForKey(SettingsKeys::nivelesDesbloqueados(0, 0)), 2);
    EXPECT_EQ(store.getIntegerForKey(SettingsKeys::kDifficultySelected), 2);
    EXPECT_TRUE(store.getBoolForKey(SettingsKeys::kHePinchadoUnaGalaxia));
}

TEST_F(SelectionRoadTest, TheLevelSelectionLeadsBackToTheGalaxiesAndTheMenu) {
    guardar({{SettingsKeys::nivelesDesbloqueados(0, 0), 2}, {SettingsKeys::kIsPlayed, 1}});
    const std::string script = "0 wait LevelScene 60\n10 tap back\n10 wait GalaxyScene 300\n"
                               "20 tap back\n20 wait MenuScene 300\n30 back\n";
    ASSERT_EQ(correr("levels:0:1", script), DesktopHost::kExitOk);
    engine::Value r = informe();
    EXPECT_EQ(r["ended"].asString(), "quit") << "the back key on the menu ends the game";
    EXPECT_EQ(oido(r, "Sounds/pandero3.mp3"), 2);
}

TEST_F(SelectionRoadTest, ACompletedFirstGalaxyUnlocksTheSecondAndItsFirstLevelIsPlayed) {
    guardar({{SettingsKeys::nivelesDesbloqueados(0, 0), 19}});
    // A swipe left turns the second galaxy to the front; once the 6.7 s unlock is over, and the white
    // flash no longer covers the screen, the galaxy and its first level are tapped.
    const std::string script = "5 drag galaxy0 -200 0 4\n450 tap galaxy1\n450 wait LevelScene 300\n"
                               "460 tap level0\n460 wait GameplayScene 300\n";
    ASSERT_EQ(correr("galaxies", script), DesktopHost::kExitOk);
    engine::Value r = informe();
    EXPECT_EQ(r["scene"].asString(), "GameplayScene");
    EXPECT_EQ(r["play"]["level"].asString(), "1:0:0");
    EXPECT_TRUE(r["missingAssets"].asValueVector().empty());
    EXPECT_EQ(oido(r, "Sounds/AbsorcionSideral.mp3"), 1);
    EXPECT_EQ(oido(r, "Sounds/ExplosionSideral.mp3"), 1);

    engine::UserDefault store;
    ASSERT_TRUE(store.open((m_dir / "data").string()));
    EXPECT_EQ(store.getIntegerForKey(SettingsKeys::kGalaxiasDesbloqueadas), 2);
    EXPECT_EQ(store.getIntegerForKey(SettingsKeys::nivelesDesbloqueados(1, 0)), 1);
    EXPECT_TRUE(store.getBoolForKey(SettingsKeys::kHePinchadoUnaGalaxia));
}

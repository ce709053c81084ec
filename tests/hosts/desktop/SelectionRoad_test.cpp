// The program run headless from the galaxy selection with scripted touches, as a player would go: the
// unlock earned by a completed galaxy plays out and the new galaxy's first level opens.
#include "hosts/desktop/DesktopHost.h"

#include "data/SettingsKeys.h"
#include "engine/platform/UserDefault.h"
#include "host/Json.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string leer(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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

    int correr(const std::string& start, const std::string& script, int frames) {
        const fs::path path = m_dir / "script.txt";
        std::ofstream(path) << script;
        return DesktopHost::run({"--headless", "--data-dir", (m_dir / "data").string(), "--assets",
                                 ORVANTA_ASSET_DIR, "--renderer", "software", "--seed", "7", "--start", start,
                                 "--script", path.string(), "--frames", std::to_string(frames), "--report",
                                 (m_dir / "report.json").string()});
    }

    engine::Value informe() {
        std::string error;
        auto value = host::Json::parse(leer(m_dir / "report.json"), &error);
        EXPECT_TRUE(value) << error;
        return value ? *value : engine::Value();
    }

    fs::path m_dir;
};

TEST_F(SelectionRoadTest, ACompletedFirstGalaxyUnlocksTheSecondAndItsFirstLevelIsPlayed) {
    guardar({{SettingsKeys::nivelesDesbloqueados(0, 0), 19}});
    // Window points of the 768 x 1024 run (the design space upside down): a swipe left above the
    // carousel, then, once the 6.7 s unlock is over, a tap on the galaxy in front and one on the first
    // level of the page.
    const std::string script = "5 press 100 174\n6 move 50 174\n7 move 0 174\n8 release 0 174\n"
                               "450 press 384 451\n451 release 384 451\n"
                               "540 press 230 297\n541 release 230 297\n";
    ASSERT_EQ(correr("galaxies", script, 700), DesktopHost::kExitOk);
    engine::Value r = informe();
    EXPECT_EQ(r["scene"].asString(), "GameplayScene");
    EXPECT_EQ(r["play"]["level"].asString(), "1:0:0");
    EXPECT_TRUE(r["missingAssets"].asValueVector().empty());
    bool absorcion = false;
    bool explosion = false;
    for (const engine::Value& event : r["audio"].asValueVector()) {
        absorcion |= event["name"].asString() == "Sounds/AbsorcionSideral.mp3";
        explosion |= event["name"].asString() == "Sounds/ExplosionSideral.mp3";
    }
    EXPECT_TRUE(absorcion);
    EXPECT_TRUE(explosion);

    engine::UserDefault store;
    ASSERT_TRUE(store.open((m_dir / "data").string()));
    EXPECT_EQ(store.getIntegerForKey(SettingsKeys::kGalaxiasDesbloqueadas), 2);
    EXPECT_EQ(store.getIntegerForKey(SettingsKeys::nivelesDesbloqueados(1, 0)), 1);
    EXPECT_TRUE(store.getBoolForKey(SettingsKeys::kHePinchadoUnaGalaxia));
}

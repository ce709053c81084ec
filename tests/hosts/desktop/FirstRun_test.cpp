// A player's very first run, from an empty data folder, driven by touchable names: the splash, the
// headphones notice, the intro's lesson (aim and release), the logo transition and a win of the first
// level, which it opened. Run twice, the reports are the same byte for byte.
#include "data/SettingsKeys.h"
#include "engine/platform/UserDefault.h"
#include "host/Json.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using testing_support::readFile;

// Frames count on while a wait holds them. The intro takes the ball from 22 s on, counted from the start
// of the notice's 1 s fade into it; the level's raw touches (window pixels of a 192 x 256 screen, the
// design space at a quarter and upside down) pull the ready ball straight down at full power, which
// clears the first level in one launch.
const char* const kGuion = "0 wait AudifonoScene 2000\n"
                           "10 tap headphones\n"
                           "11 wait OrvantaScene 600\n"
                           "1341 drag ball 0 40 10\n"
                           "1352 wait TransitionScene 800\n"
                           "1353 wait GameplayScene 1200\n"
                           "1473 press 96 214\n"
                           "1478 move 96 225\n"
                           "1483 move 96 250\n"
                           "1488 move 96 255\n"
                           "1493 release 96 255\n";

} // namespace

class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("orvanta-first-run-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        std::ofstream(m_dir / "script.txt") << kGuion;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // One run of the program from an empty data folder of its own, in a process of its own as a player
    // starts it. A small window keeps the software renderer quick; the layout is the same at any 3:4 size.
    int correr(const std::string& datos, const std::string& informe) {
        const std::string command =
            "cd '" + m_dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
            ORVANTA_BINARY_DIR + "/orvanta' --headless --data-dir '" + (m_dir / datos).string() +
            "' --assets '" + ORVANTA_ASSET_DIR +
            "' --renderer software --size 192x256 --seed 7 --script script.txt --frames 3900 --report '" +
            (m_dir / informe).string() + "' > /dev/null 2> errors.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_dir;
};

TEST_F(FirstRunTest, FromTheSplashThroughTheIntroAndTheTransitionToAWonFirstLevelTheSameTwice) {
    ASSERT_EQ(correr("primera", "primera.json"), 0) << readFile(m_dir / "errors.txt");
    ASSERT_EQ(correr("segunda", "segunda.json"), 0) << readFile(m_dir / "errors.txt");
    const std::string texto = readFile(m_dir / "primera.json");
    EXPECT_EQ(texto, readFile(m_dir / "segunda.json"));

    std::string error;
    auto informe = host::Json::parse(texto, &error);
    ASSERT_TRUE(informe) << error;
    const engine::Value& r = *informe;
    EXPECT_EQ(r["scene"].asString(), "GameplayScene");
    EXPECT_EQ(r["play"]["level"].asString(), "0:0:0");
    EXPECT_EQ(r["play"]["overlay"].asInt(), 2) << "the tally of a won level";
    EXPECT_EQ(r["play"]["launches"].asInt(), 1);
    EXPECT_TRUE(r["missingAssets"].asValueVector().empty());
    // The intro was heard: its music, the release's absorption and the explosion, then its second track,
    // which the transition stopped.
    std::multiset<std::string> oido;
    for (const engine::Value& event : r["audio"].asValueVector()) {
        oido.insert(event["kind"].asString() + " " + event["name"].asString());
    }
    for (const char* esperado : {"music-play Music/orvanta1.mp3", "effect-play Sounds/AbsorcionSideral.mp3",
                                 "effect-play Sounds/ExplosionSideral.mp3", "music-play Music/orvanta2.mp3",
                                 "music-stop Music/orvanta2.mp3"}) {
        EXPECT_TRUE(oido.contains(esperado)) << esperado;
    }
    EXPECT_EQ(oido.count("effect-play Sounds/PauseReanudar.mp3"), 0u) << "a first run has no skip";

    engine::UserDefault store;
    ASSERT_TRUE(store.open((m_dir / "primera").string()));
    EXPECT_TRUE(store.getBoolForKey(SettingsKeys::kIsPlayed));
    // Opened by the transition, then the win opened the second level.
    EXPECT_EQ(store.getIntegerForKey(SettingsKeys::nivelesDesbloqueados(0, 0)), 2);
    EXPECT_GT(store.getIntegerForKey(SettingsKeys::highScore(0, 0, 0)), 0);
    EXPECT_FLOAT_EQ(store.getFloatForKey(SettingsKeys::kSoundVolume), 1.0f);
}

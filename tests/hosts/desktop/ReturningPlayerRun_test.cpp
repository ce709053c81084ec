// A returning player's visit to the options and the credits, played by the program itself from a script
// written with the screens' touchable names: from the menu to the options, both sliders to half, the intro
// replayed and skipped to the menu, the credits and back again. The run is played twice from the same store
// and must give the same report, byte for byte.
#include "data/SettingsKeys.h"
#include "engine/platform/UserDefault.h"
#include "host/Json.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

using testing_support::readFile;

class ReturningPlayerRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("orvanta-returning-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A store as a player leaves it after the first level: played once, both volumes full.
    void prepararJugador(const fs::path& data) {
        engine::UserDefault store;
        ASSERT_TRUE(store.open(data.string()));
        store.setBoolForKey(SettingsKeys::kIsPlayed, true);
        store.setIntegerForKey(SettingsKeys::nivelesDesbloqueados(0, 0), 1);
        store.setFloatForKey(SettingsKeys::kMusicVolume, 1.0f);
        store.setFloatForKey(SettingsKeys::kSoundVolume, 1.0f);
        store.flush();
    }

    // Exit status of the program; its stderr lands in `errors`.
    int runProgram(const std::string& arguments, std::string& errors) {
        const fs::path errorFile = m_dir / "stderr.txt";
        const std::string command =
            "cd '" + m_dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
            ORVANTA_BINARY_DIR + "/orvanta' --headless --renderer software --assets '" + ORVANTA_ASSET_DIR +
            "' " + arguments + " > /dev/null 2> '" + errorFile.string() + "'";
        const int status = std::system(command.c_str());
        errors = readFile(errorFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_dir;
};

TEST_F(ReturningPlayerRunTest, MenuOptionsSlidersIntroCreditsAndBackGiveTheSameReportTwice) {
    // On the 768 x 1024 window a pixel is a design point: the knobs travel 288 points, so 144 to the left
    // takes a full volume to half.
    // The menu's buttons grow in as it opens, so each tap on them waits a second.
    std::string script = "0 wait MenuScene 900\n"
                         "60 tap options\n"
                         "60 wait OptionsScene 600\n"
                         "70 drag musicKnob -144 0 12\n"
                         "100 drag effectsKnob -144 0 12\n"
                         "130 screenshot options.png\n";
    // The replay fades through white into the intro; its skip, taken once its blinking button shows, leads
    // to the main menu.
    script += "140 tap intro\n"
              "140 wait OrvantaScene 600\n"
              "400 tap skip\n"
              "400 wait MenuScene 600\n"
              "460 tap credits\n"
              "460 wait CreditsScene 600\n"
              "620 screenshot credits.png\n"
              "640 tap back\n"
              "640 wait MenuScene 600\n";
    std::ofstream(m_dir / "script.txt") << script;

    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        const fs::path data = m_dir / (std::string(run) + "-data");
        prepararJugador(data);
        std::string errors;
        ASSERT_EQ(runProgram("--seed 11 --start menu --data-dir '" + data.string() +
                                 "' --script script.txt --report " + run + ".json",
                             errors),
                  0)
            << errors;
        engine::UserDefault store;
        ASSERT_TRUE(store.open(data.string()));
        EXPECT_NEAR(store.getFloatForKey(SettingsKeys::kMusicVolume), 0.5f, 0.01f);
        EXPECT_NEAR(store.getFloatForKey(SettingsKeys::kSoundVolume), 0.5f, 0.01f);
    }
    const std::string first = readFile(m_dir / "first.json");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, readFile(m_dir / "second.json"));

    std::string error;
    auto report = host::Json::parse(first, &error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ((*report)["scene"].asString(), "MenuScene") << first;
    EXPECT_TRUE((*report)["missingAssets"].asValueVector().empty()) << first;
    // The credits' music was started once, and back in the menu the menu's own plays again.
    std::vector<std::string> played;
    for (const engine::Value& event : (*report)["audio"].asValueVector()) {
        const engine::ValueMap& e = event.asValueMap();
        auto name = e.find("name");
        auto kind = e.find("kind");
        if (name != e.end() && kind != e.end() && kind->second.asString() == "music-play") {
            played.push_back(name->second.asString());
        }
    }
    EXPECT_EQ(std::count(played.begin(), played.end(), "Music/MusicaCreditos.mp3"), 1) << first;
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "Music/MusicaMenu.mp3") << first;
    EXPECT_EQ((*report)["settings"]["musicVolume"].asFloat(),
              (*report)["settings"]["effectsVolume"].asFloat());
    EXPECT_TRUE(fs::exists(m_dir / "options.png"));
    EXPECT_TRUE(fs::exists(m_dir / "credits.png"));
}

} // namespace

// The program run headless through its first screens: each opens on its own with --start, and a whole
// launch from the splash on is driven by touchable names only, the same every time.
#include "hosts/desktop/DesktopHost.h"

#include "host/Json.h"
#include "support/PantallaVigilada.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using engine::Value;

using testing_support::readFile;

class FrontEndRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("orvanta-frontend-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A headless run over the data folder `datos`, with the built assets; the test's flags come last.
    int correr(const std::string& datos, const std::vector<std::string>& arguments) {
        std::vector<std::string> all = {"--headless", "--data-dir",      (m_dir / datos).string(),
                                        "--assets",   ORVANTA_ASSET_DIR, "--renderer",
                                        "software"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return DesktopHost::run(all);
    }

    std::string escribir(const std::string& nombre, const std::string& texto) {
        const fs::path path = m_dir / nombre;
        std::ofstream(path) << texto;
        return path.string();
    }

    // The program itself, headless over the data folder `datos`; its exit status.
    int programa(const std::string& datos, const std::string& arguments) {
        const std::string command =
            "cd '" + m_dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
            ORVANTA_BINARY_DIR + "/orvanta' --headless --renderer software --data-dir '" +
            (m_dir / datos).string() + "' --assets '" + ORVANTA_ASSET_DIR + "' " + arguments +
            " > /dev/null 2> '" + (m_dir / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Value informe(const fs::path& path) {
        std::string error;
        auto value = host::Json::parse(readFile(path), &error);
        EXPECT_TRUE(value) << error;
        return value ? *value : Value();
    }

    fs::path m_dir;
};

TEST_F(FrontEndRunTest, EachFirstScreenOpensOnItsOwn) {
    const struct Case {
        const char* start;
        const char* scene;
    } cases[] = {{"splash", "SplashScene"}, {"notice", "AudifonoScene"}, {"menu", "MenuScene"}};
    for (const Case& c : cases) {
        const fs::path report = m_dir / (std::string(c.start) + ".json");
        ASSERT_EQ(correr("datos", {"--start", c.start, "--frames", "3", "--report", report.string()}),
                  DesktopHost::kExitOk)
            << c.start;
        Value r = informe(report);
        ASSERT_EQ(r.getType(), Value::Type::Dictionary) << c.start;
        EXPECT_EQ(r.asValueMap().at("scene").asString(), c.scene) << c.start;
        EXPECT_TRUE(r.asValueMap().at("missingAssets").asValueVector().empty()) << c.start;
    }
    // Without --start the program opens the splash.
    const fs::path report = m_dir / "default.json";
    ASSERT_EQ(correr("datos", {"--frames", "3", "--report", report.string()}), DesktopHost::kExitOk);
    EXPECT_EQ(informe(report).asValueMap().at("scene").asString(), "SplashScene");
}

// A returning player from the launch on, by touchable names only: the splash, the notice tapped through,
// the supernova window opened and closed, a coin pack bought, supernovas bought with it, a tweet posted
// (the desktop's services answer it) and its gift collected. Two runs from the same data write the same
// report, byte for byte.
TEST_F(FrontEndRunTest, AReturningPlayersLaunchByNamesIsTheSameEveryTime) {
    // A level started once makes the player a returning one.
    ASSERT_EQ(correr("jugador", {"--start", "level:0:0:0", "--frames", "2"}), DesktopHost::kExitOk);
    const std::string guion = escribir("jugador.txt", R"(0 wait AudifonoScene 3000
20 tap headphones
21 wait MenuScene 600
150 tap supernovas
180 tap window.close
190 purchase coinstier1
200 tap supernovas
230 tap pack0
260 tap window.close
270 tap twitter
330 tap gift.close
)");
    // Each run is a process of its own (a small 3:4 window keeps it quick), so nothing of the first (the
    // sound ids, say) carries into the second.
    std::string informes[2];
    for (int i = 0; i < 2; ++i) {
        const std::string datos = "copia" + std::to_string(i);
        fs::copy(m_dir / "jugador", m_dir / datos, fs::copy_options::recursive);
        const fs::path report = m_dir / ("jugador" + std::to_string(i) + ".json");
        ASSERT_EQ(programa(datos, "--size 384x512 --seed 11 --script '" + guion + "' --report '" +
                                      report.string() + "'"),
                  0);
        informes[i] = readFile(report);
    }
    EXPECT_EQ(informes[0], informes[1]);
    Value r = informe(m_dir / "jugador0.json");
    const engine::ValueMap& todo = r.asValueMap();
    EXPECT_EQ(todo.at("scene").asString(), "MenuScene");
    EXPECT_TRUE(todo.at("missingAssets").asValueVector().empty());
    const engine::ValueMap& play = todo.at("play").asValueMap();
    EXPECT_EQ(play.at("openWindow").asInt(), 0);
    EXPECT_FALSE(play.at("prize").asString().empty());
    int pagos = 0;
    int regalos = 0;
    for (const Value& e : todo.at("audio").asValueVector()) {
        const engine::ValueMap& evento = e.asValueMap();
        if (evento.at("kind").asString() != "effect-play") {
            continue;
        }
        const std::string name = evento.at("name").asString();
        pagos += name == "Sounds/pandero1.mp3" ? 1 : 0;
        regalos += name == "Sounds/PuntajeGanado5.mp3" ? 1 : 0;
    }
    EXPECT_EQ(pagos, 2) << "the coin pack and the supernovas";
    EXPECT_EQ(regalos, 1);
}

// A first run from a fresh data folder: the splash, the notice, then the intro through white.
TEST_F(FrontEndRunTest, AFirstRunGoesFromTheSplashThroughTheNoticeToTheIntro) {
    PantallaVigilada intro("intro");
    const std::string clase = "OrvantaScene";
    const std::string guion = escribir(
        "primera.txt", "0 wait AudifonoScene 3000\n10 tap headphones\n11 wait " + clase + " 600\n12 back\n");
    const fs::path report = m_dir / "primera.json";
    ASSERT_EQ(correr("nueva", {"--seed", "3", "--script", guion, "--report", report.string()}),
              DesktopHost::kExitOk);
    Value r = informe(report);
    EXPECT_EQ(r.asValueMap().at("scene").asString(), clase);
    EXPECT_EQ(intro.pedidas(), 1);
}

} // namespace

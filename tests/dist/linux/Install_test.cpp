// `make install` into a scratch DESTDIR: every file lands where a desktop looks for it, the menu entry and
// the AppStream description pass their validators, and the installed program runs from there with no
// flags naming its assets.
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using testing_support::readFile;

bool haveTool(const std::string& name) {
    return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const fs::path& path) {
    const std::string bytes = readFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_root = fs::temp_directory_path() / ("orvanta-install-" + std::to_string(::getpid()));
        fs::remove_all(s_root);
        fs::create_directories(s_root);
        s_installed = command("DESTDIR='" + (s_root / "dest").string() + "' cmake --install '" +
                              ORVANTA_BINARY_DIR + "' --prefix /usr") == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }

    // Exit status of a shell command; its output lands in output.txt.
    static int command(const std::string& line) {
        const int status = std::system((line + " > '" + (s_root / "output.txt").string() + "' 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string output() { return readFile(s_root / "output.txt"); }
    static fs::path usr() { return s_root / "dest" / "usr"; }

    static fs::path s_root;
    static bool s_installed;
};

fs::path InstallTest::s_root;
bool InstallTest::s_installed = false;

TEST_F(InstallTest, EveryFileLandsWhereADesktopLooks) {
    ASSERT_TRUE(s_installed) << output();
    for (const char* file :
         {"games/orvanta", "share/orvanta/Common/galaxias.plist", "share/orvanta/Common/Galaxia4.plist",
          "share/applications/com.kestrova.orvanta.desktop",
          "share/metainfo/com.kestrova.orvanta.metainfo.xml", "share/man/man6/orvanta.6.gz",
          "share/doc/orvanta/copyright", "share/doc/orvanta/changelog.gz"}) {
        EXPECT_TRUE(fs::is_regular_file(usr() / file)) << file;
    }
    EXPECT_TRUE(fs::is_directory(usr() / "share/orvanta/ipad"));
    // The review sheets and the build's stamps are not the game's.
    EXPECT_FALSE(fs::exists(usr() / "share/orvanta/contact"));
    EXPECT_FALSE(fs::exists(usr() / "share/orvanta/.generated"));
    EXPECT_FALSE(fs::exists(usr() / "share/orvanta/manifest.txt"));
    EXPECT_FALSE(fs::exists(usr() / "bin/orvanta")) << "a game goes to games/";
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        const fs::path icon =
            usr() / "share/icons/hicolor" / (side + "x" + side) / "apps/com.kestrova.orvanta.png";
        EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
    }
    for (const char* compressed : {"share/man/man6/orvanta.6.gz", "share/doc/orvanta/changelog.gz"}) {
        EXPECT_EQ(command("gzip -t '" + (usr() / compressed).string() + "'"), 0) << compressed << output();
    }
}

TEST_F(InstallTest, TheMenuEntryAndTheDescriptionPassTheirValidators) {
    ASSERT_TRUE(s_installed) << output();
    if (!haveTool("desktop-file-validate") || !haveTool("appstreamcli")) {
        GTEST_SKIP() << "desktop-file-utils or appstream is not installed (make deps installs them)";
    }
    EXPECT_EQ(command("desktop-file-validate '" +
                      (usr() / "share/applications/com.kestrova.orvanta.desktop").string() + "'"),
              0)
        << output();
    EXPECT_EQ(command("appstreamcli validate --no-net '" +
                      (usr() / "share/metainfo/com.kestrova.orvanta.metainfo.xml").string() + "'"),
              0)
        << output();
}

TEST_F(InstallTest, TheInstalledProgramFindsItsAssetsBesideItself) {
    ASSERT_TRUE(s_installed) << output();
    const fs::path xdg = s_root / "xdg";
    // From another folder, with a data home of its own and nothing but --headless --frames.
    EXPECT_EQ(command("cd / && XDG_DATA_HOME='" + xdg.string() + "' '" + (usr() / "games/orvanta").string() +
                      "' --headless --frames 30"),
              0)
        << output();
    EXPECT_EQ(output().find("missing"), std::string::npos) << output();
    EXPECT_TRUE(fs::is_regular_file(xdg / "orvanta/settings.db")) << output();
    // Without its assets the same program stops with one line instead of playing on.
    fs::rename(usr() / "share/orvanta", usr() / "share/orvanta.away");
    EXPECT_NE(command("cd / && XDG_DATA_HOME='" + xdg.string() + "' '" + (usr() / "games/orvanta").string() +
                      "' --headless --frames 30"),
              0);
    fs::rename(usr() / "share/orvanta.away", usr() / "share/orvanta");
}

} // namespace

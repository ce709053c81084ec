#include "hosts/desktop/DesktopIdentity.h"

#include "engine/platform/TempDir.h"
#include "engine/renderer/PictureFile.h"
#include "support/ReadFile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The menu entry, the window class and the icon's name are one id, so a desktop ties the window to the
// entry it was started from.
TEST(DesktopIdentity, TheWindowClassIsTheMenuEntrysId) {
    ::unsetenv("SDL_VIDEO_X11_WMCLASS");
    ::unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
    DesktopIdentity::setWindowClassHints();
    ASSERT_NE(SDL_getenv("SDL_VIDEO_X11_WMCLASS"), nullptr) << "X11 reads the environment only";
    EXPECT_STREQ(SDL_getenv("SDL_VIDEO_X11_WMCLASS"), DesktopIdentity::kDesktopId);
    ASSERT_NE(SDL_GetHint("SDL_VIDEO_X11_WMCLASS"), nullptr);
    EXPECT_STREQ(SDL_GetHint("SDL_VIDEO_X11_WMCLASS"), DesktopIdentity::kDesktopId);
    EXPECT_STREQ(SDL_GetHint("SDL_VIDEO_WAYLAND_WMCLASS"), DesktopIdentity::kDesktopId);
    const std::string entry = testing_support::readFile(std::string(ORVANTA_SOURCE_DIR) + "/dist/linux/" +
                                                        DesktopIdentity::kDesktopId + ".desktop");
    EXPECT_NE(entry.find(std::string("\nStartupWMClass=") + DesktopIdentity::kDesktopId + "\n"),
              std::string::npos)
        << entry;
    EXPECT_NE(entry.find(std::string("\nIcon=") + DesktopIdentity::kDesktopId + "\n"), std::string::npos);
}

// The icon is the one drawn for the menu entry, found beside the assets where they are installed and where
// the build puts them; without it the window simply has none.
TEST(DesktopIdentity, TheIconIsFoundBesideTheAssetsInstalledOrBuilt) {
    const std::string built = DesktopIdentity::findIcon(ORVANTA_ASSET_DIR);
    ASSERT_FALSE(built.empty()) << "the build draws the icons into desktop/icons";
    engine::PictureFile::Header header;
    ASSERT_TRUE(engine::PictureFile::readHeader(built, header, nullptr));
    EXPECT_EQ(header.width, DesktopIdentity::kIconSize);
    EXPECT_EQ(header.height, DesktopIdentity::kIconSize);

    TempDir dir;
    fs::create_directories(dir / "usr/share/orvanta/Common");
    const std::string side = std::to_string(DesktopIdentity::kIconSize);
    const fs::path installed = fs::path(dir / "usr/share/icons/hicolor") / (side + "x" + side) / "apps" /
                               (std::string(DesktopIdentity::kDesktopId) + ".png");
    fs::create_directories(installed.parent_path());
    fs::copy_file(built, installed);
    EXPECT_EQ(DesktopIdentity::findIcon(dir / "usr/share/orvanta"), installed.lexically_normal().string());

    fs::remove(installed);
    EXPECT_EQ(DesktopIdentity::findIcon(dir / "usr/share/orvanta"), "");
    EXPECT_FALSE(DesktopIdentity::setIcon(nullptr, dir / "usr/share/orvanta"));
}

TEST(DesktopIdentity, AWindowGetsTheIcon) {
    // A window of its own, off any screen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        GTEST_SKIP() << "no video driver: " << SDL_GetError();
    }
    SDL_Window* window = SDL_CreateWindow("icon", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    EXPECT_TRUE(DesktopIdentity::setIcon(window, ORVANTA_ASSET_DIR));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

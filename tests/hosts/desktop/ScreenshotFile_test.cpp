// F12's screenshots go to the pictures folder the user's directories name, under the date, never over
// an earlier one.
#include "hosts/desktop/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ScreenshotFileTest, FindsThePicturesFolder) {
    const struct Case {
        const char* userDirs;
        const char* expected;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ana/Pictures"},
        {"# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Imágenes\"\n", "/home/ana/Imágenes"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        // The home folder itself turns the pictures folder off; relative or unquoted ones are not valid.
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenshotFile::picturesFolder(c.userDirs, "/home/ana"), c.expected) << c.userDirs;
    }
    EXPECT_EQ(ScreenshotFile::picturesFolder("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""), "");
}

TEST(ScreenshotFileTest, NamesByDateWithoutOverwriting) {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 25;
    when.tm_hour = 7;
    when.tm_min = 4;
    when.tm_sec = 9;
    std::set<std::string> existing;
    auto taken = [&](const std::string& name) { return existing.count(name) > 0; };
    EXPECT_EQ(ScreenshotFile::fileName(when, taken), "Orvanta 2026-12-25 07-04-09.png");
    existing.insert("Orvanta 2026-12-25 07-04-09.png");
    EXPECT_EQ(ScreenshotFile::fileName(when, taken), "Orvanta 2026-12-25 07-04-09 (2).png");
    existing.insert("Orvanta 2026-12-25 07-04-09 (2).png");
    EXPECT_EQ(ScreenshotFile::fileName(when, taken), "Orvanta 2026-12-25 07-04-09 (3).png");
}

} // namespace

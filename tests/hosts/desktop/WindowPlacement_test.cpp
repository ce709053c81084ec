// The window comes back where it was, unless the displays changed: then it is moved and shrunk onto one.
#include "hosts/desktop/WindowPlacement.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using Rect = WindowPlacement::Rect;
using Placement = WindowPlacement::Placement;

// A window that still overlaps a display keeps its place or is pushed just far enough to lie
// inside it. One that overlaps none is centred on the first display that has an area. The size is
// settled before the position, and the fullscreen flag passes through unchanged.
TEST(WindowPlacementTest, FitsTheWindowOntoTheDisplaysThereAreNow) {
    // Rectangles are x, y, width and height in one shared desktop space: `right` begins at 1920
    // where `laptop` ends, and `left` begins at -1280, so negative positions can be valid.
    const Rect laptop{0, 0, 1920, 1080};
    const Rect right{1920, 0, 2560, 1440};
    const Rect small{0, 0, 800, 600};
    const Rect left{-1280, 200, 1280, 1024};
    // Unplugged: the height 1200 is cut to 1080, then x = (1920 - 900) / 2 = 510 and y = 0. Off
    // the right edge: x = 1920 - 576 = 1344, with y left alone. Far away: x = (1920 - 576) / 2 =
    // 672 and y = (1080 - 768) / 2 = 156. A tiny window grows to 240 x 320, but with no display
    // known even a small one is returned as saved.
    const struct Case {
        const char* name;
        Placement saved;
        std::vector<Rect> displays;
        Placement expected;
    } cases[] = {
        {"where it was", {{100, 50, 576, 768}, false}, {laptop}, {{100, 50, 576, 768}, false}},
        {"on the second display",
         {{2400, 100, 900, 1200}, false},
         {laptop, right},
         {{2400, 100, 900, 1200}, false}},
        {"second display unplugged", {{2400, 100, 900, 1200}, false}, {laptop}, {{510, 0, 900, 1080}, false}},
        {"hanging off the right edge",
         {{1700, 100, 576, 768}, false},
         {laptop},
         {{1344, 100, 576, 768}, false}},
        {"above the top", {{100, -300, 576, 768}, false}, {laptop}, {{100, 0, 576, 768}, false}},
        {"larger than a smaller display", {{0, 0, 1200, 1600}, true}, {small}, {{0, 0, 800, 600}, true}},
        {"mostly on the display to the left",
         {{-1000, 300, 900, 700}, false},
         {laptop, left},
         {{-1000, 300, 900, 700}, false}},
        {"far away", {{90000, 90000, 576, 768}, false}, {laptop, right}, {{672, 156, 576, 768}, false}},
        {"tiny", {{10, 10, 5, 5}, false}, {laptop}, {{10, 10, 240, 320}, false}},
        {"no display known", {{5, 5, 100, 100}, false}, {}, {{5, 5, 100, 100}, false}},
        {"a display without area",
         {{90000, 0, 576, 768}, false},
         {{0, 0, 0, 0}, laptop},
         {{672, 156, 576, 768}, false}},
    };
    for (const Case& c : cases) {
        const Placement fitted = WindowPlacement::fit(c.saved, c.displays);
        EXPECT_EQ(fitted, c.expected) << c.name << ": got " << fitted.window.x << "," << fitted.window.y
                                      << " " << fitted.window.width << "x" << fitted.window.height;
    }
}

TEST(WindowPlacementTest, ReadsBackWhatItWroteAndRefusesAnythingElse) {
    // The negative x matters: a window on a display to the left must survive the round trip.
    const Placement placement{{-40, 12, 576, 768}, true};
    EXPECT_EQ(WindowPlacement::parse(WindowPlacement::write(placement)), placement);
    // Each text breaks the format in its own way: empty, a missing fullscreen line, a zero width,
    // a flag other than 0 or 1, a letter for a number, a width beyond the limit, and no key at
    // all.
    for (const char* broken :
         {"", "x=1\ny=2\nwidth=3\nheight=4\n", "x=1\ny=2\nwidth=0\nheight=4\nfullscreen=0\n",
          "x=1\ny=2\nwidth=3\nheight=4\nfullscreen=2\n", "x=a\ny=2\nwidth=3\nheight=4\nfullscreen=0\n",
          "x=1\ny=2\nwidth=99999999\nheight=4\nfullscreen=0\n", "garbage"}) {
        EXPECT_FALSE(WindowPlacement::parse(broken).has_value()) << broken;
    }
}

TEST(WindowPlacementTest, KeepsItInTheDataFolder) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orvanta-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(WindowPlacement::load(dir.string()).has_value());
    const Placement placement{{300, 200, 600, 800}, false};
    ASSERT_TRUE(WindowPlacement::save(dir.string(), placement));
    EXPECT_EQ(WindowPlacement::load(dir.string()), placement);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // load() runs. A file with only x yields no placement rather than a partly filled one.
    std::ofstream(dir / WindowPlacement::kFileName) << "x=3\n";
    EXPECT_FALSE(WindowPlacement::load(dir.string()).has_value());
    std::filesystem::remove_all(dir);
}

} // namespace

// A window that landed off by its frame is asked for its place once more; one the manager put elsewhere
// on purpose, or one that landed right, is left where it is.
TEST(WindowPlacementTest, AsksAgainOnlyForAWindowOffByItsFrame) {
    const WindowPlacement::Rect asked{101, 70, 612, 816};
    struct Case {
        const char* name;
        int x;
        int y;
        bool again;
    };
    // The offset counts in either direction, and kMaxFrameOffset itself is still within reach. One
    // axis too far off is enough to leave the window alone: 640 - 101 = 539 with y exact, or 600 -
    // 70 = 530 with x exact.
    const Case cases[] = {{"where asked", 101, 70, false},
                          {"off by the title bar and border", 102, 90, true},
                          {"off the other way", 100, 50, true},
                          {"at the largest frame", 101 + WindowPlacement::kMaxFrameOffset, 70, true},
                          {"placed elsewhere by the manager", 640, 70, false},
                          {"tiled to the top left", 0, 0, false},
                          {"tiled far below", 101, 600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowPlacement::Rect landed = asked;
        landed.x = c.x;
        landed.y = c.y;
        auto again = WindowPlacement::correction(asked, landed);
        ASSERT_EQ(again.has_value(), c.again);
        if (again) {
            // The second request repeats the original rectangle; it is not shifted to make up for
            // the frame.
            EXPECT_EQ(*again, asked);
        }
    }
}

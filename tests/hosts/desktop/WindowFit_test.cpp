#include "hosts/desktop/WindowFit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFit, AThreeByFourWindowAboutEightyPercentOfTheDisplayHigh) {
    struct Case {
        int displayWidth, displayHeight;
        WindowFit::Size expected;
    };
    const WindowFit::Size fallback{576, 768};
    const Case cases[] = {
        {1920, 1080, {648, 864}},
        {2560, 1440, {864, 1152}},
        {1366, 768, {459, 612}},
        // A portrait display narrower than 3:4 limits the width instead.
        {800, 1280, {720, 960}},
        // Unknown display.
        {0, 0, fallback},
        {1920, -1, fallback},
        // Tiny display: never below the readable minimum while the display has room.
        {300, 200, {150, 200}},
    };
    for (const auto& c : cases) {
        auto size = WindowFit::fit(c.displayWidth, c.displayHeight, fallback);
        EXPECT_EQ(size, c.expected) << c.displayWidth << "x" << c.displayHeight << " -> " << size.width << "x"
                                    << size.height;
        EXPECT_EQ(size.width * 4, size.height * 3);
    }
}

} // namespace

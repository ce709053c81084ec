#include "core/SheetPacker.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace assetgen {
namespace {

using Size = SheetPacker::Size;

// Checks the packed rectangles lie inside the atlas, keep the padding from its edges and from
// each other, and never overlap.
void expectSound(const std::vector<Size>& sizes, const SheetPacker::Result& r, int padding) {
    ASSERT_TRUE(r.fits);
    ASSERT_EQ(r.placements.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const auto& p = r.placements[i];
        EXPECT_GE(p.x, padding);
        EXPECT_GE(p.y, padding);
        EXPECT_LE(p.x + sizes[i].width + padding, r.width) << "frame " << i;
        EXPECT_LE(p.y + sizes[i].height + padding, r.height) << "frame " << i;
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const auto& q = r.placements[j];
            const bool apart =
                p.x + sizes[i].width + padding <= q.x || q.x + sizes[j].width + padding <= p.x ||
                p.y + sizes[i].height + padding <= q.y || q.y + sizes[j].height + padding <= p.y;
            EXPECT_TRUE(apart) << "frames " << i << " and " << j << " overlap or touch";
        }
    }
}

TEST(SheetPacker, PackedFramesNeverOverlapAndKeepTheirGap) {
    const std::vector<std::vector<Size>> cases = {
        {{44, 44}},
        {{44, 44}, {44, 44}, {70, 70}, {70, 70}, {100, 100}},
        // Tall and wide frames mixed, as in the HUD sheet.
        {{14, 240}, {256, 256}, {44, 100}, {571, 180}, {40, 64}, {40, 64}, {140, 140}, {56, 56}},
        // Many equal frames: a sheet of animation frames.
        std::vector<Size>(240, Size{52, 52}),
        // Mixed sizes that leave holes in the skyline.
        {{300, 20}, {20, 300}, {150, 150}, {10, 10}, {200, 90}, {90, 200}, {64, 64}, {1, 1}, {33, 77}},
    };
    for (const auto& sizes : cases) {
        expectSound(sizes, SheetPacker::pack(sizes), SheetPacker::kPadding);
    }
}

TEST(SheetPacker, ChoosesTheSmallestPowerOfTwoAtlas) {
    // A single 764 x 1020 frame plus the gap fits 1024 x 1024 exactly; one point more does not.
    EXPECT_EQ(SheetPacker::pack({{768, 1020}}).height, 1024);
    EXPECT_EQ(SheetPacker::pack({{768, 1021}}).height, 2048);
    const auto small = SheetPacker::pack({{20, 20}});
    EXPECT_EQ(small.width, 64);
    EXPECT_EQ(small.height, 64);
}

TEST(SheetPacker, ReportsFramesTooBigForAnyAtlas) {
    EXPECT_FALSE(SheetPacker::pack({{5000, 10}}).fits);
    EXPECT_FALSE(SheetPacker::pack({{100, 100}}, SheetPacker::kPadding, 64).fits);
}

TEST(SheetPacker, SameSizesGiveSamePlacements) {
    const std::vector<Size> sizes = {{52, 52}, {120, 120}, {52, 52}, {44, 100}, {80, 30}};
    const auto a = SheetPacker::pack(sizes);
    const auto b = SheetPacker::pack(sizes);
    ASSERT_EQ(a.placements.size(), b.placements.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(a.placements[i].x, b.placements[i].x);
        EXPECT_EQ(a.placements[i].y, b.placements[i].y);
    }
}

} // namespace
} // namespace assetgen

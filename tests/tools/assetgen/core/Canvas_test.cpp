#include "core/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace assetgen {
namespace {

// A filled rectangle of one colour, as the art draws it.
void fill(const Canvas& canvas, double x, double y, double w, double h, double r, double g, double b,
          double a = 1.0) {
    cairo_set_source_rgba(canvas.cr(), r, g, b, a);
    cairo_rectangle(canvas.cr(), x, y, w, h);
    cairo_fill(canvas.cr());
}

// Non-premultiplied RGBA of one pixel.
const uint8_t* pixel(const std::vector<uint8_t>& rgba, const Canvas& canvas, int x, int y) {
    return &rgba[(static_cast<size_t>(y) * canvas.width() + x) * 4];
}

TEST(CanvasTest, TheVisibleBoxHoldsEveryPixelThatShowsAndNothingMore) {
    struct Case {
        const char* what;
        double x, y, w, h, alpha;
        Canvas::Box expected;
    };
    for (const Case& c : {Case{"nothing drawn", 0, 0, 0, 0, 0, {0, 0, 0, 0}},
                          Case{"a block inside", 3, 4, 8, 2, 1, {3, 4, 8, 2}},
                          Case{"a faint block in a corner", 14, 0, 2, 1, 0.01, {14, 0, 2, 1}},
                          Case{"everything", 0, 0, 16, 12, 1, {0, 0, 16, 12}}}) {
        SCOPED_TRACE(c.what);
        Canvas canvas(16, 12);
        if (c.w > 0) {
            fill(canvas, c.x, c.y, c.w, c.h, 1, 1, 1, c.alpha);
        }
        const Canvas::Box box = canvas.visibleBox();
        EXPECT_EQ(box.x, c.expected.x);
        EXPECT_EQ(box.y, c.expected.y);
        EXPECT_EQ(box.width, c.expected.width);
        EXPECT_EQ(box.height, c.expected.height);
    }
}

TEST(CanvasTest, ACropKeepsThePixelsOfItsBox) {
    Canvas canvas(10, 10);
    fill(canvas, 2, 3, 4, 5, 1, 0, 0);
    fill(canvas, 5, 7, 1, 1, 0, 0, 1);
    const Canvas cut = canvas.cropped(canvas.visibleBox());
    ASSERT_EQ(cut.width(), 4);
    ASSERT_EQ(cut.height(), 5);
    const std::vector<uint8_t> rgba = cut.rgba();
    EXPECT_EQ(pixel(rgba, cut, 0, 0)[0], 255);
    EXPECT_EQ(pixel(rgba, cut, 0, 0)[2], 0);
    EXPECT_EQ(pixel(rgba, cut, 3, 4)[0], 0) << "the blue dot at the far corner";
    EXPECT_EQ(pixel(rgba, cut, 3, 4)[2], 255);
    EXPECT_TRUE(cut.isOpaque());
}

// A shrunk background must stay opaque to its edges (or it is drawn blended, with dark borders), and each
// of its pixels is the average of those it covers.
TEST(CanvasTest, ShrinkingAveragesThePixelsAndKeepsAnOpaquePictureOpaque) {
    Canvas canvas(8, 8);
    fill(canvas, 0, 0, 8, 8, 0, 0, 0);
    fill(canvas, 0, 0, 4, 8, 1, 1, 1);
    // A 2 x 2 checker in the top right corner.
    fill(canvas, 6, 0, 1, 1, 1, 1, 1);
    fill(canvas, 7, 1, 1, 1, 1, 1, 1);
    const Canvas small = canvas.scaled(4, 4);
    ASSERT_EQ(small.width(), 4);
    ASSERT_EQ(small.height(), 4);
    EXPECT_TRUE(small.isOpaque());
    const std::vector<uint8_t> rgba = small.rgba();
    EXPECT_EQ(pixel(rgba, small, 0, 3)[1], 255);
    EXPECT_EQ(pixel(rgba, small, 2, 3)[1], 0);
    EXPECT_NEAR(pixel(rgba, small, 3, 0)[1], 128, 2) << "half white, half black";
}

} // namespace
} // namespace assetgen

// A cairo image surface that one frame, font page or contact sheet is drawn into, with the few
// pixel operations cairo lacks (blur for glows, PNG bytes without timestamps).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // A rectangle of pixels, origin at the top left.
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Three box passes approximate a Gaussian of the given radius in pixels; cheap enough to run on
    // every glow of every frame.
    void blur(double radius);
    // Paints `other` with its top-left corner at (x, y).
    void paint(const Canvas& other, double x, double y, double alpha = 1.0,
               cairo_operator_t op = CAIRO_OPERATOR_OVER) const;
    void clear() const;
    // Moves every pixel towards its grey by `amount` (0..1) and scales it by `brightness`.
    void desaturate(double amount, double brightness);

    // The smallest box holding every pixel that is not fully transparent; 0 x 0 when none is.
    Box visibleBox() const;
    // A copy of the pixels inside `box`.
    Canvas cropped(const Box& box) const;
    // The picture resampled to `width` x `height`, each new pixel averaging the ones it covers.
    Canvas scaled(int width, int height) const;

    // Every pixel fully covered: the game then draws the frame without blending.
    bool isOpaque() const;
    // Non-premultiplied RGBA, row by row: what a PNG or a test sees.
    std::vector<uint8_t> rgba() const;
    // PNG bytes; cairo writes no time or text chunks, so equal pixels give equal bytes.
    std::vector<uint8_t> encodePng() const;

private:
    void release();

    int m_width = 0;
    int m_height = 0;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

} // namespace assetgen

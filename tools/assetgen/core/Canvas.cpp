/*
 * Owns a cairo surface with its drawing context and works on the pixels either through cairo or
 * directly in memory. Pixels are premultiplied 32-bit words, so no colour channel should exceed
 * its alpha. Direct access starts with a flush, so that pending drawing has landed, and code that
 * changes the bytes ends by marking the surface dirty, so that cairo does not go on using stale
 * contents. Handles pass from canvas to canvas by moving; the crop and scale methods return new
 * canvases and leave this one as it was.
 */
#include "core/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace assetgen {

namespace {

// One box pass along rows (or columns, through the strides) of premultiplied ARGB32 pixels.
void boxPass(uint8_t* data, int count, int length, int stepPixel, int stepLine, int radius,
             std::vector<uint32_t>& line) {
    const int window = 2 * radius + 1;
    // The line is copied first because the results overwrite the pixels in place, and the sum
    // still needs the old values behind the current position.
    line.resize(static_cast<size_t>(length) * 4);
    for (int l = 0; l < count; ++l) {
        uint8_t* base = data + static_cast<std::ptrdiff_t>(l) * stepLine;
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < 4; ++c) {
                line[static_cast<size_t>(i) * 4 + c] = base[static_cast<std::ptrdiff_t>(i) * stepPixel + c];
            }
        }
        uint32_t sum[4] = {0, 0, 0, 0};
        auto at = [&](int i, int c) -> uint32_t {
            // Pixels beyond the ends count as transparent, so a picture that touches the border
            // fades there.
            if (i < 0 || i >= length) {
                return 0;
            }
            return line[static_cast<size_t>(i) * 4 + c];
        };
        // Fills the sum with the window around pixel 0; from there each step adds one pixel and
        // drops one, so the cost does not grow with the radius.
        for (int i = -radius; i <= radius; ++i) {
            for (int c = 0; c < 4; ++c) {
                sum[c] += at(i, c);
            }
        }
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < 4; ++c) {
                // Half the window is added to round to nearest. With radius 1 the values 0, 90, 0
                // each see a sum of 90 and become 30, 30, 30.
                base[static_cast<std::ptrdiff_t>(i) * stepPixel + c] =
                    static_cast<uint8_t>((sum[c] + window / 2) / window);
                sum[c] += at(i + radius + 1, c);
                sum[c] -= at(i - radius, c);
            }
        }
    }
}

// Called by cairo with each piece of the PNG stream; closure is the vector passed in by encodePng.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Sizes below 1 are raised to 1, so an empty box still gives a real 1 x 1 surface. Read the size
// back from the canvas instead of assuming the requested one.
Canvas::Canvas(int width, int height) : m_width(std::max(1, width)), m_height(std::max(1, height)) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
    m_cr = cairo_create(m_surface);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    release();
}

// The source keeps its size but loses both handles, so its destructor frees nothing. It must not
// be drawn on until something is assigned to it.
Canvas::Canvas(Canvas&& other) noexcept
    : m_width(other.m_width), m_height(other.m_height), m_surface(other.m_surface), m_cr(other.m_cr) {
    other.m_surface = nullptr;
    other.m_cr = nullptr;
}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        // Frees the old surface before the handles are overwritten; the self-check above keeps
        // this from destroying the very surface being moved.
        release();
        m_width = other.m_width;
        m_height = other.m_height;
        m_surface = other.m_surface;
        m_cr = other.m_cr;
        other.m_surface = nullptr;
        other.m_cr = nullptr;
    }
    return *this;
}

// The null checks let this run on a moved-from canvas, and the resets make a second call harmless.
void Canvas::release() {
    if (m_cr) {
        cairo_destroy(m_cr);
    }
    if (m_surface) {
        cairo_surface_destroy(m_surface);
    }
    m_cr = nullptr;
    m_surface = nullptr;
}

void Canvas::blur(double radius) {
    // Turns the radius into a whole box radius: 5 gives 3, while 0.8 rounds to 0 and leaves the
    // picture untouched.
    const int r = static_cast<int>(std::lround(radius / 1.73));
    if (r < 1) {
        return;
    }
    cairo_surface_flush(m_surface);
    uint8_t* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    std::vector<uint32_t> line;
    for (int pass = 0; pass < 3; ++pass) {
        // Rows first, then columns: the same pass with the counts and strides swapped. A box blur
        // separates this way, so two line passes do the work of a square window.
        boxPass(data, m_height, m_width, 4, stride, r, line);
        boxPass(data, m_width, m_height, stride, 4, r, line);
    }
    cairo_surface_mark_dirty(m_surface);
}

// Const because the handles stay the same, though the pixels change. Save and restore keep the
// operator, source and clip from leaking into the caller's context.
void Canvas::paint(const Canvas& other, double x, double y, double alpha, cairo_operator_t op) const {
    cairo_save(m_cr);
    cairo_set_operator(m_cr, op);
    cairo_set_source_surface(m_cr, other.surface(), x, y);
    // Unbounded operators such as SOURCE would otherwise clear everything outside the other picture.
    cairo_rectangle(m_cr, x, y, other.width(), other.height());
    cairo_clip(m_cr);
    cairo_paint_with_alpha(m_cr, alpha);
    cairo_restore(m_cr);
}

void Canvas::clear() const {
    cairo_save(m_cr);
    // CLEAR makes pixels fully transparent rather than black. A clip active on the context still
    // limits the area.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

void Canvas::desaturate(double amount, double brightness) {
    cairo_surface_flush(m_surface);
    uint8_t* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            uint8_t* p = data + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
            // Premultiplied channels stay valid under a linear mix with their own grey.
            const double grey = 0.11 * p[0] + 0.59 * p[1] + 0.3 * p[2];
            for (int c = 0; c < 3; ++c) {
                const double v = (p[c] + (grey - p[c]) * amount) * brightness;
                // Brightening could lift a channel above its alpha, which premultiplied pixels do
                // not allow: 150 at brightness 1.5 gives 225, but with alpha 200 it stops at 200.
                // Alpha itself is unchanged.
                p[c] = static_cast<uint8_t>(std::clamp(v, 0.0, static_cast<double>(p[3])));
            }
        }
    }
    cairo_surface_mark_dirty(m_surface);
}

Canvas::Box Canvas::visibleBox() const {
    cairo_surface_flush(m_surface);
    const uint8_t* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    // Starts as an inside-out box, so the first visible pixel sets all four edges; right stays -1
    // if none is found.
    int left = m_width, top = m_height, right = -1, bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            uint32_t px;
            // Read as a whole word, which puts alpha in the top byte whatever the machine's byte
            // order.
            std::memcpy(&px, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            if ((px >> 24) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    // Both edges are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

Canvas Canvas::cropped(const Box& box) const {
    Canvas out(box.width, box.height);
    // The negative offset brings the box's corner to (0, 0). SOURCE copies colour and alpha as
    // they are instead of blending them.
    out.paint(*this, -box.x, -box.y, 1.0, CAIRO_OPERATOR_SOURCE);
    return out;
}

Canvas Canvas::scaled(int width, int height) const {
    Canvas out(width, height);
    cairo_t* cr = out.cr();
    cairo_save(cr);
    // Uses the size the new canvas really has, after its minimum of 1. The scale must be set
    // before the source, since cairo fixes the source's position with the matrix in force at that
    // moment.
    cairo_scale(cr, static_cast<double>(out.width()) / m_width, static_cast<double>(out.height()) / m_height);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    // GOOD averages every source pixel a shrunk pixel covers; the edges repeat rather than fade.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    return out;
}

bool Canvas::isOpaque() const {
    cairo_surface_flush(m_surface);
    const uint8_t* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            uint32_t px;
            std::memcpy(&px, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            if ((px >> 24) != 255) {
                return false;
            }
        }
    }
    return m_width > 0 && m_height > 0;
}

std::vector<uint8_t> Canvas::rgba() const {
    cairo_surface_flush(m_surface);
    const uint8_t* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    std::vector<uint8_t> out(static_cast<size_t>(m_width) * m_height * 4);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            uint32_t px;
            std::memcpy(&px, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            const uint32_t a = px >> 24;
            uint32_t r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
            // Undoes the premultiplication, rounding to nearest: red 100 at alpha 200 becomes
            // (25500 + 100) / 200 = 128. Alpha 0 would divide by zero, and at 255 the values are
            // already plain.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            uint8_t* o = &out[(static_cast<size_t>(y) * m_width + x) * 4];
            o[0] = static_cast<uint8_t>(std::min(255u, r));
            o[1] = static_cast<uint8_t>(std::min(255u, g));
            o[2] = static_cast<uint8_t>(std::min(255u, b));
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

std::vector<uint8_t> Canvas::encodePng() const {
    cairo_surface_flush(m_surface);
    std::vector<uint8_t> out;
    cairo_surface_write_to_png_stream(m_surface, appendBytes, &out);
    return out;
}

} // namespace assetgen

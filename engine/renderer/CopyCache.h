// The software renderer's copies of pictures at the size they are drawn: SDL scales a sheet's rectangle
// into a scratch picture for every scaled draw, turned or not, and blends scaled pictures through its slow
// general blitter. A picture drawn at the same size frame after frame (marbles, rocks, black holes, the
// background on a display of another scale than the sheets') is scaled once into a copy of that size, and
// later draws go from the copy unscaled. Opaque copied pictures are kept in the window's pixel format, so
// a background is then a plain copy of rows; turned pictures are turned from their copy. (Keeping them
// turned as well, for those drawn at the same angle again, cost more in making than it saved.) A size seen
// only once (a marble
// shrinking into a black hole) makes no copy; copies unused for a while, or beyond the memory allowed, are
// let go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

class CopyCache {
public:
    // Copies not drawn for this many frames are let go.
    static constexpr int kKeepFrames = 120;
    // At most this many copies, and this much memory in them (bytes): beyond either, the least recently
    // drawn goes.
    static constexpr size_t kMaxCopies = 256;
    static constexpr size_t kMaxBytes = 64u * 1024u * 1024u;
    // Pictures drawn at their own size need no copy, unless opaque and this large (a background), which is
    // then only converted to the window's format.
    static constexpr int kMinConvertedPixels = 256 * 256;
    // Nor does anything larger than this in either side (pixels).
    static constexpr int kMaxSide = 4096;

    // `windowFormat`: the window's pixel format, without alpha.
    CopyCache(SDL_Renderer* renderer, uint32_t windowFormat);
    ~CopyCache();
    CopyCache(const CopyCache&) = delete;
    CopyCache& operator=(const CopyCache&) = delete;

    struct Request {
        Texture2D* texture;
        // The sheet's rectangle, and the size in pixels it is drawn at.
        int x, y, w, h, width, height;
        // Drawn unblended.
        bool opaque;
        uint8_t r, g, b, a;
        int sdlBlend;
    };
    struct Found {
        // Null: draw from the sheet as it is.
        SDL_Texture* texture = nullptr;
        // The copy's size, drawn about the picture's centre.
        int width = 0;
        int height = 0;
    };
    // The copy to draw instead, with its colour and blend set from the request.
    Found find(const Request& request);
    // At the end of each frame: copies left unused too long go.
    void endFrame();
    // The copies of a texture going away go with it.
    void release(const Texture2D* texture);
    size_t copyCount() const;
    size_t bytes() const { return m_bytes; }

private:
    struct Entry {
        const Texture2D* texture;
        int x, y, w, h, width, height;
        bool opaque;
        SDL_Texture* copy;
        long lastFrame;
    };
    bool matches(const Entry& entry, const Request& request) const;
    SDL_Texture* make(Texture2D& texture, Entry& entry);
    void drop(size_t index);
    void makeRoom(size_t bytes);

    SDL_Renderer* m_renderer;
    uint32_t m_windowFormat;
    // Reserved once: finding, adding and dropping allocate nothing per frame.
    std::vector<Entry> m_entries;
    size_t m_bytes = 0;
    long m_frame = 0;
};

} // namespace engine

/*
 * Holds a picture in memory as unpadded rows of four-byte RGBA pixels and moves it to and from
 * files through SDL surfaces. Pixel access, saving and loading rely on the buffer being exactly
 * width times height times four bytes long, which the constructors see to. A failed loadFile()
 * gives an empty image, a failed savePng() false.
 */
#include "engine/renderer/Image.h"

#include "engine/renderer/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

constexpr int kBytesPerPixel = 4;

} // namespace

Image::Image(int width, int height)
    : m_width(width), m_height(height),
      m_rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel, 0) {}

Image::Image(int width, int height, std::vector<uint8_t> rgba)
    : m_width(width), m_height(height), m_rgba(std::move(rgba)) {
    // A buffer of the wrong length gives an empty image: 2 by 2 needs 16 bytes, so 15 or 17 are
    // refused.
    if (m_rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel) {
        m_width = m_height = 0;
        m_rgba.clear();
    }
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return Color4B{0, 0, 0, 0};
    }
    // Pixel (3, 2) of a picture 10 wide starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &m_rgba[(static_cast<size_t>(y) * m_width + x) * kBytesPerPixel];
    return Color4B{p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, const Color4B& color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    uint8_t* p = &m_rgba[(static_cast<size_t>(y) * m_width + x) * kBytesPerPixel];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

bool Image::savePng(const std::string& path, std::string* error) const {
    if (isEmpty()) {
        if (error) {
            *error = "no picture to save to " + path;
        }
        return false;
    }
    // The surface borrows the buffer, so freeing it leaves the pixels alone. The cast is there
    // because SDL takes a non-const pointer.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_rgba.data()), m_width, m_height, 32,
                                           m_width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) {
            *error = std::string("cannot wrap the picture for ") + path + ": " + SDL_GetError();
        }
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        if (error) {
            *error = "cannot write " + path + ": " + IMG_GetError();
        }
        return false;
    }
    return true;
}

Image Image::loadFile(const std::string& path) {
    SDL_Surface* loaded = PictureFile::decode(path, nullptr);
    if (!loaded) {
        return Image();
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return Image();
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Goes row by row because a surface's pitch may exceed its visible row, while m_rgba is
    // packed.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.m_rgba[static_cast<size_t>(y) * rgba->w * kBytesPerPixel],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * kBytesPerPixel);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace engine

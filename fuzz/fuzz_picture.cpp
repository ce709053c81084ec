// Any bytes as a picture file: refused, or decoded to exactly the size its header declared and within the
// caps, never a crash and never an allocation sized by a header over the caps.
#include "engine/renderer/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
    engine::PictureFile::Header header;
    const bool sized = engine::PictureFile::readHeader(data, size, header, nullptr);
    SDL_Surface* surface = engine::PictureFile::decode(data, size, "fuzz", nullptr);
    if (surface) {
        const uint64_t pixels = uint64_t(surface->w) * uint64_t(surface->h);
        if (!sized || surface->w != header.width || surface->h != header.height ||
            pixels > engine::PictureFile::kMaxPixels) {
            std::abort();
        }
        SDL_FreeSurface(surface);
    }
    return 0;
}

// Reads a picture file for decoding only after its header has declared a size the game can hold, so a
// damaged or hostile file is refused before any pixel memory is asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace engine {

class PictureFile {
public:
    // Larger than any texture a renderer takes.
    static constexpr uint32_t kMaxSide = 16384;
    // 8192 x 8192: 256 MB once decoded to RGBA, four times the largest atlas the game ships.
    static constexpr uint64_t kMaxPixels = uint64_t{8192} * 8192;
    // A compressed picture this big is not one of ours.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    struct Header {
        int width = 0;
        int height = 0;
        // SDL_image's name for the decoder that reads it ("PNG", "JPG", "BMP").
        const char* type = nullptr;
    };

    // The size the bytes declare, for the PNG, JPEG and BMP the game reads; false with the reason when it is
    // another format, cut short, empty or over the caps above.
    [[nodiscard]] static bool readHeader(const uint8_t* data, size_t size, Header& header, std::string* why);
    // The same from the start of a file, reading no more than the header needs.
    [[nodiscard]] static bool readHeader(const std::string& path, Header& header, std::string* why);

    // Decodes a file (a full path) whose header passed; null with the reason otherwise. The caller frees the
    // surface. The bytes checked are the bytes decoded: the file is read once.
    static SDL_Surface* decode(const std::string& path, std::string* why);
    // The same for bytes in memory; `name` is what the reason calls them.
    static SDL_Surface* decode(const uint8_t* data, size_t size, const std::string& name, std::string* why);
};

} // namespace engine

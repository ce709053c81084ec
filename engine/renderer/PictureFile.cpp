/*
 * Reads the declared size out of PNG, JPEG or BMP bytes and lets SDL_image decode them only when
 * that size is within the limits. The overloads taking a path load bytes and pass them to the ones
 * working in memory, so both routes meet the same checks. The leading signature picks one size
 * parser, and the limits are applied once, after it returns. The first step to fail supplies the
 * reason, and nothing after it runs.
 */
#include "engine/renderer/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Enough for a JPEG whose size comes after its metadata blocks; the rest of the format has it far sooner.
constexpr size_t kHeaderProbeBytes = 256 * 1024;

uint32_t bigEndian16(const uint8_t* p) {
    return (uint32_t{p[0]} << 8) | p[1];
}
// Each byte is widened before its shift: as a plain int, a first byte of 0x80 or more shifted by
// 24 would run into the sign bit.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
// Signed, because a BMP height may be negative: bytes 9C FF FF FF give -100.
int32_t littleEndian32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                                (uint32_t{p[3]} << 24));
}
uint32_t littleEndian16(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
}

// Returns false in every case, so a parser can report and leave in one statement; a null `why`
// just drops the reason.
bool fail(std::string* why, const std::string& reason) {
    if (why) {
        *why = reason;
    }
    return false;
}

// After the 8 signature bytes come a 4-byte chunk length and the chunk type at 12, then width at
// 16 and height at 20. Both end at byte 24, hence the minimum size, which is tested before the
// type is compared.
bool pngSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h, std::string* why) {
    // The decoder sizes its rows from IHDR, which must be the first chunk.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        return fail(why, "PNG without its IHDR header");
    }
    w = bigEndian32(data + 16);
    h = bigEndian32(data + 20);
    return true;
}

// Walks the segments from marker to marker until a frame header gives the size. `at` stands on a
// marker's 0xFF at the top of each pass, and every branch that continues moves it forward, so the
// loop ends.
bool jpegSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h, std::string* why) {
    // Skips the two-byte start marker, which the caller has already matched.
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) {
            return fail(why, "JPEG with a damaged marker ahead of its size");
        }
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // markers without a length
            continue;
        }
        // End of image or start of scan: compressed data follows a scan header, so lengths can no
        // longer be followed from here.
        if (marker == 0xD9 || marker == 0xDA) {
            return fail(why, "JPEG whose image data starts before its size");
        }
        const size_t length = bigEndian16(data + at + 2);
        // The length counts its own two bytes, so a smaller value cannot be valid.
        if (length < 2) {
            return fail(why, "JPEG with a damaged segment length");
        }
        // Every start-of-frame marker but the three that share its range for other uses.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Two length bytes, one of precision, then two each for height and width make 7. The
            // last byte read is at + 8, so at + 9 must not pass the end.
            if (length < 7 || at + 9 > size) {
                return fail(why, "JPEG cut short in its frame header");
            }
            h = bigEndian16(data + at + 5);
            w = bigEndian16(data + at + 7);
            return true;
        }
        // The marker's two bytes are not in the length: a segment at 2 with length 16 puts the
        // next marker at 20. A jump past the end is caught by the loop condition.
        at += 2 + length;
    }
    return fail(why,
                "JPEG with no frame size in its first " + std::to_string(kHeaderProbeBytes / 1024) + " KB");
}

bool bmpSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h, std::string* why) {
    if (size < 18) {
        return fail(why, "BMP cut short in its header");
    }
    // The info header follows a 14-byte file header and starts with its own size, which tells the
    // layouts apart.
    const uint32_t infoSize = static_cast<uint32_t>(littleEndian32(data + 14));
    // The 12-byte header stores width and height as unsigned 16-bit values; the longer ones use
    // signed 32-bit values.
    if (infoSize == 12) {
        if (size < 22) {
            return fail(why, "BMP cut short in its header");
        }
        w = littleEndian16(data + 18);
        h = littleEndian16(data + 20);
        return true;
    }
    if (infoSize < 40 || size < 26) {
        return fail(why, "BMP with an unknown header");
    }
    // Held in 64 bits so that negating the lowest height, -2147483648, does not overflow; the
    // result still fits uint32_t and is then refused by the side limit.
    const int64_t width = littleEndian32(data + 18);
    const int64_t height = littleEndian32(data + 22); // negative for rows from the top
    if (width <= 0) {
        return fail(why, "BMP with no width");
    }
    w = static_cast<uint32_t>(width);
    h = static_cast<uint32_t>(height < 0 ? -height : height);
    return true;
}

} // namespace

// `header` is written only on success, so a caller's values survive a refusal.
bool PictureFile::readHeader(const uint8_t* data, size_t size, Header& header, std::string* why) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint32_t w = 0;
    uint32_t h = 0;
    const char* type = nullptr;
    bool sized = false;
    if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0) {
        type = "PNG";
        sized = pngSize(data, size, w, h, why);
    } else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        type = "JPG";
        sized = jpegSize(data, size, w, h, why);
    } else if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        type = "BMP";
        sized = bmpSize(data, size, w, h, why);
    } else {
        return fail(why, "not a PNG, JPEG or BMP picture");
    }
    if (!sized) {
        return false;
    }
    if (w == 0 || h == 0) {
        return fail(why, "picture of no size");
    }
    // Both limits matter: 16384 x 4096 is exactly kMaxPixels and passes, while 16384 x 16384 has
    // sides that pass but four times the pixels. Passing also means the casts to int below lose
    // nothing.
    if (w > kMaxSide || h > kMaxSide || uint64_t{w} * h > kMaxPixels) {
        return fail(why, "picture of " + std::to_string(w) + " x " + std::to_string(h) +
                             " pixels, larger than the game takes");
    }
    header.width = static_cast<int>(w);
    header.height = static_cast<int>(h);
    header.type = type;
    return true;
}

bool PictureFile::readHeader(const std::string& path, Header& header, std::string* why) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return fail(why, "cannot open " + path);
    }
    // Most formats say their size in the first few dozen bytes; only a JPEG needs more.
    constexpr size_t kShortProbe = 64;
    std::vector<uint8_t> bytes(kShortProbe);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    size_t got = static_cast<size_t>(file.gcount());
    // A file shorter than the probe has been read whole already. Otherwise the second read carries
    // on after the first 64 bytes, at an address taken after the resize, which may move the
    // buffer.
    if (got == kShortProbe && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        bytes.resize(kHeaderProbeBytes);
        file.read(reinterpret_cast<char*>(bytes.data() + got),
                  static_cast<std::streamsize>(bytes.size() - got));
        got += static_cast<size_t>(file.gcount());
    }
    // Passes the count really read, not the buffer's size, so the zeroed tail is never parsed as
    // file content.
    return readHeader(bytes.data(), got, header, why);
}

SDL_Surface* PictureFile::decode(const std::string& path, std::string* why) {
    // Opened at the end so that tellg gives the length.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        fail(why, "cannot open " + path);
        return nullptr;
    }
    const std::streamoff length = file.tellg();
    // Checked before the buffer is allocated; tellg gives -1 on failure.
    if (length < 0 || static_cast<uint64_t>(length) > kMaxFileBytes) {
        fail(why, "cannot decode " + path + ": larger than any picture the game takes");
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    file.seekg(0);
    // A file that yields fewer bytes than its length fails here. An empty one gets through and is
    // refused by the header check.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), length)) {
        fail(why, "cannot read " + path);
        return nullptr;
    }
    return decode(bytes.data(), bytes.size(), path, why);
}

SDL_Surface* PictureFile::decode(const uint8_t* data, size_t size, const std::string& name,
                                 std::string* why) {
    // Repeated for callers that bring their own bytes; it also keeps the size, at most 67108864,
    // within the int that SDL takes below.
    if (size > kMaxFileBytes) {
        fail(why, "cannot decode " + name + ": larger than any picture the game takes");
        return nullptr;
    }
    Header header;
    // Kept apart from `why` so the reason can be prefixed with the picture's name.
    std::string headerWhy;
    if (!readHeader(data, size, header, &headerWhy)) {
        fail(why, "cannot decode " + name + ": " + headerWhy);
        return nullptr;
    }
    // Reads straight from `data` without a copy, so the bytes must stay alive until decoding is
    // done. The 1 passed to the loader makes it close this source, whether or not it succeeds.
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The type named keeps SDL_image from choosing another decoder than the one whose header was checked.
    SDL_Surface* surface = source ? IMG_LoadTyped_RW(source, 1, header.type) : nullptr;
    if (!surface) {
        fail(why, std::string("cannot decode ") + name + ": " + IMG_GetError());
        return nullptr;
    }
    if (surface->w != header.width || surface->h != header.height) {
        // Only a decoder that disagrees with the header gets here; its size is not the one checked.
        SDL_FreeSurface(surface);
        fail(why, "cannot decode " + name + ": its size differs from its header's");
        return nullptr;
    }
    return surface;
}

} // namespace engine

/*
 * Checks that a picture's size is read from its first bytes and refused when too large, before
 * anything is decoded. Small builders write just enough of a PNG, JPEG or BMP for its size to be
 * found, and a table of them goes straight to readHeader in memory. The fixture puts bytes into a
 * scratch directory instead, for the calls that take a path: there a forged size must fail with a
 * useful message and a genuine picture must decode.
 */
#include "engine/renderer/PictureFile.h"

#include "engine/renderer/Image.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::PictureFile;

namespace {

using Bytes = std::vector<uint8_t>;

// PNG stores its sizes high byte first: 16384 goes out as 00 00 40 00.
void putBig32(Bytes& b, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) {
        b.push_back(static_cast<uint8_t>(v >> shift));
    }
}
// BMP stores its fields low byte first, so the shifts run the other way.
void putLittle32(Bytes& b, uint32_t v) {
    for (int shift : {0, 8, 16, 24}) {
        b.push_back(static_cast<uint8_t>(v >> shift));
    }
}

// Gives 29 bytes: the signature, the chunk length and IHDR, the two sizes, then five bytes of
// format. No checksum or pixel data follows, so only a reader that stops at the header can accept
// it.
Bytes pngHeader(uint32_t w, uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    putBig32(b, w);
    putBig32(b, h);
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

// SOI, an APP0 block of `appBytes` filler, then a baseline frame header.
Bytes jpegHeader(uint16_t w, uint16_t h, uint16_t appBytes = 14) {
    // A JPEG block's length counts its own two bytes, hence the + 2: 14 bytes of filler are
    // written as 00 10. More than 65533 would overflow the field.
    Bytes b = {0xFF,
               0xD8,
               0xFF,
               0xE0,
               static_cast<uint8_t>((appBytes + 2) >> 8),
               static_cast<uint8_t>(appBytes + 2)};
    b.insert(b.end(), appBytes, 0);
    // The height comes before the width here, unlike in PNG and BMP.
    b.insert(b.end(), {0xFF, 0xC0, 0, 17, 8, static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h),
                       static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w), 3});
    return b;
}

Bytes cut(Bytes bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// A negative height keeps its two's complement bits through the cast: -16 is written as F0 FF FF
// FF, which in a BMP means the rows run from the top down.
Bytes bmpHeader(int32_t w, int32_t h) {
    Bytes b = {'B', 'M'};
    b.insert(b.end(), 12, 0);
    putLittle32(b, 40);
    putLittle32(b, static_cast<uint32_t>(w));
    putLittle32(b, static_cast<uint32_t>(h));
    return b;
}

struct HeaderCase {
    const char* what;
    Bytes bytes;
    bool accepted;
    int width;
    int height;
};

// The caps are probed from both sides: 16384 passes as a side and 16385 does not, while 16384 x
// 8192 keeps to the side cap but claims 134217728 pixels. The cut PNG keeps 20 bytes, so its width
// is whole and its height is gone; the cut JPEG ends inside its filler.
TEST(PictureFileTest, HeadersAreSizedAndCheckedAgainstTheCapsBeforeAnyDecode) {
    const std::vector<HeaderCase> cases = {
        {"small PNG", pngHeader(4, 3), true, 4, 3},
        {"PNG at the side cap", pngHeader(16384, 16), true, 16384, 16},
        {"PNG claiming 65535 x 65535", pngHeader(65535, 65535), false, 0, 0},
        {"PNG claiming 100000 x 100000", pngHeader(100000, 100000), false, 0, 0},
        {"PNG over the side cap on one side", pngHeader(16385, 1), false, 0, 0},
        {"PNG under both side caps but over the pixel cap", pngHeader(16384, 8192), false, 0, 0},
        {"PNG of no width", pngHeader(0, 10), false, 0, 0},
        {"PNG cut in its IHDR", cut(pngHeader(4, 4), 20), false, 0, 0},
        {"JPEG after a metadata block", jpegHeader(640, 480, 3000), true, 640, 480},
        {"JPEG claiming 60000 x 60000", jpegHeader(60000, 60000), false, 0, 0},
        {"JPEG cut before its frame", cut(jpegHeader(8, 8), 12), false, 0, 0},
        {"BMP drawn from the top", bmpHeader(32, -16), true, 32, 16},
        {"BMP claiming 2^31 - 1 rows", bmpHeader(4, 0x7FFFFFFF), false, 0, 0},
        {"BMP of negative width", bmpHeader(-4, 4), false, 0, 0},
        {"GIF", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, false, 0, 0},
        {"empty", Bytes{}, false, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        PictureFile::Header header;
        // Fresh for each case, so a message left by an earlier refusal cannot satisfy the check
        // below.
        std::string why;
        EXPECT_EQ(PictureFile::readHeader(c.bytes.data(), c.bytes.size(), header, &why), c.accepted)
            << c.what;
        if (c.accepted) {
            EXPECT_EQ(header.width, c.width) << c.what;
            EXPECT_EQ(header.height, c.height) << c.what;
        } else {
            EXPECT_FALSE(why.empty()) << c.what;
        }
    }
}

// Process id and test name together keep tests running side by side out of each other's
// directories.
class PictureFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("orvanta-pictures-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string write(const std::string& name, const Bytes& bytes) {
        const std::string path = (m_dir / name).string();
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the path is handed back.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path m_dir;
};

TEST_F(PictureFileOnDisk, AHugeClaimIsRefusedWithItsSizeAndARealPictureDecodes) {
    Bytes huge = pngHeader(65535, 65535);
    huge.insert(huge.end(), 4096, 0x55); // a body no decoder should ever get to
    const std::string hugePath = write("huge.png", huge);
    std::string why;
    EXPECT_EQ(PictureFile::decode(hugePath, &why), nullptr);
    // The refusal has to name both the claimed size and the file, so that a bad asset can be found
    // from the message alone.
    EXPECT_NE(why.find("65535 x 65535"), std::string::npos) << why;
    EXPECT_NE(why.find(hugePath), std::string::npos) << why;
    EXPECT_TRUE(engine::Image::loadFile(hugePath).isEmpty());

    engine::Image small(5, 3);
    // The last column of the last row, so swapped sides or a lost edge would show when it is read
    // back.
    small.setPixel(4, 2, engine::Color4B{10, 20, 30, 255});
    const std::string smallPath = (m_dir / "small.png").string();
    ASSERT_TRUE(small.savePng(smallPath));
    PictureFile::Header header;
    ASSERT_TRUE(PictureFile::readHeader(smallPath, header, nullptr));
    EXPECT_EQ(header.width, 5);
    EXPECT_EQ(header.height, 3);
    SDL_Surface* surface = PictureFile::decode(smallPath, &why);
    ASSERT_NE(surface, nullptr) << why;
    EXPECT_EQ(surface->w, 5);
    EXPECT_EQ(surface->h, 3);
    // The decoded surface belongs to the caller, who has to free it.
    SDL_FreeSurface(surface);
    EXPECT_EQ(engine::Image::loadFile(smallPath).getPixel(4, 2).g, 20);
}

// The filler pushes the frame header to byte 20006 and the height to byte 20011, so a reader that
// gave up after a short first read would find no size.
TEST_F(PictureFileOnDisk, AJpegWhoseSizeComesLateIsReadPastTheShortProbe) {
    const std::string path = write("late.jpg", jpegHeader(300, 200, 20000));
    PictureFile::Header header;
    std::string why;
    ASSERT_TRUE(PictureFile::readHeader(path, header, &why)) << why;
    EXPECT_EQ(header.width, 300);
    EXPECT_EQ(std::string(header.type), "JPG");
}

} // namespace

// A picture in memory, 8-bit RGBA rows from the top: read back from a frame, compared by tests, saved as PNG.
#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height);
    Image(int width, int height, std::vector<uint8_t> rgba);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }
    const std::vector<uint8_t>& getData() const { return m_rgba; }
    std::vector<uint8_t>& getData() { return m_rgba; }

    // x, y in pixels from the top left; outside the picture reads as transparent black.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);

    // Writes a PNG; false (with SDL's reason in `error`) when the file cannot be written.
    [[nodiscard]] bool savePng(const std::string& path, std::string* error = nullptr) const;
    // Reads a PNG, JPEG or BMP through PictureFile; an empty image when it cannot or it is too large.
    static Image loadFile(const std::string& path);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_rgba;
};

} // namespace engine

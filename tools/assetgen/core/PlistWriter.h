// Writes a sprite sheet's property list in the one format the engine's sprite-frame cache reads
// (docs/asset-formats.md): frames by name with their atlas rectangles, and the atlas metadata.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

class PlistWriter {
public:
    struct Frame {
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // A trimmed frame: the size it was drawn at and where the trimmed picture's centre sits from
        // that picture's centre, in pixels, y upwards. A zero original size means untrimmed.
        int originalWidth = 0;
        int originalHeight = 0;
        double offsetX = 0;
        double offsetY = 0;
        // No transparent pixel: written as "opaque", so the game may draw it without blending.
        bool opaque = false;
    };

    // `textureFileName` is relative to the plist's own folder.
    static std::string sheet(const std::vector<Frame>& frames, const std::string& textureFileName,
                             int atlasWidth, int atlasHeight);
    static std::string escape(const std::string& text);
};

} // namespace assetgen

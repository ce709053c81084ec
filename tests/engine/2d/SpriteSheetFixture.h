// A scratch asset root holding one small sprite sheet (plist + png) in the format the game's sheets use.
#pragma once

#include "engine/base/MissingAssets.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// Swaps the global asset root and search paths for the length of its life, so fixtures that
// overlap must end in reverse order for the right settings to come back.
class SpriteSheetFixture {
public:
    SpriteSheetFixture() {
        // The process id keeps test programs running side by side apart, and the object's address
        // does so for fixtures alive together in one process.
        m_root =
            std::filesystem::temp_directory_path() / ("orvanta-sheets-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<uintptr_t>(this)));
        // Has to come first, because write() and savePng() put files in this folder and write()
        // creates no folders.
        std::filesystem::create_directories(m_root / "Common" / "HUD");
        // 64 x 32: the left half red, the right half green.
        engine::Image atlas(64, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                atlas.setPixel(x, y,
                               x < 32 ? engine::Color4B{255, 0, 0, 255} : engine::Color4B{0, 255, 0, 255});
            }
        }
        EXPECT_TRUE(atlas.savePng((m_root / "Common" / "HUD" / "Atlas.png").string()));
        // The two frames split the atlas exactly, x 0 to 31 and 32 to 63, one per colour.
        write("HUD/HUD.plist",
              sheet("Atlas.png", {{"Boton_00.png", 0, 0, 32, 32}, {"Boton_01.png", 32, 0, 32, 32}}));
        // Uses the same atlas but gives Boton_01.png another rectangle, so a test can tell which
        // sheet a shared name came from.
        write("HUD/Other.plist",
              sheet("Atlas.png", {{"Boton_01.png", 40, 8, 16, 16}, {"Otro.png", 0, 0, 8, 8}}));
        write("HUD/NoAtlas.plist", sheet("Missing.png", {{"Nada.png", 0, 0, 8, 8}}));
        write("HUD/Broken.plist", "<plist><dict><key>frames</key>");

        engine::FileUtils* files = engine::FileUtils::getInstance();
        // Must be read before the setters below replace them, as the destructor restores these
        // values.
        m_savedRoot = files->getAssetRoot();
        m_savedPaths = files->getSearchPaths();
        files->setAssetRoot(m_root.string());
        files->setSearchPaths({"Common"});
        engine::MissingAssets::clear();
    }
    ~SpriteSheetFixture() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(m_savedRoot);
        files->setSearchPaths(m_savedPaths);
        engine::MissingAssets::clear();
        std::error_code error;
        // With an error code the removal reports failure there instead of throwing a filesystem
        // error, which would end the program if it left a destructor.
        std::filesystem::remove_all(m_root, error);
    }
    // A copy would restore the settings and delete the folder a second time, perhaps while the
    // original is still in use.
    SpriteSheetFixture(const SpriteSheetFixture&) = delete;
    SpriteSheetFixture& operator=(const SpriteSheetFixture&) = delete;

    // A rectangle in atlas pixels. The name is not owned, so the characters must live until
    // sheet() has run.
    struct Frame {
        const char* name;
        int x, y, w, h;
    };
    // Offsets are 0 and the original size equals the rectangle, so each frame counts as untrimmed.
    // Names go into the XML as they are and must not contain characters such as < or &.
    static std::string sheet(const std::string& atlas, const std::vector<Frame>& frames) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                          "<key>frames</key>\n<dict>\n";
        for (const Frame& f : frames) {
            xml += "<key>" + std::string(f.name) + "</key><dict>" + integer("x", f.x) + integer("y", f.y) +
                   integer("width", f.w) + integer("height", f.h) +
                   "<key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>" +
                   integer("originalWidth", f.w) + integer("originalHeight", f.h) + "</dict>\n";
        }
        xml += "</dict>\n<key>metadata</key><dict><key>format</key><integer>0</integer>"
               "<key>textureFileName</key><string>" +
               atlas + "</string></dict>\n</dict>\n</plist>\n";
        return xml;
    }
    // The name is relative to the Common search path. The stream is a temporary, so the file is
    // flushed and closed when the statement ends and can be read at once.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(m_root / "Common" / name) << text;
    }

private:
    static std::string integer(const char* key, int value) {
        return "<key>" + std::string(key) + "</key><integer>" + std::to_string(value) + "</integer>";
    }

    std::filesystem::path m_root;
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

} // namespace testing_support

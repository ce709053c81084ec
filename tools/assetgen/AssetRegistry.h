// The one table of every asset the game ships: sheets with their frames, single pictures, bitmap
// fonts, sounds and music, each with the function that makes it. The manifest is written from it.
#pragma once

#include "audio/AudioBuffer.h"
#include "core/BitmapFontStyle.h"
#include "core/Canvas.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// The asset root folders: pictures in the tablet folder, sounds and music in the common one.
constexpr const char* kPictureFolder = "ipad";
constexpr const char* kAudioFolder = "Common";

struct FrameDef {
    std::string name;
    std::function<Canvas()> render;
    // Words: a picture the screens must show whole on every window, so never wider than the screens' width.
    bool text = false;
};

struct SheetDef {
    std::string path; // without extension, e.g. "Levels/Bolitas"
    std::string texture; // the atlas file beside the plist, e.g. "Levels/Bolitas.png"
    std::string family;
    std::vector<FrameDef> frames;
    // Frames are cut to their visible pixels in the atlas; the plist keeps their drawn size and where the
    // cut sits in it, so sprites show and place them as drawn.
    bool trimmed = false;

    std::string plistPath() const { return path + ".plist"; }
};

struct ImageDef {
    std::string path; // with extension
    std::string family;
    std::function<Canvas()> render;
};

struct FontDef {
    std::string path; // without extension, e.g. "HUD/ScoreWhiteFont"
    std::string family;
    BitmapFontStyle style;
};

struct AudioDef {
    std::string path; // with extension, e.g. "Sounds/Pause.mp3"
    std::string family;
    bool music = false;
    std::function<AudioBuffer()> render;
};

struct ManifestEntry {
    enum class Kind { File, Frame };
    Kind kind;
    std::string name; // a file path relative to its root folder, or a frame name
    std::string where; // the root folder of a file, or the sheet plist of a frame
};

class AssetRegistry {
public:
    // Every asset of the game, from all catalogues.
    static AssetRegistry build();

    SheetDef& sheet(const std::string& path, const std::string& family, const std::string& texture = {});
    void add(SheetDef& sheet, std::string name, std::function<Canvas()> render);
    // A text picture (see FrameDef::text).
    void addText(SheetDef& sheet, std::string name, std::function<Canvas()> render);
    void image(std::string path, std::string family, std::function<Canvas()> render);
    void font(std::string path, std::string family, const BitmapFontStyle& style);
    void sound(std::string path, std::string family, std::function<AudioBuffer()> render);
    void music(std::string path, std::string family, std::function<AudioBuffer()> render);

    const std::deque<SheetDef>& sheets() const { return m_sheets; }
    const std::vector<ImageDef>& images() const { return m_images; }
    const std::vector<FontDef>& fonts() const { return m_fonts; }
    const std::vector<AudioDef>& audio() const { return m_audio; }

    // Files and frames, sorted, as the manifest lists them.
    std::vector<ManifestEntry> manifest() const;
    // Empty when the table is sound; else one line naming the first clash (a frame twice in a sheet,
    // a file made twice).
    std::string validate() const;

private:
    // A deque keeps the references `sheet()` hands out valid while catalogues add more.
    std::deque<SheetDef> m_sheets;
    std::vector<ImageDef> m_images;
    std::vector<FontDef> m_fonts;
    std::vector<AudioDef> m_audio;
};

} // namespace assetgen

// Makes every asset of the registry into an output folder: sheets (frames drawn, packed, atlas and
// plist written), single pictures, bitmap fonts, sounds and music, spread over worker threads, then
// the manifest and the contact sheets.
#pragma once

#include "AssetRegistry.h"
#include "core/OutputDir.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

class Generator {
public:
    struct Options {
        std::string out;
        int jobs = 1;
        std::vector<std::string> only;
        bool contactSheets = true;
    };
    struct Report {
        std::string error; // empty on success
        size_t files = 0;
        uint64_t bytes = 0;
    };

    Generator(const AssetRegistry& registry, Options options);

    Report run();
    // The manifest text: one line per file ("file", path, root folder) and per frame ("frame", name,
    // sheet plist), tab-separated, sorted.
    static std::string manifestText(const AssetRegistry& registry);

private:
    struct Job {
        std::string path;
        std::string family;
        double cost; // rough seconds, so the longest jobs start first
        std::function<std::string()> work;
        uint64_t bytes = 0;
        size_t files = 0;
    };

    bool selected(const std::string& path, const std::string& family) const;
    std::string writeFile(Job& job, const std::string& relative, const std::vector<uint8_t>& bytes) const;
    std::string makeSheet(Job& job, const SheetDef& sheet) const;
    std::string makeImage(Job& job, const ImageDef& image) const;
    std::string makeFont(Job& job, const FontDef& font) const;
    std::string makeAudio(Job& job, const AudioDef& audio) const;
    std::string writeContact(Job& job, const std::string& title,
                             const std::vector<std::pair<std::string, const Canvas*>>& frames) const;

    const AssetRegistry& m_registry;
    Options m_options;
    OutputDir m_dir;
};

} // namespace assetgen

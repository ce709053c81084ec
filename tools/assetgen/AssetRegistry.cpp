/*
 * Collects the assets the catalogues declare into four lists and flattens them into one sorted
 * manifest. Drawing and sound functions are only stored here, not called. A catalogue asks for a
 * sheet by path and hands the reference it gets back to the calls that append frames. Nothing is
 * checked on the way in, so duplicates stay in the lists until the validation step looks for them.
 */
#include "AssetRegistry.h"

#include "catalog/AudioCatalog.h"
#include "catalog/FontCatalog.h"
#include "catalog/FrontEndCatalog.h"
#include "catalog/GameplayCatalog.h"
#include "catalog/OverlayCatalog.h"

#include <algorithm>
#include <set>

namespace assetgen {

AssetRegistry AssetRegistry::build() {
    AssetRegistry registry;
    GameplayCatalog::addTo(registry);
    OverlayCatalog::addTo(registry);
    FrontEndCatalog::addTo(registry);
    FontCatalog::addTo(registry);
    AudioCatalog::addTo(registry);
    return registry;
}

SheetDef& AssetRegistry::sheet(const std::string& path, const std::string& family,
                               const std::string& texture) {
    // A path already known returns the sheet as first declared: the family and texture passed this
    // time are ignored.
    for (SheetDef& s : m_sheets) {
        if (s.path == path) {
            return s;
        }
    }
    SheetDef s;
    s.path = path;
    s.texture = texture.empty() ? path + ".png" : texture;
    s.family = family;
    // The local is emptied by the move, so the reference returned must be to the element in the
    // deque.
    m_sheets.push_back(std::move(s));
    return m_sheets.back();
}

void AssetRegistry::add(SheetDef& sheet, std::string name, std::function<Canvas()> render) {
    sheet.frames.push_back({std::move(name), std::move(render)});
}

void AssetRegistry::addText(SheetDef& sheet, std::string name, std::function<Canvas()> render) {
    // The fields are filled by position, and the last one sets FrameDef::text; reordering the
    // struct would change what is set here.
    sheet.frames.push_back({std::move(name), std::move(render), true});
}

void AssetRegistry::image(std::string path, std::string family, std::function<Canvas()> render) {
    m_images.push_back({std::move(path), std::move(family), std::move(render)});
}

void AssetRegistry::font(std::string path, std::string family, const BitmapFontStyle& style) {
    m_fonts.push_back({std::move(path), std::move(family), style});
}

void AssetRegistry::sound(std::string path, std::string family, std::function<AudioBuffer()> render) {
    m_audio.push_back({std::move(path), std::move(family), false, std::move(render)});
}

void AssetRegistry::music(std::string path, std::string family, std::function<AudioBuffer()> render) {
    m_audio.push_back({std::move(path), std::move(family), true, std::move(render)});
}

// A sheet of three frames gives five entries: plist, atlas and one per frame. Repeated entries are
// kept, since validate() finds files made twice by reading this list.
std::vector<ManifestEntry> AssetRegistry::manifest() const {
    std::vector<ManifestEntry> out;
    using Kind = ManifestEntry::Kind;
    for (const SheetDef& s : m_sheets) {
        out.push_back({Kind::File, s.plistPath(), kPictureFolder});
        out.push_back({Kind::File, s.texture, kPictureFolder});
        for (const FrameDef& f : s.frames) {
            out.push_back({Kind::Frame, f.name, s.plistPath()});
        }
    }
    for (const ImageDef& i : m_images) {
        out.push_back({Kind::File, i.path, kPictureFolder});
    }
    for (const FontDef& f : m_fonts) {
        out.push_back({Kind::File, f.path + ".fnt", kPictureFolder});
        out.push_back({Kind::File, f.path + ".png", kPictureFolder});
    }
    for (const AudioDef& a : m_audio) {
        out.push_back({Kind::File, a.path, kAudioFolder});
    }
    // Files come before frames because Kind declares them in that order. Comparing all three
    // fields leaves only identical entries tied, so the order of registration does not show in the
    // result.
    std::sort(out.begin(), out.end(), [](const ManifestEntry& a, const ManifestEntry& b) {
        if (a.kind != b.kind) {
            return a.kind < b.kind;
        }
        if (a.name != b.name) {
            return a.name < b.name;
        }
        return a.where < b.where;
    });
    return out;
}

std::string AssetRegistry::validate() const {
    std::set<std::string> files;
    for (const ManifestEntry& e : manifest()) {
        // The root folder is part of the key, so the same relative path under both roots is no
        // clash. Frame entries are skipped before the insert.
        if (e.kind == ManifestEntry::Kind::File && !files.insert(e.where + "/" + e.name).second) {
            return "the file " + e.where + "/" + e.name + " is made twice";
        }
    }
    for (const SheetDef& s : m_sheets) {
        std::set<std::string> names;
        for (const FrameDef& f : s.frames) {
            if (!names.insert(f.name).second) {
                return "the frame " + f.name + " is twice in " + s.plistPath();
            }
        }
        // Catches a sheet that was asked for but never given a frame.
        if (s.frames.empty()) {
            return "the sheet " + s.plistPath() + " has no frames";
        }
    }
    return {};
}

} // namespace assetgen

/*
 * Loads sprite sheets into one table of frames keyed by name, and takes them out again when their
 * last holder lets go. The loaders that take a plist name first check whether the sheet is still
 * complete; if not, readSheet fetches the dictionary and atlas name, the texture cache supplies
 * the picture, and addReadSheet registers both. m_framesOfSheet remembers which frame objects a
 * sheet put into m_frames, so later checks compare addresses and not just names. A sheet's hold on
 * its atlas is keyed by the address of its string in m_atlasOfSheet, so it must be released before
 * that entry is erased.
 */
#include "engine/2d/SpriteFrameCache.h"

#include "engine/base/MissingAssets.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

#include <SDL.h>

#include <cmath>

#include <set>

namespace engine {

namespace {

// Offsets and original sizes beyond this are broken values, not pictures (the largest texture is 16384).
constexpr float kMaxFrameExtent = 16384.0f;

// The folder part of a name, with its trailing slash ("HUD/" for "HUD/HUD.plist"), or "".
std::string folderOf(const std::string& name) {
    size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// "Gameplay.plist" -> "Gameplay.png", for sheets whose metadata names no atlas.
std::string defaultAtlasName(const std::string& plist) {
    size_t dot = plist.find_last_of('.');
    size_t slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a folder: "ui.v2/HUD" has its dot at 2 and its slash
    // at 5, so it becomes "ui.v2/HUD.png" and is not cut to "ui.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return plist + ".png";
    }
    return plist.substr(0, dot) + ".png";
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // A sheet that is still complete is kept as it is, and textureFile is then not looked at.
    if (isSpriteFramesWithFileLoaded(plist)) {
        return true;
    }
    Value sheet;
    std::string atlas;
    if (!readSheet(plist, textureFile, sheet, atlas)) {
        return false;
    }
    // The null holder registers the sheet without a hold; holdSpriteFrames adds its own
    // afterwards.
    return addReadSheet(plist, sheet, atlas, TextureCache::getInstance()->addImage(atlas), nullptr);
}

bool SpriteFrameCache::readSheet(const std::string& plist, const std::string& textureFile, Value& sheet,
                                 std::string& atlas) {
    if (FileUtils::getInstance()->fullPathForFilename(plist).empty()) {
        MissingAssets::record("sheet", plist, "no such file in the search paths");
        return false;
    }
    PlistResult read = PlistReader::readFile(plist);
    if (!read.ok()) {
        MissingAssets::record("sheet", plist, read.error);
        return false;
    }
    // The type is tested first, so the subscript is reached only on a dictionary.
    if (read.value.getType() != Value::Type::Dictionary ||
        read.value["frames"].getType() != Value::Type::Dictionary) {
        MissingAssets::record("sheet", plist, "no \"frames\" dictionary");
        return false;
    }
    atlas = textureFile;
    if (atlas.empty()) {
        std::string named = read.value["metadata"]["textureFileName"].asString();
        // A name from the metadata gets the plist's folder in front; the default is built from the
        // plist's own name and has the folder already. A textureFile from the caller is used
        // unchanged.
        atlas = named.empty() ? defaultAtlasName(plist) : folderOf(plist) + named;
    }
    // Moved out last, because the atlas name above is still read from it.
    sheet = std::move(read.value);
    return true;
}

bool SpriteFrameCache::addReadSheet(const std::string& plist, const Value& sheet, const std::string& atlas,
                                    const RefPtr<Texture2D>& texture, const void* holder) {
    if (!texture) {
        // The texture cache logged and counted the picture; the sheet's frames are then missing one by one.
        return false;
    }
    addSpriteFramesWithDictionary(sheet.asValueMap(), texture, plist);
    m_atlasOfSheet[plist] = atlas;
    if (holder) {
        m_holds.hold(plist, holder);
        // The hold needs an address that lasts as long as the sheet. The `atlas` parameter may be
        // a caller's local, while a std::map value stays in place until its entry is erased.
        auto held = m_atlasOfSheet.find(plist);
        TextureCache::getInstance()->holdImage(held->second, &held->second);
    }
    return true;
}

bool SpriteFrameCache::holdSpriteFrames(const std::string& plist, const void* holder,
                                        const std::string& textureFile) {
    if (!addSpriteFramesWithFile(plist, textureFile)) {
        return false;
    }
    m_holds.hold(plist, holder);
    auto atlas = m_atlasOfSheet.find(plist);
    // Frames registered under this name through addSpriteFramesWithDictionary alone have no atlas
    // entry, so there is no picture to hold.
    if (atlas != m_atlasOfSheet.end()) {
        TextureCache::getInstance()->holdImage(atlas->second, &atlas->second);
    }
    return true;
}

std::vector<SpriteFrameCache::Sheet> SpriteFrameCache::sheetsNamed(const std::vector<std::string>& names) {
    std::vector<Sheet> sheets;
    sheets.reserve(names.size());
    for (const std::string& name : names) {
        sheets.push_back({name + ".plist", name + ".png"});
    }
    return sheets;
}

void SpriteFrameCache::holdSpriteFrames(const std::vector<Sheet>& sheets, const void* holder,
                                        const std::vector<std::string>& textures) {
    struct Read {
        const Sheet* sheet;
        Value dictionary;
        std::string atlas;
    };
    std::vector<Read> reads;
    std::vector<std::string> atlases;
    for (const Sheet& sheet : sheets) {
        // A loaded sheet only needs its hold, so it stays out of the batch to decode.
        if (isSpriteFramesWithFileLoaded(sheet.plist)) {
            holdSpriteFrames(sheet.plist, holder, sheet.textureFile);
            continue;
        }
        Read read{&sheet, Value(), std::string()};
        // An unreadable sheet is skipped and the others go on. Both lists grow together, so
        // reads[i] and atlases[i] belong to the same sheet; the atlas name is copied before `read`
        // is moved from.
        if (readSheet(sheet.plist, sheet.textureFile, read.dictionary, read.atlas)) {
            atlases.push_back(read.atlas);
            reads.push_back(std::move(read));
        }
    }
    // Counted before the extra pictures are appended. With three sheets, one of them already
    // loaded, and two textures, atlases ends with four names but sheetCount is 2, so the loop
    // registers loaded[0] and loaded[1] only. This relies on addImages answering in the order of
    // the names.
    const size_t sheetCount = atlases.size();
    atlases.insert(atlases.end(), textures.begin(), textures.end());
    std::vector<RefPtr<Texture2D>> loaded = TextureCache::getInstance()->addImages(atlases);
    for (size_t i = 0; i < sheetCount; ++i) {
        addReadSheet(reads[i].sheet->plist, reads[i].dictionary, reads[i].atlas, loaded[i], holder);
    }
}

bool SpriteFrameCache::holdSpriteFramesLater(const std::string& plist, const void* holder,
                                             const std::string& textureFile) {
    if (isSpriteFramesWithFileLoaded(plist)) {
        return holdSpriteFrames(plist, holder, textureFile);
    }
    Value sheet;
    std::string atlas;
    if (!readSheet(plist, textureFile, sheet, atlas)) {
        return false;
    }
    // The frame rectangles are checked against this texture's pixel size right away, so it must
    // report that size before its picture is filled in.
    return addReadSheet(plist, sheet, atlas, TextureCache::getInstance()->addImageLater(atlas), holder);
}

void SpriteFrameCache::holdSpriteFramesLater(const std::vector<Sheet>& sheets, const void* holder) {
    for (const Sheet& sheet : sheets) {
        // The result is dropped on purpose of the loop: one sheet that fails does not keep the
        // next ones from loading.
        holdSpriteFramesLater(sheet.plist, holder, sheet.textureFile);
    }
}

void SpriteFrameCache::releaseSpriteFrames(const std::string& plist, const void* holder) {
    if (m_holds.release(plist, holder)) {
        releaseSheet(plist);
    }
}

void SpriteFrameCache::releaseSpriteFramesHeldBy(const void* holder) {
    for (const std::string& plist : m_holds.releaseAll(holder)) {
        releaseSheet(plist);
    }
}

void SpriteFrameCache::releaseSheet(const std::string& plist) {
    auto atlas = m_atlasOfSheet.find(plist);
    if (atlas != m_atlasOfSheet.end()) {
        TextureCache::getInstance()->releaseImage(atlas->second, &atlas->second);
    }
    removeSpriteFramesFromFile(plist);
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& sheet, const RefPtr<Texture2D>& texture,
                                                     const std::string& sourceName) {
    auto frames = sheet.find("frames");
    if (frames == sheet.end() || !texture) {
        return;
    }
    // Created before any frame is accepted, so a sheet whose frames are all rejected still counts
    // as loaded and is not read again.
    std::map<std::string, const SpriteFrame*>& added = m_framesOfSheet[sourceName];
    const auto atlasWidth = static_cast<float>(texture->getPixelsWide());
    const auto atlasHeight = static_cast<float>(texture->getPixelsHigh());
    for (const auto& [name, value] : frames->second.asValueMap()) {
        Rect rect(value["x"].asFloat(), value["y"].asFloat(), value["width"].asFloat(),
                  value["height"].asFloat());
        Vec2 offset(value["offsetX"].asFloat(), value["offsetY"].asFloat());
        Size original(value["originalWidth"].asFloat(), value["originalHeight"].asFloat());
        // A frame is a piece of its atlas: one reaching outside it (or not finite) would draw memory that is
        // not the picture, and is left out as missing.
        const bool inside = rect.origin.x >= 0.0f && rect.origin.y >= 0.0f && rect.size.width >= 0.0f &&
                            rect.size.height >= 0.0f && rect.origin.x + rect.size.width <= atlasWidth &&
                            rect.origin.y + rect.size.height <= atlasHeight;
        // The rectangle needs no isfinite test: NaN fails the comparisons above and an infinite
        // value fails a bound. Negative original sizes pass here and are replaced below.
        const bool finite = std::isfinite(offset.x) && std::isfinite(offset.y) &&
                            std::isfinite(original.width) && std::isfinite(original.height) &&
                            std::fabs(offset.x) <= kMaxFrameExtent &&
                            std::fabs(offset.y) <= kMaxFrameExtent && original.width <= kMaxFrameExtent &&
                            original.height <= kMaxFrameExtent;
        // On a 512 pixel wide atlas, x 500 with width 20 reaches 520 and is rejected. If both
        // tests fail, the message names the rectangle.
        if (!inside || !finite) {
            MissingAssets::record("frame", name,
                                  (sourceName.empty() ? std::string("a sheet") : sourceName) +
                                      (inside ? ": offset or original size out of range"
                                              : ": rectangle outside its " +
                                                    std::to_string(texture->getPixelsWide()) + "x" +
                                                    std::to_string(texture->getPixelsHigh()) + " atlas"));
            // A frame of this name that is already cached stays.
            continue;
        }
        // One side at or below zero replaces both: a 32x48 rectangle with original size 0x60 gets
        // 32x48.
        if (original.width <= 0.0f || original.height <= 0.0f) {
            original = rect.size;
        }
        RefPtr<SpriteFrame> frame = SpriteFrame::create(texture, rect, offset, original);
        frame->setOpaque(value["opaque"].asBool());
        // Recorded before the move below empties `frame`. This pointer owns nothing and is only
        // compared, never followed, as the frame may be gone by then.
        added[name] = frame.get();
        m_frames[name] = std::move(frame);
    }
}

// The frame is tied to no sheet, so removing a sheet leaves it. If it replaces a sheet's frame,
// that sheet no longer counts as loaded.
void SpriteFrameCache::addSpriteFrame(const RefPtr<SpriteFrame>& frame, const std::string& name) {
    if (frame) {
        m_frames[name] = frame;
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    auto sheet = m_framesOfSheet.find(plist);
    if (sheet == m_framesOfSheet.end()) {
        return false;
    }
    // Frames removed one by one (or as unused) since: the sheet must be read again.
    for (const auto& [name, frame] : sheet->second) {
        auto current = m_frames.find(name);
        // The address is compared too: when a second sheet redefines a name, the first one is no
        // longer complete.
        if (current == m_frames.end() || current->second.get() != frame) {
            return false;
        }
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    m_holds.forget(plist);
    auto atlas = m_atlasOfSheet.find(plist);
    if (atlas != m_atlasOfSheet.end()) {
        // Must come before the erase, since both arguments refer into the entry.
        TextureCache::getInstance()->releaseImage(atlas->second, &atlas->second);
        m_atlasOfSheet.erase(atlas);
    }
    auto sheet = m_framesOfSheet.find(plist);
    if (sheet == m_framesOfSheet.end()) {
        return;
    }
    for (const auto& [name, frame] : sheet->second) {
        auto current = m_frames.find(name);
        if (current != m_frames.end() && current->second.get() == frame) {
            // This drops the cache's reference only; a sprite that still holds the frame keeps it
            // alive.
            m_frames.erase(current);
        }
    }
    m_framesOfSheet.erase(sheet);
}

// The sheet's own record keeps listing the name, which is how the next load notices the gap and
// reads the plist again.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    m_frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    TextureCache* textures = TextureCache::getInstance();
    for (const auto& [plist, atlas] : m_atlasOfSheet) {
        // `atlas` is bound by reference, so its address is the one the hold was made with; a copy
        // would name another holder. For the same reason the maps are cleared only afterwards.
        textures->releaseImage(atlas, &atlas);
    }
    m_frames.clear();
    m_framesOfSheet.clear();
    m_atlasOfSheet.clear();
    m_holds.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::set<const SpriteFrame*> held;
    for (const auto& [plist, frames] : m_framesOfSheet) {
        if (m_holds.isHeld(plist)) {
            for (const auto& [name, frame] : frames) {
                held.insert(frame);
            }
        }
    }
    std::erase_if(m_frames, [&held](const auto& entry) {
        // A count of 1 means that the cache's own RefPtr is the last one. A sheet that loses a
        // frame here is read again when next asked for.
        return entry.second->getReferenceCount() == 1 && !held.contains(entry.second.get());
    });
}

RefPtr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = m_frames.find(name);
    if (found == m_frames.end()) {
        MissingAssets::record("frame", name, "in no loaded sheet");
        return nullptr;
    }
    // The returned reference raises the count, so removeUnusedSpriteFrames spares the frame while
    // the caller keeps it.
    return found->second;
}

} // namespace engine

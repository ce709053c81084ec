// Sprite frames by name, read from sprite sheets (a plist describing the frames of a png atlas).
#pragma once

#include "engine/2d/SpriteFrame.h"
#include "engine/base/ResourceHolds.h"
#include "engine/base/Value.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Reads a sheet: `plist` is found through FileUtils; its "frames" dictionary is keyed by frame name and
    // metadata.textureFileName names the atlas, relative to the plist's folder (docs/asset-formats.md).
    // False, with one logged line, when the plist or its atlas cannot be read; frames already there stay.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the atlas named by the caller (a name looked up through FileUtils).
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Frames from an already-read sheet dictionary over an already-loaded atlas.
    void addSpriteFramesWithDictionary(const ValueMap& sheet, const RefPtr<Texture2D>& texture,
                                       const std::string& sourceName = "");
    void addSpriteFrame(const RefPtr<SpriteFrame>& frame, const std::string& name);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Holds: a screen holds each sheet it uses (`holder` is usually its `this`) and releases it when it goes.
    // A held sheet's frames, and its atlas, go when its last holder releases it; holding twice is one hold.
    // Loads the sheet when needed; false, with no hold, as addSpriteFramesWithFile.
    bool holdSpriteFrames(const std::string& plist, const void* holder, const std::string& textureFile = "");
    // A sheet with its atlas name ("" for the one its metadata names).
    struct Sheet {
        std::string plist;
        std::string textureFile;
    };
    // The game lays its sheets out as "NAME.plist" over "NAME.png": the Sheet of each name.
    static std::vector<Sheet> sheetsNamed(const std::vector<std::string>& names);
    // Holds several sheets as holdSpriteFrames does each, their atlases decoded side by side on the texture
    // cache's workers while the caller waits, and the pictures `textures` with them (as
    // TextureCache::addImages: holding those is the caller's): for what a screen shows from its first frame.
    void holdSpriteFrames(const std::vector<Sheet>& sheets, const void* holder,
                          const std::vector<std::string>& textures = {});
    // Holds a sheet whose frames are there at once but whose atlas fills in at the start of a later frame
    // (TextureCache::addImageLater): for pictures a screen shows only later (its overlays). Headless frames
    // wait for it as for every background decode, so they show the same at every frame.
    bool holdSpriteFramesLater(const std::string& plist, const void* holder,
                               const std::string& textureFile = "");
    // holdSpriteFramesLater for each sheet, in order.
    void holdSpriteFramesLater(const std::vector<Sheet>& sheets, const void* holder);
    void releaseSpriteFrames(const std::string& plist, const void* holder);
    // Releases every sheet `holder` holds.
    void releaseSpriteFramesHeldBy(const void* holder);
    size_t getHolderCount(const std::string& plist) const { return m_holds.getHolderCount(plist); }
    // What somebody holds, by name.
    std::vector<std::string> getHeldNames() const { return m_holds.heldKeys(); }

    // Removes the frames the sheet added (those still from that sheet), whoever holds it.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Drops frames nothing but the cache uses, except those of held sheets.
    void removeUnusedSpriteFrames();

    // Null, and a recorded missing frame, when no loaded sheet has it.
    RefPtr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    // Whether a loaded sheet has the frame; asking is no miss.
    bool hasSpriteFrame(const std::string& name) const { return m_frames.contains(name); }
    size_t getSpriteFrameCount() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    // The frames each sheet added, so removing a sheet leaves a name another sheet has since redefined.
    std::map<std::string, std::map<std::string, const SpriteFrame*>> m_framesOfSheet;
    std::map<std::string, std::string> m_atlasOfSheet;
    ResourceHolds m_holds;

    // A held sheet holds its atlas in the texture cache; the sheet's entry in m_atlasOfSheet is the holder.
    void releaseSheet(const std::string& plist);
    // Reads a sheet's plist and names its atlas; false, with the miss recorded, when it cannot be read.
    bool readSheet(const std::string& plist, const std::string& textureFile, Value& sheet,
                   std::string& atlas);
    // Adds a read sheet's frames over its atlas (null: the texture cache has recorded why), then holds it.
    bool addReadSheet(const std::string& plist, const Value& sheet, const std::string& atlas,
                      const RefPtr<Texture2D>& texture, const void* holder);
};

} // namespace engine

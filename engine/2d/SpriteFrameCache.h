// Sprite frames by name, read from sprite sheets (a plist describing the frames of a png atlas).
#pragma once

#include "engine/2d/SpriteFrame.h"
#include "engine/base/ResourceHolds.h"
#include "engine/base/Value.h"

#include <map>
#include <string>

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
    void releaseSpriteFrames(const std::string& plist, const void* holder);
    // Releases every sheet `holder` holds.
    void releaseSpriteFramesHeldBy(const void* holder);
    size_t getHolderCount(const std::string& plist) const { return m_holds.getHolderCount(plist); }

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
};

} // namespace engine

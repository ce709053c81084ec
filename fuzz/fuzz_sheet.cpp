// Any bytes as a sprite-sheet plist over a small atlas: frames inside the atlas or none, never a crash.
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/platform/PlistReader.h"
#include "engine/renderer/Texture2D.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and shared by all later ones. The texture is made before the
    // surface is freed.
    static engine::RefPtr<engine::Texture2D> atlas = [] {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithSurface(surface, nullptr);
        SDL_FreeSurface(surface);
        return texture;
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlistResult read = engine::PlistReader::readString(text, "fuzz.plist");
    if (!read.ok()) {
        return 0;
    }
    auto* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithDictionary(read.value.asValueMap(), atlas, "fuzz.plist");
    // Walks the names in the input rather than those in the cache. A name listed here need not
    // have become a frame, so each one is looked up before a sprite is made from it.
    for (const auto& [name, value] : read.value["frames"].asValueMap()) {
        (void)value;
        if (cache->hasSpriteFrame(name)) {
            engine::RefPtr<engine::Sprite> sprite =
                engine::Sprite::createWithSpriteFrame(cache->getSpriteFrameByName(name));
            if (sprite) {
                (void)sprite->boundingBox();
            }
        }
    }
    // The cache is one shared instance: without this, frames from one input would still be found
    // while the next is tried.
    cache->removeSpriteFrames();
    return 0;
}

// Textures by file name, loaded on demand or decoded in the background and uploaded on the main thread.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/ResourceHolds.h"
#include "engine/renderer/Texture2D.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Surface;

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads (or finds) the picture `name`, looked up through FileUtils; null, and a recorded missing asset,
    // when there is no such file or it does not decode. Keyed by `name` as given.
    RefPtr<Texture2D> addImage(const std::string& name);
    // Decodes on a worker thread and uploads on the main thread at the start of a later frame; `callback`
    // runs there, in request order, with the texture or null. A texture already cached is reported the same
    // way, in its turn. With a `holder` the texture is held for it from the request on (see holdImage).
    void addImageAsync(const std::string& name, std::function<void(Texture2D*)> callback,
                       const void* holder = nullptr);

    // Holds: a screen holds the textures it uses (`holder` is usually its `this`); a held texture leaves the
    // cache when its last holder releases it, and holding twice is one hold. Loads as addImage; no hold
    // when that fails. Textures nobody holds stay until removed.
    RefPtr<Texture2D> holdImage(const std::string& name, const void* holder);
    void releaseImage(const std::string& name, const void* holder);
    // Releases every texture `holder` holds.
    void releaseImagesHeldBy(const void* holder);
    size_t getHolderCount(const std::string& name) const { return m_holds.getHolderCount(name); }

    Texture2D* getTextureForKey(const std::string& name) const;
    // Removing drops the texture whoever holds it, and its holds.
    void removeTextureForKey(const std::string& name);
    void removeTexture(Texture2D* texture);
    // Drops textures nothing but the cache uses, except held ones.
    void removeUnusedTextures();
    // Drops every texture and forgets requests still in flight (their callbacks never run).
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }

    // Requests not yet reported to their callbacks.
    size_t getPendingAsyncCount() const { return m_pendingCallbacks; }
    // Blocks until the worker has decoded everything asked so far (the uploads still wait for a frame);
    // returns at once while the worker is held. For tests and for quitting.
    void waitForDecodes();
    // Holds the worker before its next decode; for tests showing the frame loop goes on meanwhile.
    void setWorkerHeld(bool held);

private:
    TextureCache() = default;
    ~TextureCache();

    struct Request {
        std::string name;
        std::string fullPath;
        std::function<void(Texture2D*)> callback;
        unsigned generation = 0;
        const void* holder = nullptr;
        bool alreadyCached = false;
        // Decoded by the worker; freed on whichever thread lets go of it last.
        std::shared_ptr<SDL_Surface> surface;
    };
    void workerLoop();
    void startWorkerIfNeeded();
    void finishRequest(Request& request);

    std::map<std::string, RefPtr<Texture2D>> m_textures;
    ResourceHolds m_holds;
    size_t m_pendingCallbacks = 0;
    // Bumped when the cache is emptied, so answers to older requests are dropped.
    unsigned m_generation = 0;

    // Shared with the worker thread, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Request> m_queue;
    bool m_decoding = false;
    bool m_held = false;
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace engine

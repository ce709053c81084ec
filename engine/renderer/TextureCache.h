// Textures by file name, loaded on demand or decoded in the background and uploaded on the main thread.
// Background decodes run on a small pool of worker threads; their answers still come in request order.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/ResourceHolds.h"
#include "engine/base/Threading.h"
#include "engine/renderer/Texture2D.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads (or finds) the picture `name`, looked up through FileUtils; null, and a recorded missing asset,
    // when there is no such file or it does not decode. Keyed by `name` as given. The decode runs on a
    // worker while the caller waits; the upload here.
    RefPtr<Texture2D> addImage(const std::string& name);
    // Decodes on a worker thread and uploads on the main thread at the start of a later frame (see
    // reportDecodes); `callback`
    // runs there, in request order, with the texture or null. A texture already cached is reported the same
    // way, in its turn. With a `holder` the texture is held for it from the request on (see holdImage).
    void addImageAsync(const std::string& name, std::function<void(Texture2D*)> callback,
                       const void* holder = nullptr);
    // Loads several pictures at once, decoded side by side on the worker pool while the caller waits, and
    // uploaded here; what addImage would give for each, in order (null for one that cannot be read).
    std::vector<RefPtr<Texture2D>> addImages(const std::vector<std::string>& names);
    // A PNG whose pixels come later: the texture is cached at once with the picture's size (read from the
    // file's header) and nothing to draw; its decode is asked for at the start of the next frame and it
    // fills in at the start of a frame after that (headless: the one after next).
    // Drawn before then it shows nothing; afterwards it is the same texture addImage would give. Null,
    // with a recorded missing asset, when the file is not there or is no PNG.
    RefPtr<Texture2D> addImageLater(const std::string& name);

    // Holds: a screen holds the textures it uses (`holder` is usually its `this`); a held texture leaves the
    // cache when its last holder releases it, and holding twice is one hold. Loads as addImage; no hold
    // when that fails. Textures nobody holds stay until removed.
    RefPtr<Texture2D> holdImage(const std::string& name, const void* holder);
    // holdImage for each, the pictures not cached yet decoded side by side (addImages).
    void holdImages(const std::vector<std::string>& names, const void* holder);
    // A picture for later (addImageLater), held from now on; no hold when it fails.
    RefPtr<Texture2D> holdImageLater(const std::string& name, const void* holder);
    void releaseImage(const std::string& name, const void* holder);
    // Releases every texture `holder` holds.
    void releaseImagesHeldBy(const void* holder);
    size_t getHolderCount(const std::string& name) const { return m_holds.getHolderCount(name); }
    // What somebody holds, by name.
    std::vector<std::string> getHeldNames() const { return m_holds.heldKeys(); }

    Texture2D* getTextureForKey(const std::string& name) const;
    // Removing drops the texture whoever holds it, and its holds.
    void removeTextureForKey(const std::string& name);
    void removeTexture(Texture2D* texture);
    // Drops textures nothing but the cache uses, except held ones.
    void removeUnusedTextures();
    // Drops every texture and forgets requests still in flight (their callbacks never run).
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }
    // Names of the cached textures that have pixels to draw with (not those still waiting for theirs),
    // in name order: what has been decoded and uploaded so far.
    std::vector<std::string> getDrawableNames() const;

    // Requests not yet reported to their callbacks.
    size_t getPendingAsyncCount() const { return m_pendingCallbacks; }
    // Uploads and reports, in request order, the background decodes asked for before this call and done
    // by now; with `waitForAll`, waits for all of those (the director's headless frames). Main thread only.
    void reportDecodes(bool waitForAll);
    // Blocks until the workers have decoded everything asked so far (the uploads still wait for a frame);
    // returns at once while the workers are held. For headless frames, tests and quitting.
    void waitForDecodes();
    // Holds the workers before their next decode; for tests showing the frame loop goes on meanwhile.
    void setWorkerHeld(bool held);
    // Off for runs where nobody looks at the pictures (tests of play and screens, the level solver): every
    // PNG then gives a texture of the size its header declares with no pixels, which draws nothing, through
    // the same requests, answers and frames as a decoded one. A file that is missing or no PNG fails as
    // ever; a PNG broken past its header is not noticed. Textures cached already stay as they are, so
    // switch before loading. On by default.
    void setDecodesPixels(bool decodes) { m_decodesPixels = decodes; }
    bool decodesPixels() const { return m_decodesPixels; }

    // Worker threads used for decoding: one per usable CPU, at most kMaxWorkers.
    static constexpr unsigned kMaxWorkers = 4;
    static unsigned workerCount();
    // Without threads (Threading::kAvailable) each picture is decoded when it is asked for, on the calling
    // thread; answers still come at the next reportDecodes, in request order. Off where threads exist.
    void setDecodesInline(bool inlineDecodes) { m_decodesInline = inlineDecodes; }
    bool decodesInline() const { return m_decodesInline; }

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
        // A texture cached ahead of its pixels (addImageLater), filled when they come.
        RefPtr<Texture2D> pending;
        // Decoded by a worker; freed on whichever thread lets go of it last.
        std::shared_ptr<SDL_Surface> surface;
        // Whether to decode, as the cache was set when this was asked; otherwise the size the worker read
        // from the header, zero when it could not.
        bool decodesPixels = true;
        int width = 0;
        int height = 0;
        // Position among the background requests, which are reported in this order.
        uint64_t sequence = 0;
        // Under m_mutex: taken by a worker, decoded.
        bool started = false;
        bool decoded = false;
        // Answered by the thread that waits for it (addImages), not through the frame loop.
        bool waited = false;
        bool decodeFailed = false;
        // Why the worker could not decode it, written before `decoded` is set.
        std::string decodeError;
    };
    void workerLoop();
    // The decode itself, whichever thread runs it.
    static void decode(Request& request);
    void startWorkersIfNeeded();
    void enqueue(std::shared_ptr<Request> request);
    void finishRequest(Request& request);
    std::shared_ptr<Request> makeRequest(const std::string& name);
    // The texture a finished decode gives: uploaded pixels, or only the size; null when neither came.
    static RefPtr<Texture2D> textureFor(const Request& request);

    std::map<std::string, RefPtr<Texture2D>> m_textures;
    ResourceHolds m_holds;
    // Pictures for later, asked for at the next reportDecodes (main thread only).
    std::vector<std::shared_ptr<Request>> m_later;
    size_t m_pendingCallbacks = 0;
    bool m_decodesPixels = true;
    bool m_decodesInline = !Threading::kAvailable;
    // Bumped when the cache is emptied, so answers to older requests are dropped.
    unsigned m_generation = 0;

    // Shared with the worker threads, under m_mutex. m_queue holds what no worker has taken yet; m_order
    // every background request not yet reported, in request order.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::shared_ptr<Request>> m_queue;
    std::deque<std::shared_ptr<Request>> m_order;
    uint64_t m_nextSequence = 0;
    bool m_held = false;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace engine

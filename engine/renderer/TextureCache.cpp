#include "engine/renderer/TextureCache.h"

#include "engine/base/Director.h"
#include "engine/base/MissingAssets.h"
#include "engine/base/SafeText.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>

namespace engine {

namespace {

void logMissing(const std::string& name, const std::string& reason) {
    MissingAssets::record("texture", name, SafeText::escaped(reason));
}

// The size a picture declares in its header, read without decoding it; false when it cannot be sized or is
// too large to hold.
bool readPictureSize(const std::string& fullPath, int& width, int& height) {
    PictureFile::Header header;
    if (!PictureFile::readHeader(fullPath, header, nullptr)) {
        return false;
    }
    width = header.width;
    height = header.height;
    return true;
}

std::string decodeFailure(const std::string& error, const std::string& fullPath) {
    return error.empty() ? "cannot decode " + fullPath : error;
}

} // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_held = false;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

RefPtr<Texture2D> TextureCache::addImage(const std::string& name) {
    auto found = m_textures.find(name);
    if (found != m_textures.end()) {
        return found->second;
    }
    // Decoded on a worker all the same, so the main thread only ever uploads.
    return addImages({name}).front();
}

RefPtr<Texture2D> TextureCache::holdImage(const std::string& name, const void* holder) {
    RefPtr<Texture2D> texture = addImage(name);
    if (texture) {
        m_holds.hold(name, holder);
    }
    return texture;
}

void TextureCache::holdImages(const std::vector<std::string>& names, const void* holder) {
    std::vector<RefPtr<Texture2D>> textures = addImages(names);
    for (size_t i = 0; i < names.size(); ++i) {
        if (textures[i]) {
            m_holds.hold(names[i], holder);
        }
    }
}

RefPtr<Texture2D> TextureCache::holdImageLater(const std::string& name, const void* holder) {
    RefPtr<Texture2D> texture = addImageLater(name);
    if (texture) {
        m_holds.hold(name, holder);
    }
    return texture;
}

void TextureCache::releaseImage(const std::string& name, const void* holder) {
    if (m_holds.release(name, holder)) {
        m_textures.erase(name);
    }
}

void TextureCache::releaseImagesHeldBy(const void* holder) {
    for (const std::string& name : m_holds.releaseAll(holder)) {
        m_textures.erase(name);
    }
}

void TextureCache::addImageAsync(const std::string& name, std::function<void(Texture2D*)> callback,
                                 const void* holder) {
    std::shared_ptr<Request> request = makeRequest(name);
    request->callback = std::move(callback);
    request->holder = holder;
    if (holder) {
        // Held from now, so a release before the picture arrives lets it go as soon as it does.
        m_holds.hold(name, holder);
    }
    // Found on the main thread, where the search paths may change; the workers only read the file.
    request->alreadyCached = m_textures.count(name) != 0;
    if (!request->alreadyCached) {
        request->fullPath = FileUtils::getInstance()->fullPathForFilename(name);
    }
    ++m_pendingCallbacks;
    enqueue(std::move(request));
}

RefPtr<Texture2D> TextureCache::addImageLater(const std::string& name) {
    auto found = m_textures.find(name);
    if (found != m_textures.end()) {
        return found->second;
    }
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name);
    if (fullPath.empty()) {
        logMissing(name, "no such file in the search paths");
        return nullptr;
    }
    int width = 0;
    int height = 0;
    if (!readPictureSize(fullPath, width, height)) {
        // Not a picture we can size ahead: loaded now, which also records why it fails when it does.
        return addImage(name);
    }
    RefPtr<Texture2D> texture = Texture2D::createEmpty(width, height);
    m_textures[name] = texture;
    std::shared_ptr<Request> request = makeRequest(name);
    request->fullPath = std::move(fullPath);
    request->pending = texture;
    ++m_pendingCallbacks;
    // Asked for at the start of the next frame, so the frame the screen is built for waits for none of it.
    m_later.push_back(std::move(request));
    return texture;
}

std::vector<RefPtr<Texture2D>> TextureCache::addImages(const std::vector<std::string>& names) {
    std::vector<RefPtr<Texture2D>> textures(names.size());
    std::map<std::string, std::shared_ptr<Request>> asked;
    for (const std::string& name : names) {
        if (m_textures.count(name) != 0 || asked.count(name) != 0) {
            continue;
        }
        std::shared_ptr<Request> request = makeRequest(name);
        request->fullPath = FileUtils::getInstance()->fullPathForFilename(name);
        request->waited = true;
        asked[name] = request;
        if (request->fullPath.empty()) {
            logMissing(name, "no such file in the search paths");
        } else {
            enqueue(request);
        }
    }
    // Each picture is uploaded as soon as it is decoded, so few decoded copies are alive at once.
    std::vector<std::shared_ptr<Request>> waiting;
    for (auto& [name, request] : asked) {
        if (!request->fullPath.empty()) {
            waiting.push_back(request);
        }
    }
    while (!waiting.empty()) {
        std::shared_ptr<Request> next;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            auto decoded = waiting.end();
            m_idle.wait(lock, [&] {
                decoded = std::find_if(waiting.begin(), waiting.end(),
                                       [](const std::shared_ptr<Request>& r) { return r->decoded; });
                return m_stopping || decoded != waiting.end();
            });
            if (decoded == waiting.end()) {
                break;
            }
            next = std::move(*decoded);
            waiting.erase(decoded);
        }
        next->decodeFailed = !next->surface && next->width == 0;
        if (RefPtr<Texture2D> texture = textureFor(*next)) {
            m_textures[next->name] = texture;
        }
        next->surface.reset();
    }
    // What failed is recorded in the order asked, whichever decode finished first.
    for (const std::string& name : names) {
        auto request = asked.find(name);
        if (request == asked.end()) {
            continue;
        }
        if (!request->second->fullPath.empty() && m_textures.count(name) == 0) {
            logMissing(name, request->second->decodeFailed
                                 ? decodeFailure(request->second->decodeError, request->second->fullPath)
                                 : "cannot upload the decoded picture");
        }
        asked.erase(request);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        textures[i] = getTextureForKey(names[i]);
    }
    return textures;
}

std::vector<std::string> TextureCache::getDrawableNames() const {
    std::vector<std::string> names;
    for (const auto& [name, texture] : m_textures) {
        if (texture && texture->getSDLTexture()) {
            names.push_back(name);
        }
    }
    return names;
}

std::shared_ptr<TextureCache::Request> TextureCache::makeRequest(const std::string& name) {
    auto request = std::make_shared<Request>();
    request->name = name;
    request->generation = m_generation;
    request->decodesPixels = m_decodesPixels;
    return request;
}

RefPtr<Texture2D> TextureCache::textureFor(const Request& request) {
    if (request.surface) {
        return Texture2D::createWithSurface(request.surface.get(), Director::getInstance()->getRenderer());
    }
    if (request.width > 0 && request.height > 0) {
        return Texture2D::createEmpty(request.width, request.height);
    }
    return nullptr;
}

unsigned TextureCache::workerCount() {
    unsigned usable = 0;
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        usable = static_cast<unsigned>(CPU_COUNT(&set));
    }
#endif
    if (usable == 0) {
        usable = std::thread::hardware_concurrency();
    }
    return std::clamp(usable, 1u, kMaxWorkers);
}

void TextureCache::enqueue(std::shared_ptr<Request> request) {
    if (m_decodesInline) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        if (!request->waited) {
            request->sequence = m_nextSequence++;
            m_order.push_back(request);
        }
        request->started = true;
        decode(*request);
        request->decoded = true;
        return;
    }
    startWorkersIfNeeded();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (request->waited) {
            // Someone blocks on it: ahead of the background work. Its answer bypasses the frame loop.
            m_queue.push_front(std::move(request));
        } else {
            request->sequence = m_nextSequence++;
            m_order.push_back(request);
            m_queue.push_back(std::move(request));
        }
    }
    m_wake.notify_all();
}

void TextureCache::startWorkersIfNeeded() {
    if (!m_workers.empty()) {
        return;
    }
    // SDL_image sets a decoder up on first use without a lock: done here, before any worker decodes.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const unsigned count = workerCount();
    for (unsigned i = 0; i < count; ++i) {
        m_workers.emplace_back([this] { workerLoop(); });
    }
}

void TextureCache::workerLoop() {
    for (;;) {
        std::shared_ptr<Request> request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] {
                return m_stopping || (!m_queue.empty() && (!m_held || m_queue.front()->waited));
            });
            if (m_stopping) {
                // SDL keeps per-thread state (its error text) that only it knows to free for threads it
                // did not create.
                SDL_TLSCleanup();
                return;
            }
            request = std::move(m_queue.front());
            m_queue.pop_front();
            request->started = true;
        }
        decode(*request);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            request->decoded = true;
            // Let go while the main thread cannot have let go yet: what the request holds (a texture) is
            // then never freed here, off the main thread.
            request.reset();
        }
        m_idle.notify_all();
    }
}

void TextureCache::decode(Request& request) {
    if (request.alreadyCached || request.fullPath.empty()) {
        return;
    }
    // Without pixels, what cannot be sized from its header is decoded all the same: it then loads or fails
    // exactly as it would with them.
    if (request.decodesPixels || !readPictureSize(request.fullPath, request.width, request.height)) {
        request.surface.reset(PictureFile::decode(request.fullPath, &request.decodeError), SDL_FreeSurface);
    }
}

void TextureCache::finishRequest(Request& request) {
    if (request.generation != m_generation) {
        // Asked for before the cache was emptied; nobody waits for it any more.
        return;
    }
    SDL_Surface* surface = request.surface.get();
    if (m_pendingCallbacks > 0) {
        --m_pendingCallbacks;
    }
    if (request.pending) {
        // Sized from its header without pixels, it is as complete as it gets already.
        if (surface && !request.pending->upload(surface, Director::getInstance()->getRenderer())) {
            logMissing(request.name, "cannot upload the decoded picture");
        } else if (!surface && request.width == 0) {
            logMissing(request.name, decodeFailure(request.decodeError, request.fullPath));
        }
        request.surface.reset();
        return;
    }
    RefPtr<Texture2D> texture;
    auto found = m_textures.find(request.name);
    if (found != m_textures.end()) {
        // Cached already, or loaded meanwhile by a synchronous addImage.
        texture = found->second;
    } else if (surface || request.width > 0) {
        texture = textureFor(request);
        // Asked for by a holder who let go before it came, and held by nobody else: the callback still
        // gets it, but the cache does not keep it.
        const bool released = request.holder && !m_holds.isHeld(request.name);
        if (texture && !released) {
            m_textures[request.name] = texture;
        } else if (!texture) {
            logMissing(request.name, "cannot upload the decoded picture");
        }
    } else if (request.fullPath.empty()) {
        logMissing(request.name, "no such file in the search paths");
    } else {
        logMissing(request.name, decodeFailure(request.decodeError, request.fullPath));
    }
    request.surface.reset();
    if (!texture && request.holder) {
        m_holds.release(request.name, request.holder);
    }
    if (request.callback) {
        request.callback(texture.get());
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto found = m_textures.find(name);
    return found != m_textures.end() ? found->second.get() : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    m_holds.forget(name);
    m_textures.erase(name);
}

void TextureCache::removeTexture(Texture2D* texture) {
    std::erase_if(m_textures, [this, texture](const auto& entry) {
        if (entry.second.get() != texture) {
            return false;
        }
        m_holds.forget(entry.first);
        return true;
    });
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(m_textures, [this](const auto& entry) {
        return entry.second->getReferenceCount() == 1 && !m_holds.isHeld(entry.first);
    });
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
    m_holds.clear();
    ++m_generation;
    m_pendingCallbacks = 0;
    m_later.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Decodes under way finish and are dropped by their generation; the rest are forgotten.
    std::erase_if(m_queue, [](const std::shared_ptr<Request>& request) { return !request->waited; });
    std::erase_if(m_order, [](const std::shared_ptr<Request>& request) { return !request->started; });
}

void TextureCache::waitForDecodes() {
    for (std::shared_ptr<Request>& request : m_later) {
        enqueue(std::move(request));
    }
    m_later.clear();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] {
        return m_stopping || m_held || std::all_of(m_order.begin(), m_order.end(), [](const auto& request) {
                   return request->decoded;
               });
    });
}

void TextureCache::reportDecodes(bool waitForAll) {
    // Only what was asked before now: a request made by one of these callbacks waits for a later frame.
    const uint64_t asked = m_nextSequence;
    std::vector<std::shared_ptr<Request>> later;
    later.swap(m_later);
    for (std::shared_ptr<Request>& request : later) {
        if (request->generation == m_generation) {
            enqueue(std::move(request));
        }
    }
    for (;;) {
        std::vector<std::shared_ptr<Request>> ready;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            auto frontReady = [&] {
                return !m_order.empty() && m_order.front()->decoded && m_order.front()->sequence < asked;
            };
            auto allReported = [&] { return m_order.empty() || m_order.front()->sequence >= asked; };
            if (waitForAll) {
                m_idle.wait(lock, [&] { return m_stopping || m_held || frontReady() || allReported(); });
            }
            // In request order: a decode finished early waits for the ones asked before it.
            while (frontReady()) {
                ready.push_back(std::move(m_order.front()));
                m_order.pop_front();
            }
        }
        if (ready.empty()) {
            return;
        }
        // Uploaded as they come, so few decoded copies are alive at once.
        for (const std::shared_ptr<Request>& request : ready) {
            finishRequest(*request);
        }
    }
}

void TextureCache::setWorkerHeld(bool held) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = held;
    }
    m_wake.notify_all();
    m_idle.notify_all();
}

} // namespace engine

#include "engine/renderer/TextureCache.h"

#include "engine/base/Director.h"
#include "engine/base/MissingAssets.h"
#include "engine/base/SafeText.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

void logMissing(const std::string& name, const std::string& reason) {
    MissingAssets::record("texture", name, SafeText::escaped(reason));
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
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

RefPtr<Texture2D> TextureCache::addImage(const std::string& name) {
    auto found = m_textures.find(name);
    if (found != m_textures.end()) {
        return found->second;
    }
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name);
    if (fullPath.empty()) {
        logMissing(name, "no such file in the search paths");
        return nullptr;
    }
    RefPtr<Texture2D> texture = Texture2D::createWithFile(fullPath, Director::getInstance()->getRenderer());
    if (!texture) {
        logMissing(name, std::string("cannot decode ") + fullPath + ": " + IMG_GetError());
        return nullptr;
    }
    m_textures[name] = texture;
    return texture;
}

RefPtr<Texture2D> TextureCache::holdImage(const std::string& name, const void* holder) {
    RefPtr<Texture2D> texture = addImage(name);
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
    Request request;
    request.name = name;
    request.callback = std::move(callback);
    request.generation = m_generation;
    request.holder = holder;
    if (holder) {
        // Held from now, so a release before the picture arrives lets it go as soon as it does.
        m_holds.hold(name, holder);
    }
    // Found on the main thread, where the search paths may change; the worker only reads the file.
    request.alreadyCached = m_textures.count(name) != 0;
    if (!request.alreadyCached) {
        request.fullPath = FileUtils::getInstance()->fullPathForFilename(name);
    }
    ++m_pendingCallbacks;
    startWorkerIfNeeded();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(request));
    }
    m_wake.notify_one();
}

void TextureCache::startWorkerIfNeeded() {
    if (!m_worker.joinable()) {
        m_worker = std::thread([this] { workerLoop(); });
    }
}

void TextureCache::workerLoop() {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || (!m_held && !m_queue.empty()); });
            if (m_stopping) {
                // SDL keeps per-thread state (its error text) that only it knows to free for threads it
                // did not create.
                SDL_TLSCleanup();
                return;
            }
            request = std::move(m_queue.front());
            m_queue.pop_front();
            m_decoding = true;
        }
        if (!request.alreadyCached && !request.fullPath.empty()) {
            request.surface.reset(IMG_Load(request.fullPath.c_str()), SDL_FreeSurface);
        }
        // One worker and one ordered main-thread queue: completions keep the order of the requests.
        auto shared = std::make_shared<Request>(std::move(request));
        Director::getInstance()->runOnMainThread([this, shared] { finishRequest(*shared); });
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_decoding = false;
        }
        m_idle.notify_all();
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
    RefPtr<Texture2D> texture;
    auto found = m_textures.find(request.name);
    if (found != m_textures.end()) {
        // Cached already, or loaded meanwhile by a synchronous addImage.
        texture = found->second;
    } else if (surface) {
        texture = Texture2D::createWithSurface(surface, Director::getInstance()->getRenderer());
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
        logMissing(request.name, "cannot decode " + request.fullPath);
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
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
}

void TextureCache::waitForDecodes() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_stopping || (m_queue.empty() && !m_decoding) || m_held; });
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

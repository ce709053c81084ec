/*
 * Answers a draw request with a ready-scaled texture, or with a null one when the caller should
 * draw from the sheet. find() records an unknown request as an entry without a copy, and make()
 * fills it when the same request comes again. A shared frame counter and byte total tell
 * makeRoom() and endFrame() what to drop. endFrame() must run once a frame for ages to mean
 * anything, and release() before a texture goes away, since entries hold its bare pointer.
 */
#include "engine/renderer/CopyCache.h"

#include "engine/renderer/Texture2D.h"

#include <SDL.h>

namespace engine {

namespace {

constexpr size_t kBytesPerPixel = 4;

size_t bytesOf(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel;
}

} // namespace

CopyCache::CopyCache(SDL_Renderer* renderer, uint32_t windowFormat)
    : m_renderer(renderer), m_windowFormat(windowFormat) {
    m_entries.reserve(kMaxCopies);
}

CopyCache::~CopyCache() {
    while (!m_entries.empty()) {
        drop(m_entries.size() - 1);
    }
}

size_t CopyCache::copyCount() const {
    size_t count = 0;
    for (const Entry& entry : m_entries) {
        count += entry.copy ? 1 : 0;
    }
    return count;
}

// Colour, alpha and blend are left out because find() sets them on the copy at every hit, so one
// copy serves all tints. Opaqueness counts, as it decides the copy's pixel format.
bool CopyCache::matches(const Entry& entry, const Request& request) const {
    return entry.texture == request.texture && entry.x == request.x && entry.y == request.y &&
           entry.w == request.w && entry.h == request.h && entry.width == request.width &&
           entry.height == request.height && entry.opaque == request.opaque;
}

CopyCache::Found CopyCache::find(const Request& request) {
    Found found;
    const bool scaled = request.width != request.w || request.height != request.h;
    const size_t bytes = bytesOf(request.width, request.height);
    // The sides are tested before bytes, where a negative side would have become a huge number. An
    // unscaled opaque picture of 1920 by 1080 passes, with 2073600 pixels against 65536. One copy
    // may take a quarter of the memory: 2048 by 2048 is exactly 16 MiB and passes, 4096 by 4096
    // does not.
    if (request.width <= 0 || request.height <= 0 || request.width > kMaxSide || request.height > kMaxSide ||
        request.w <= 0 || request.h <= 0 ||
        (!scaled && !(request.opaque && request.w * request.h >= kMinConvertedPixels)) ||
        bytes > kMaxBytes / 4) {
        return found;
    }
    Entry* entry = nullptr;
    for (Entry& candidate : m_entries) {
        if (matches(candidate, request)) {
            entry = &candidate;
            break;
        }
    }
    if (!entry) {
        // Seen for the first time: remembered, and drawn from the sheet.
        if (m_entries.size() >= kMaxCopies) {
            makeRoom(0);
        }
        // Still full when every entry was drawn this frame: the request is then not remembered.
        if (m_entries.size() < kMaxCopies) {
            m_entries.push_back({request.texture, request.x, request.y, request.w, request.h, request.width,
                                 request.height, request.opaque, nullptr, m_frame});
        }
        return found;
    }
    // Stamped before makeRoom() runs, so this entry is among the newest and older ones go first.
    entry->lastFrame = m_frame;
    if (!entry->copy) {
        // Seen before: now it is worth a copy.
        makeRoom(bytes);
        // Making room may have moved the entries about.
        entry = nullptr;
        for (Entry& candidate : m_entries) {
            if (matches(candidate, request)) {
                entry = &candidate;
            }
        }
        // The entry may itself have been dropped. If make() fails, it stays without a copy and the
        // next such request tries again.
        if (!entry || !make(*request.texture, *entry)) {
            return found;
        }
    }
    SDL_Texture* copy = entry->copy;
    SDL_SetTextureColorMod(copy, request.r, request.g, request.b);
    SDL_SetTextureAlphaMod(copy, request.a);
    SDL_SetTextureBlendMode(copy, static_cast<SDL_BlendMode>(request.sdlBlend));
    found.texture = copy;
    found.width = request.width;
    found.height = request.height;
    return found;
}

SDL_Texture* CopyCache::make(Texture2D& texture, Entry& entry) {
    SDL_Texture* sheet = texture.getSDLTexture();
    if (!sheet) {
        return nullptr;
    }
    const Uint32 format = entry.opaque ? m_windowFormat : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* made =
        SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, entry.width, entry.height);
    if (!made) {
        return nullptr;
    }
    // The sheet's own state is put back: its Texture2D keeps what it last set.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(sheet, &blend);
    SDL_GetTextureColorMod(sheet, &r, &g, &b);
    SDL_GetTextureAlphaMod(sheet, &a);
    // The pixels are copied raw, since find() tints the copy later and a tint here would count
    // twice.
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(sheet, 255, 255, 255);
    SDL_SetTextureAlphaMod(sheet, 255);
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    const SDL_Rect source{entry.x, entry.y, entry.w, entry.h};
    bool ok = SDL_SetRenderTarget(m_renderer, made) == 0 &&
              SDL_RenderCopy(m_renderer, sheet, &source, nullptr) == 0;
    // The restoring call stands first so that it runs even after a failed copy.
    ok = SDL_SetRenderTarget(m_renderer, target) == 0 && ok;
    SDL_SetTextureBlendMode(sheet, blend);
    SDL_SetTextureColorMod(sheet, r, g, b);
    SDL_SetTextureAlphaMod(sheet, a);
    if (!ok) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    entry.copy = made;
    m_bytes += bytesOf(entry.width, entry.height);
    return made;
}

void CopyCache::drop(size_t index) {
    Entry& entry = m_entries[index];
    if (entry.copy) {
        SDL_DestroyTexture(entry.copy);
        m_bytes -= bytesOf(entry.width, entry.height);
    }
    entry = m_entries.back();
    m_entries.pop_back();
}

void CopyCache::makeRoom(size_t bytes) {
    // The least recently drawn go first; a copy drawn this frame stays (it may be drawn again in it).
    while (!m_entries.empty() && (m_entries.size() >= kMaxCopies || m_bytes + bytes > kMaxBytes)) {
        size_t oldest = 0;
        for (size_t i = 1; i < m_entries.size(); ++i) {
            if (m_entries[i].lastFrame < m_entries[oldest].lastFrame) {
                oldest = i;
            }
        }
        if (m_entries[oldest].lastFrame == m_frame && m_bytes + bytes <= kMaxBytes) {
            break;
        }
        drop(oldest);
    }
}

void CopyCache::endFrame() {
    ++m_frame;
    // Walks backwards because drop() fills the gap with the last entry, which has been looked at
    // by then. An entry last drawn in frame 10 goes when the counter reaches 131.
    for (size_t i = m_entries.size(); i-- > 0;) {
        if (m_frame - m_entries[i].lastFrame > kKeepFrames) {
            drop(i);
        }
    }
}

void CopyCache::release(const Texture2D* texture) {
    for (size_t i = m_entries.size(); i-- > 0;) {
        if (m_entries[i].texture == texture) {
            drop(i);
        }
    }
}

} // namespace engine

/*
 * Wraps one SDL device texture together with its size and the draw state last set on it. The
 * factories make an object that has only a size, and upload then gives it pixels and registers it
 * with the renderer. That link is undone from either end: the destructor detaches from the
 * renderer, or releaseDeviceTexture drops both pointers first.
 */
#include "engine/renderer/Texture2D.h"

#include "engine/renderer/PictureFile.h"
#include "engine/renderer/Renderer.h"

#include <SDL.h>

namespace engine {

namespace {

SDL_BlendMode toSdl(BlendMode mode) {
    switch (mode) {
    case BlendMode::Alpha:
        return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

} // namespace

RefPtr<Texture2D> Texture2D::createWithSurface(SDL_Surface* surface, Renderer* renderer) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        return nullptr;
    }
    RefPtr<Texture2D> texture = createEmpty(surface->w, surface->h);
    if (!texture->upload(surface, renderer)) {
        return nullptr;
    }
    return texture;
}

RefPtr<Texture2D> Texture2D::createEmpty(int width, int height) {
    RefPtr<Texture2D> texture(new Texture2D());
    texture->m_width = width;
    texture->m_height = height;
    return texture;
}

bool Texture2D::upload(SDL_Surface* surface, Renderer* renderer) {
    // The m_texture test makes filling a one-time step: a second upload would otherwise leak the
    // first device texture and attach twice.
    if (!surface || surface->w != m_width || surface->h != m_height || m_texture) {
        return false;
    }
    // Without a renderer this still succeeds but leaves m_texture null, so a later upload with one
    // can fill it.
    if (renderer && renderer->getSDLRenderer()) {
        m_texture = SDL_CreateTextureFromSurface(renderer->getSDLRenderer(), surface);
        if (!m_texture) {
            SDL_Log("cannot upload a %dx%d texture: %s", surface->w, surface->h, SDL_GetError());
            return false;
        }
        // What applyDrawState last set stays true of the new device texture.
        SDL_SetTextureColorMod(m_texture, m_modR, m_modG, m_modB);
        SDL_SetTextureAlphaMod(m_texture, m_modA);
        // SDL derives the initial blend mode from the surface, while applyDrawState compares only
        // with m_blend, so the two must agree from the start.
        SDL_SetTextureBlendMode(m_texture, toSdl(m_blend));
        m_renderer = renderer;
        renderer->attachTexture(this);
    }
    return true;
}

RefPtr<Texture2D> Texture2D::createWithFile(const std::string& fullPath, Renderer* renderer) {
    SDL_Surface* surface = PictureFile::decode(fullPath, nullptr);
    if (!surface) {
        return nullptr;
    }
    RefPtr<Texture2D> texture = createWithSurface(surface, renderer);
    SDL_FreeSurface(surface);
    return texture;
}

Texture2D::~Texture2D() {
    // Must precede releaseDeviceTexture, which clears m_renderer.
    if (m_renderer) {
        m_renderer->detachTexture(this);
    }
    releaseDeviceTexture();
}

void Texture2D::applyDrawState(uint8_t r, uint8_t g, uint8_t b, uint8_t a, BlendMode blend) {
    if (!m_texture) {
        return;
    }
    // On a fresh texture, (255, 255, 255, 128) with Alpha makes just the alpha call.
    if (r != m_modR || g != m_modG || b != m_modB) {
        SDL_SetTextureColorMod(m_texture, r, g, b);
        m_modR = r;
        m_modG = g;
        m_modB = b;
    }
    if (a != m_modA) {
        SDL_SetTextureAlphaMod(m_texture, a);
        m_modA = a;
    }
    if (blend != m_blend) {
        SDL_SetTextureBlendMode(m_texture, toSdl(blend));
        m_blend = blend;
    }
}

void Texture2D::releaseDeviceTexture() {
    if (m_texture) {
        SDL_DestroyTexture(m_texture);
        m_texture = nullptr;
    }
    m_renderer = nullptr;
}

} // namespace engine

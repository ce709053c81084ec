#include "engine/renderer/Texture2D.h"

#include "engine/renderer/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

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
    RefPtr<Texture2D> texture(new Texture2D());
    texture->m_width = surface->w;
    texture->m_height = surface->h;
    if (renderer && renderer->getSDLRenderer()) {
        texture->m_texture = SDL_CreateTextureFromSurface(renderer->getSDLRenderer(), surface);
        if (!texture->m_texture) {
            SDL_Log("cannot upload a %dx%d texture: %s", surface->w, surface->h, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture->m_texture, SDL_BLENDMODE_BLEND);
        texture->m_renderer = renderer;
        renderer->attachTexture(texture.get());
    }
    return texture;
}

RefPtr<Texture2D> Texture2D::createWithFile(const std::string& fullPath, Renderer* renderer) {
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) {
        return nullptr;
    }
    RefPtr<Texture2D> texture = createWithSurface(surface, renderer);
    SDL_FreeSurface(surface);
    return texture;
}

Texture2D::~Texture2D() {
    if (m_renderer) {
        m_renderer->detachTexture(this);
    }
    releaseDeviceTexture();
}

void Texture2D::applyDrawState(uint8_t r, uint8_t g, uint8_t b, uint8_t a, BlendMode blend) {
    if (!m_texture) {
        return;
    }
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

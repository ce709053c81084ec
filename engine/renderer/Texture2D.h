// A picture uploaded for drawing (straight alpha). Without a renderer it knows its size only, which is
// enough for logic-only runs that never draw.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "engine/renderer/BlendMode.h"

#include <string>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

class Texture2D : public Ref {
public:
    // Copies the surface's pixels to `renderer` (may be null); the caller keeps the surface.
    static RefPtr<Texture2D> createWithSurface(SDL_Surface* surface, Renderer* renderer);
    // Decodes a file (a full path) through PictureFile; null if it cannot be read or is too large.
    static RefPtr<Texture2D> createWithFile(const std::string& fullPath, Renderer* renderer);
    // A texture of this size with no pixels yet: it draws nothing until upload() fills it.
    static RefPtr<Texture2D> createEmpty(int width, int height);
    // Fills an empty texture from a surface of its size (the caller keeps the surface); false, changing
    // nothing, when the sizes differ, it has pixels already or the upload fails.
    bool upload(SDL_Surface* surface, Renderer* renderer);
    ~Texture2D() override;

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // In points; one atlas pixel is one design point.
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }

    // Null when there is nothing to draw with (no renderer, or the renderer is gone).
    SDL_Texture* getSDLTexture() const { return m_texture; }
    Renderer* getRenderer() const { return m_renderer; }

    // Sets colour and alpha modulation and the blend mode, skipping calls that would change nothing.
    void applyDrawState(uint8_t r, uint8_t g, uint8_t b, uint8_t a, BlendMode blend);
    // Called by the renderer as it goes: the device texture dies with it.
    void releaseDeviceTexture();

private:
    Texture2D() = default;

    int m_width = 0;
    int m_height = 0;
    SDL_Texture* m_texture = nullptr;
    Renderer* m_renderer = nullptr;
    uint8_t m_modR = 255, m_modG = 255, m_modB = 255, m_modA = 255;
    BlendMode m_blend = BlendMode::Alpha;
};

} // namespace engine

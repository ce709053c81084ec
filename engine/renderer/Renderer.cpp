#include "engine/renderer/Renderer.h"

#include "engine/base/Director.h"
#include "engine/renderer/CopyCache.h"
#include "engine/renderer/Texture2D.h"

#include <SDL.h>

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
// Below this a quad covers no pixel worth drawing.
constexpr float kDegenerateScale = 1e-6f;
// How far from a right angle the quad's sides may be and still count as unskewed.
constexpr float kOrthogonalTolerance = 1e-4f;
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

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

int findDriver(const std::string& wanted) {
    int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && wanted == info.name) {
            return i;
        }
    }
    return -1;
}

void fail(std::string* error, const std::string& message) {
    if (error) {
        *error = message;
    }
}

SDL_FPoint toPoint(const Vec2& p) {
    return SDL_FPoint{p.x, p.y};
}

SDL_Color toColor(const Color4B& c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

} // namespace

std::unique_ptr<Renderer> Renderer::create(const RendererConfig& config, std::string* error) {
    if (config.width <= 0 || config.height <= 0) {
        fail(error, "the frame size must be positive, not " + std::to_string(config.width) + "x" +
                        std::to_string(config.height));
        return nullptr;
    }
    if (config.headless && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(error, std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->m_ownsVideo = true;
    renderer->m_headless = config.headless;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The software renderer draws into the window surface directly: otherwise SDL loads OpenGL only to
    // present that surface, which costs tens of milliseconds at start and about 80 MB. An accelerated
    // renderer never uses the window surface, so this changes nothing for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    int driver = -1;
    Uint32 windowFlags = config.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    Uint32 rendererFlags = 0;
    if (config.rendererName == "software") {
        driver = findDriver("software");
        rendererFlags = SDL_RENDERER_SOFTWARE;
    } else if (config.rendererName == "gl") {
        driver = findDriver("opengl");
        if (driver < 0) {
            driver = findDriver("opengles2");
        }
        if (driver < 0) {
            fail(error, "no OpenGL renderer is available");
            return nullptr;
        }
        windowFlags |= SDL_WINDOW_OPENGL;
        rendererFlags = SDL_RENDERER_ACCELERATED;
    } else if (!config.rendererName.empty()) {
        fail(error, "unknown renderer '" + config.rendererName + "' (use software or gl)");
        return nullptr;
    }
    if (config.fullscreen && !config.headless) {
        windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (config.resizable) {
        windowFlags |= SDL_WINDOW_RESIZABLE;
    }
    if (config.vsync && !config.headless) {
        rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    }

    renderer->m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, config.width, config.height, windowFlags);
    if (!renderer->m_window) {
        fail(error, std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    renderer->m_renderer = SDL_CreateRenderer(renderer->m_window, driver, rendererFlags);
    if (!renderer->m_renderer) {
        fail(error, std::string("cannot create the renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer->m_renderer, &info) == 0) {
        renderer->m_name = info.name;
    }
    // A headless GL frame is never presented, and a driver that queues frames until a swap (Mesa's llvmpipe)
    // keeps every one of them: each frame is finished instead, so memory stays flat over a long run.
    if (config.headless && renderer->m_name.rfind("opengl", 0) == 0) {
        renderer->m_finishFrame = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    SDL_GetRendererOutputSize(renderer->m_renderer, &renderer->m_outputWidth, &renderer->m_outputHeight);
    if (renderer->m_name == "software") {
        const Uint32 format = SDL_GetWindowPixelFormat(renderer->m_window);
        // Copies hold no alpha: only a window without one takes them.
        if (format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_ALPHA(format) &&
            (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0) {
            renderer->m_copies = std::make_unique<CopyCache>(renderer->m_renderer, format);
        }
    }
    // Until the director says otherwise: design points are pixels, y up.
    renderer->m_view =
        AffineTransform{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(renderer->m_outputHeight)};
    return renderer;
}

Renderer::~Renderer() {
    Director* director = Director::getInstance();
    if (director->getRenderer() == this) {
        director->setRenderer(nullptr);
    }
    m_copies.reset();
    // Device textures die with the SDL renderer; the Texture2D objects must not free them afterwards.
    for (Texture2D* texture : m_textures) {
        texture->releaseDeviceTexture();
    }
    m_textures.clear();
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    if (m_ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Renderer::attachTexture(Texture2D* texture) {
    m_textures.insert(texture);
}

void Renderer::detachTexture(Texture2D* texture) {
    if (m_copies) {
        m_copies->release(texture);
    }
    m_textures.erase(texture);
}

size_t Renderer::getCopyCount() const {
    return m_copies ? m_copies->copyCount() : 0;
}

void Renderer::beginFrame(const Color4B& clearColor) {
    m_drawCount = 0;
    m_inFrame = true;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(m_renderer);
}

void Renderer::endFrame() {
    m_lastFrameDrawCount = m_drawCount;
    m_inFrame = false;
    if (m_headless) {
        // Nobody sees a headless frame; flushing keeps SDL's command queue from growing without a present.
        SDL_RenderFlush(m_renderer);
        if (m_finishFrame) {
            m_finishFrame();
        }
    } else {
        if (m_keepLastFrame) {
            m_lastFrame = readBackBuffer();
        }
        SDL_RenderPresent(m_renderer);
    }
    if (m_copies) {
        m_copies->endFrame();
    }
}

void Renderer::setBlend(BlendMode blend) {
    SDL_SetRenderDrawBlendMode(m_renderer, toSdl(blend));
}

void Renderer::drawTexture(Texture2D& texture, const Rect& source, const AffineTransform& quadToWorld,
                           const Size& size, const Color4B& tint, BlendMode blend, bool flipX, bool flipY) {
    if (tint.a == 0 && blend != BlendMode::None) {
        return;
    }
    if (!texture.getSDLTexture()) {
        return;
    }
    drawTransformedQuad(texture, source, m_view.concat(quadToWorld), size, tint, blend, flipX, flipY);
}

void Renderer::drawTransformedQuad(Texture2D& texture, const Rect& source, const AffineTransform& toPixels,
                                   const Size& size, const Color4B& tint, BlendMode blend, bool flipX,
                                   bool flipY) {
    float w = size.width;
    float h = size.height;
    AffineTransform m = toPixels;
    if (flipX) {
        m = m.concat(AffineTransform{-1.0f, 0.0f, 0.0f, 1.0f, w, 0.0f});
    }
    if (flipY) {
        m = m.concat(AffineTransform{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, h});
    }
    // Texture rows run downwards from the quad's top-left corner: along +x and along -y of the quad.
    Vec2 alongS(m.a, m.b);
    Vec2 alongT(-m.c, -m.d);
    float scaleS = alongS.length();
    float scaleT = alongT.length();
    if (scaleS < kDegenerateScale || scaleT < kDegenerateScale || w <= 0.0f || h <= 0.0f) {
        return;
    }
    float cross = alongS.cross(alongT);
    bool orthogonal = std::fabs(alongS.dot(alongT)) <= kOrthogonalTolerance * scaleS * scaleT;
    if (orthogonal) {
        // Scale and rotation only (a mirror shows as a negative cross product): the fast path.
        texture.applyDrawState(tint.r, tint.g, tint.b, tint.a, blend);
        Vec2 centre = m.apply(Vec2(w * 0.5f, h * 0.5f));
        float dstW = scaleS * w;
        float dstH = scaleT * h;
        SDL_FRect dst{centre.x - dstW * 0.5f, centre.y - dstH * 0.5f, dstW, dstH};
        SDL_Rect src{static_cast<int>(std::lround(source.origin.x)),
                     static_cast<int>(std::lround(source.origin.y)),
                     static_cast<int>(std::lround(source.size.width)),
                     static_cast<int>(std::lround(source.size.height))};
        double angle = static_cast<double>(std::atan2(alongS.y, alongS.x) * kRadiansToDegrees);
        SDL_RendererFlip flip = cross < 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        SDL_Texture* from = texture.getSDLTexture();
        SDL_Rect* fromRect = &src;
        if (m_copies && m_copiesEnabled) {
            // SDL draws at the truncated size; the copy is made at it and drawn about the same centre.
            const CopyCache::Request request{&texture,
                                             src.x,
                                             src.y,
                                             src.w,
                                             src.h,
                                             static_cast<int>(dstW),
                                             static_cast<int>(dstH),
                                             blend == BlendMode::None,
                                             tint.r,
                                             tint.g,
                                             tint.b,
                                             tint.a,
                                             static_cast<int>(toSdl(blend))};
            const CopyCache::Found copy = m_copies->find(request);
            if (copy.texture) {
                from = copy.texture;
                fromRect = nullptr;
                dst = SDL_FRect{std::floor(centre.x - copy.width * 0.5f),
                                std::floor(centre.y - copy.height * 0.5f), static_cast<float>(copy.width),
                                static_cast<float>(copy.height)};
            }
        }
        SDL_RenderCopyExF(m_renderer, from, fromRect, &dst, angle, nullptr, flip);
        ++m_drawCount;
        return;
    }
    // Skewed: two triangles. Geometry takes its tint from the vertices.
    texture.applyDrawState(255, 255, 255, 255, blend);
    float tw = static_cast<float>(texture.getPixelsWide());
    float th = static_cast<float>(texture.getPixelsHigh());
    float u0 = source.origin.x / tw;
    float u1 = (source.origin.x + source.size.width) / tw;
    float v0 = source.origin.y / th;
    float v1 = (source.origin.y + source.size.height) / th;
    SDL_Color color = toColor(tint);
    SDL_Vertex quad[4] = {
        {toPoint(m.apply(Vec2(0.0f, 0.0f))), color, SDL_FPoint{u0, v1}},
        {toPoint(m.apply(Vec2(w, 0.0f))), color, SDL_FPoint{u1, v1}},
        {toPoint(m.apply(Vec2(w, h))), color, SDL_FPoint{u1, v0}},
        {toPoint(m.apply(Vec2(0.0f, h))), color, SDL_FPoint{u0, v0}},
    };
    SDL_RenderGeometry(m_renderer, texture.getSDLTexture(), quad, 4, kQuadIndices, 6);
    ++m_drawCount;
}

void Renderer::drawGeometry(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount, BlendMode blend) {
    if (!vertices || vertexCount < 3) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        if (!texture->getSDLTexture()) {
            return;
        }
        texture->applyDrawState(255, 255, 255, 255, blend);
        sdlTexture = texture->getSDLTexture();
    } else {
        setBlend(blend);
    }
    m_scratchVertices.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        m_scratchVertices[static_cast<size_t>(i)] = SDL_Vertex{
            toPoint(m_view.apply(v.position)), toColor(v.color), SDL_FPoint{v.texCoord.x, v.texCoord.y}};
    }
    SDL_RenderGeometry(m_renderer, sdlTexture, m_scratchVertices.data(), vertexCount, indices,
                       indices ? indexCount : 0);
    ++m_drawCount;
}

void Renderer::fillPolygon(const Vec2* points, int count, const Color4B& color, BlendMode blend) {
    if (!points || count < 3 || (color.a == 0 && blend != BlendMode::None)) {
        return;
    }
    setBlend(blend);
    SDL_Color c = toColor(color);
    // A fan from the first corner, as three vertices per triangle so no index list is needed.
    m_scratchVertices.clear();
    SDL_Vertex first{toPoint(m_view.apply(points[0])), c, SDL_FPoint{0.0f, 0.0f}};
    for (int i = 1; i + 1 < count; ++i) {
        m_scratchVertices.push_back(first);
        m_scratchVertices.push_back(SDL_Vertex{toPoint(m_view.apply(points[i])), c, SDL_FPoint{0.0f, 0.0f}});
        m_scratchVertices.push_back(
            SDL_Vertex{toPoint(m_view.apply(points[i + 1])), c, SDL_FPoint{0.0f, 0.0f}});
    }
    SDL_RenderGeometry(m_renderer, nullptr, m_scratchVertices.data(),
                       static_cast<int>(m_scratchVertices.size()), nullptr, 0);
    ++m_drawCount;
}

void Renderer::fillRect(const AffineTransform& rectToWorld, const Size& size, const Color4B& color,
                        BlendMode blend) {
    if (color.a == 0 && blend != BlendMode::None) {
        return;
    }
    AffineTransform m = m_view.concat(rectToWorld);
    if (m.b == 0.0f && m.c == 0.0f) {
        Vec2 p0 = m.apply(Vec2(0.0f, 0.0f));
        Vec2 p1 = m.apply(Vec2(size.width, size.height));
        SDL_FRect r{std::fmin(p0.x, p1.x), std::fmin(p0.y, p1.y), std::fabs(p1.x - p0.x),
                    std::fabs(p1.y - p0.y)};
        setBlend(blend);
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(m_renderer, &r);
        ++m_drawCount;
        return;
    }
    Vec2 corners[4] = {rectToWorld.apply(Vec2(0.0f, 0.0f)), rectToWorld.apply(Vec2(size.width, 0.0f)),
                       rectToWorld.apply(Vec2(size.width, size.height)),
                       rectToWorld.apply(Vec2(0.0f, size.height))};
    fillPolygon(corners, 4, color, blend);
}

Image Renderer::readPixels() const {
    if (!m_headless && !m_inFrame && m_keepLastFrame) {
        return m_lastFrame;
    }
    return readBackBuffer();
}

void Renderer::refreshOutputSize() {
    SDL_GetRendererOutputSize(m_renderer, &m_outputWidth, &m_outputHeight);
}

void Renderer::setSize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
    // The renderer takes the new surface when it hears of the change.
    SDL_PumpEvents();
    refreshOutputSize();
}

Image Renderer::readBackBuffer() const {
    // The frame fills the viewport, which a host's logical size scales and letterboxes within the window
    // as it is now (resized, full screen): that area, in the window's pixels, is what is shown and read.
    SDL_Rect viewport{0, 0, 0, 0};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetViewport(m_renderer, &viewport);
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    const SDL_Rect area{
        static_cast<int>(std::floor(viewport.x * scaleX)), static_cast<int>(std::floor(viewport.y * scaleY)),
        static_cast<int>(std::floor(viewport.w * scaleX)), static_cast<int>(std::floor(viewport.h * scaleY))};
    Image image(area.w, area.h);
    if (image.isEmpty()) {
        return image;
    }
    // SDL reads no more than the area asked for, so the image is never written past its end.
    if (SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_RGBA32, image.getData().data(), area.w * 4) !=
        0) {
        return Image();
    }
    return image;
}

bool Renderer::savePng(const std::string& path, std::string* error) const {
    Image image = readPixels();
    if (image.isEmpty()) {
        if (error) {
            *error = std::string("cannot read the frame back: ") + SDL_GetError();
        }
        return false;
    }
    return image.savePng(path, error);
}

} // namespace engine

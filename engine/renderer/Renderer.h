// Draws the frame with SDL2, in a window or headless, from nodes' world transforms in design points.
#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/renderer/BlendMode.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Vertex.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;

namespace engine {

class CopyCache;
class Texture2D;

struct RendererConfig {
    int width = 768;
    int height = 1024;
    // Headless uses SDL's "offscreen" video driver: nothing is shown and frames are never presented, so the
    // last frame drawn stays readable.
    bool headless = false;
    // "software", "gl" or "" for what SDL picks (OpenGL on Mesa where present, else software).
    std::string rendererName;
    std::string title = "Orvanta";
    bool fullscreen = false;
    bool vsync = false;
    // The player may drag the window's edges; the picture is then fitted to the new size by the host.
    bool resizable = false;
};

class Renderer {
public:
    // Null when SDL cannot give the window or renderer asked for; `error` then says why.
    static std::unique_ptr<Renderer> create(const RendererConfig& config, std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // SDL's name of the renderer in use: "software", "opengl", "opengles2", ...
    const std::string& getName() const { return m_name; }
    bool isHeadless() const { return m_headless; }
    // The drawable size in pixels.
    int getOutputWidth() const { return m_outputWidth; }
    int getOutputHeight() const { return m_outputHeight; }
    // Reads the drawable size again, after the window was resized (by the player, or by setSize).
    void refreshOutputSize();
    // Gives the window, shown or headless, a new size in pixels, and reads the drawable size again.
    void setSize(int width, int height);
    SDL_Renderer* getSDLRenderer() const { return m_renderer; }
    SDL_Window* getWindow() const { return m_window; }

    // Design points to output pixels (y flipped); the director sets it from the design resolution.
    void setViewTransform(const AffineTransform& designToPixels) { m_view = designToPixels; }
    const AffineTransform& getViewTransform() const { return m_view; }

    void beginFrame(const Color4B& clearColor);
    // Presents the frame in a window; headless frames stay in the back buffer for readPixels().
    void endFrame();
    // Draw calls issued since beginFrame(), and in the whole last finished frame.
    unsigned getDrawCount() const { return m_drawCount; }
    unsigned getLastFrameDrawCount() const { return m_lastFrameDrawCount; }

    // A `size`-sized quad whose lower-left corner is at (0, 0) of `quadToWorld`'s space, showing `source`
    // (texture pixels, origin top left). Scale + rotation goes through SDL_RenderCopyEx, anything skewed
    // through SDL_RenderGeometry. `tint` multiplies colour and alpha.
    void drawTexture(Texture2D& texture, const Rect& source, const AffineTransform& quadToWorld,
                     const Size& size, const Color4B& tint, BlendMode blend, bool flipX = false,
                     bool flipY = false);
    // Triangles in design points; `texture` may be null for flat colour. `indices` may be null for a
    // plain triangle list.
    void drawGeometry(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, BlendMode blend);
    // A filled convex polygon in design points.
    void fillPolygon(const Vec2* points, int count, const Color4B& color, BlendMode blend);
    // A filled `size` rectangle at the origin of `rectToWorld`'s space.
    void fillRect(const AffineTransform& rectToWorld, const Size& size, const Color4B& color,
                  BlendMode blend);

    // The frame as drawn so far; headless, the last frame too. A window's frame is gone once presented, so
    // a windowed host that wants screenshots turns on keeping a copy of each frame before it is presented
    // (a full read-back per frame, so only when needed); readPixels() then answers from that copy.
    Image readPixels() const;
    void setKeepLastFrame(bool keep) { m_keepLastFrame = keep; }
    bool isKeepingLastFrame() const { return m_keepLastFrame; }
    [[nodiscard]] bool savePng(const std::string& path, std::string* error = nullptr) const;

    // Textures uploaded to this renderer; it releases their device copies if it goes first.
    void attachTexture(Texture2D* texture);
    void detachTexture(Texture2D* texture);

    // Copies of pictures at their drawn size the software renderer keeps (for the tests); 0 elsewhere.
    size_t getCopyCount() const;
    // Draws go from those copies (the default on the software renderer) or always from their sheets.
    void setCopiesEnabled(bool enabled) { m_copiesEnabled = enabled; }

private:
    Renderer() = default;
    void setBlend(BlendMode blend);
    Image readBackBuffer() const;
    void drawTransformedQuad(Texture2D& texture, const Rect& source, const AffineTransform& toPixels,
                             const Size& size, const Color4B& tint, BlendMode blend, bool flipX, bool flipY);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_name;
    bool m_headless = false;
    // glFinish of a headless GL renderer, called at the end of each frame; null otherwise.
    void (*m_finishFrame)() = nullptr;
    bool m_ownsVideo = false;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    AffineTransform m_view;
    unsigned m_drawCount = 0;
    unsigned m_lastFrameDrawCount = 0;
    bool m_keepLastFrame = false;
    bool m_inFrame = false;
    Image m_lastFrame;
    // Reused every frame so drawing allocates nothing once warm.
    std::vector<SDL_Vertex> m_scratchVertices;
    std::vector<Vec2> m_scratchPoints;
    std::unordered_set<Texture2D*> m_textures;
    // The software renderer's; null elsewhere (accelerated renderers scale and convert for nothing).
    std::unique_ptr<CopyCache> m_copies;
    bool m_copiesEnabled = true;
};

} // namespace engine

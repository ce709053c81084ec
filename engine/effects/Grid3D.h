// A mesh of (W + 1) x (H + 1) vertices laid over a picture captured into a texture, so effects can bend the
// picture by moving vertices. A NodeGrid owns one and captures its children into it every frame.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Size.h"

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Renderer;

class Grid3D : public Ref {
public:
    // `cells` is the number of cells across and up (15 x 15 for the intro's ripple); `area` the covered
    // rectangle in the owner's points, from (0, 0). Null for an empty grid.
    static RefPtr<Grid3D> create(int cellsWide, int cellsHigh, const Size& area);
    ~Grid3D() override;

    int getCellsWide() const { return m_cellsWide; }
    int getCellsHigh() const { return m_cellsHigh; }
    const Size& getArea() const { return m_area; }

    // Vertex (i, j), i in 0..W, j in 0..H, in the owner's points: where it rests, and where it is now.
    Vec2 getOriginalVertex(int i, int j) const;
    Vec2 getVertex(int i, int j) const;
    void setVertex(int i, int j, const Vec2& position);
    // Puts every vertex back where it rests.
    void reuse();

    // Redirects drawing into the grid's texture and returns the transform that takes the owner's points to
    // it (to hand to the children's visit). False, with drawing left alone, when the renderer cannot draw
    // into textures; the owner then draws normally.
    bool beginCapture(Renderer& renderer, AffineTransform& ownerToCapture);
    // Restores the screen as the target and draws the captured picture through the displaced mesh.
    void endCaptureAndDraw(Renderer& renderer, const AffineTransform& ownerToWorld);

private:
    Grid3D() = default;
    bool ensureTexture(Renderer& renderer);
    void releaseTexture();

    int m_cellsWide = 0;
    int m_cellsHigh = 0;
    Size m_area;
    std::vector<Vec2> m_original;
    std::vector<Vec2> m_vertices;
    std::vector<int> m_indices;
    // Reused every frame for the pixels handed to SDL.
    std::vector<SDL_Vertex> m_scratch;

    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_textureOwner = nullptr;
    Renderer* m_textureRenderer = nullptr;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    bool m_premultipliedBlend = false;

    // Saved by beginCapture for endCaptureAndDraw.
    SDL_Texture* m_previousTarget = nullptr;
    AffineTransform m_previousView;
};

} // namespace engine

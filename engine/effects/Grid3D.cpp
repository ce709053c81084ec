/*
 * Draws a node's picture through a mesh whose vertices can be moved, which bends the picture.
 * beginCapture redirects drawing into a texture, the caller draws the owner, and endCaptureAndDraw
 * restores the old target and paints the texture over the mesh. The previous target and view are
 * kept in the grid between the two calls, so they must come in pairs and can't be nested on one
 * grid. The texture is kept from capture to capture while its size and SDL renderer stay the same.
 */
#include "engine/effects/Grid3D.h"

#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Beyond this a capture would cost more memory than any screen of the game needs.
constexpr int kMaxTextureSide = 4096;

// Length of a transformed unit axis, which gives its scale even when the view is rotated.
float axisScale(float x, float y) {
    return std::sqrt(x * x + y * y);
}

} // namespace

RefPtr<Grid3D> Grid3D::create(int cellsWide, int cellsHigh, const Size& area) {
    // At least one cell each way, as the counts are divisors here and in the texture coordinates.
    if (cellsWide < 1 || cellsHigh < 1) {
        return nullptr;
    }
    RefPtr<Grid3D> grid(new Grid3D());
    grid->m_cellsWide = cellsWide;
    grid->m_cellsHigh = cellsHigh;
    grid->m_area = area;
    // Vertices lie on cell corners, one more than the cells each way: 4 by 3 cells make 5 * 4 = 20
    // vertices and 72 indices. They are stored row by row from y = 0.
    const int columns = cellsWide + 1;
    const int rows = cellsHigh + 1;
    grid->m_original.reserve(static_cast<size_t>(columns * rows));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            grid->m_original.push_back(
                Vec2(area.width * static_cast<float>(i) / static_cast<float>(cellsWide),
                     area.height * static_cast<float>(j) / static_cast<float>(cellsHigh)));
        }
    }
    grid->m_vertices = grid->m_original;
    grid->m_indices.reserve(static_cast<size_t>(cellsWide * cellsHigh * 6));
    for (int j = 0; j < cellsHigh; ++j) {
        for (int i = 0; i < cellsWide; ++i) {
            // Corners of the cell, split into two triangles along the a-c diagonal. With 4 cells
            // across, cell (1, 2) has a = 11, b = 12, c = 17 and d = 16.
            const int a = j * columns + i;
            const int b = a + 1;
            const int c = a + columns + 1;
            const int d = a + columns;
            for (int index : {a, b, c, a, c, d}) {
                grid->m_indices.push_back(index);
            }
        }
    }
    grid->m_scratch.resize(grid->m_vertices.size());
    return grid;
}

Grid3D::~Grid3D() {
    releaseTexture();
}

Vec2 Grid3D::getOriginalVertex(int i, int j) const {
    // No range check: `i` runs from 0 to the cells across and `j` from 0 to the cells up, both
    // ends included. The other vertex accessors use the same layout.
    return m_original[static_cast<size_t>(j * (m_cellsWide + 1) + i)];
}

Vec2 Grid3D::getVertex(int i, int j) const {
    return m_vertices[static_cast<size_t>(j * (m_cellsWide + 1) + i)];
}

void Grid3D::setVertex(int i, int j, const Vec2& position) {
    m_vertices[static_cast<size_t>(j * (m_cellsWide + 1) + i)] = position;
}

void Grid3D::reuse() {
    // Flattens the mesh again but keeps the texture.
    m_vertices = m_original;
}

void Grid3D::releaseTexture() {
    if (!m_texture) {
        return;
    }
    // SDL frees a renderer's textures with it; only a texture whose renderer still runs is ours to free.
    Renderer* current = Director::getInstance()->getRenderer();
    // Both the engine renderer and its SDL renderer must match. The stored pointers are only
    // compared, never followed, as what they point to may be gone.
    if (current == m_textureRenderer && current && current->getSDLRenderer() == m_textureOwner) {
        SDL_DestroyTexture(m_texture);
    }
    m_texture = nullptr;
    m_textureOwner = nullptr;
    m_textureRenderer = nullptr;
}

// Leaves a texture that fits the area at the current view scale, or returns false. An area 400
// wide at scale 2 gets 800 pixels, so the capture is as sharp as direct drawing until the size
// limit is reached.
bool Grid3D::ensureTexture(Renderer& renderer) {
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    if (!sdl || m_area.width <= 0.0f || m_area.height <= 0.0f) {
        return false;
    }
    const AffineTransform& view = renderer.getViewTransform();
    const int width =
        std::clamp(static_cast<int>(std::ceil(m_area.width * axisScale(view.a, view.b))), 1, kMaxTextureSide);
    const int height = std::clamp(static_cast<int>(std::ceil(m_area.height * axisScale(view.c, view.d))), 1,
                                  kMaxTextureSide);
    if (m_texture && m_textureOwner == sdl && m_textureWidth == width && m_textureHeight == height) {
        return true;
    }
    releaseTexture();
    m_texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!m_texture) {
        return false;
    }
    m_textureOwner = sdl;
    m_textureRenderer = &renderer;
    m_textureWidth = width;
    m_textureHeight = height;
    // Drawing onto a cleared texture leaves colours multiplied by their alpha; drawing that back with
    // "one, one minus source alpha" undoes it exactly. Renderers without custom blending get plain alpha
    // blending, which only darkens half-transparent edges a little.
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    m_premultipliedBlend = SDL_SetTextureBlendMode(m_texture, premultiplied) == 0;
    if (!m_premultipliedBlend) {
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    }
    return true;
}

// On false, target and view are as before, and endCaptureAndDraw must not be called.
bool Grid3D::beginCapture(Renderer& renderer, AffineTransform& ownerToCapture) {
    if (!ensureTexture(renderer)) {
        return false;
    }
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    // May itself be a texture, when this grid's owner is drawn inside another capture; putting it
    // back later makes such nesting work.
    m_previousTarget = SDL_GetRenderTarget(sdl);
    if (SDL_SetRenderTarget(sdl, m_texture) != 0) {
        return false;
    }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    // Cleared to fully transparent, so places where the owner draws nothing stay see-through.
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    m_previousView = renderer.getViewTransform();
    // The owner's area fills the texture, y up as everywhere else in the engine.
    AffineTransform toTexture;
    // With an area of 400 by 300 and a texture of 800 by 600, the origin lands on (0, 600) and the
    // far corner on (800, 0).
    toTexture.a = static_cast<float>(m_textureWidth) / m_area.width;
    toTexture.d = -static_cast<float>(m_textureHeight) / m_area.height;
    toTexture.ty = static_cast<float>(m_textureHeight);
    renderer.setViewTransform(toTexture);
    // The owner is captured in its own coordinates; its place in the world is applied to the mesh
    // afterwards.
    ownerToCapture = AffineTransform::identity();
    return true;
}

void Grid3D::endCaptureAndDraw(Renderer& renderer, const AffineTransform& ownerToWorld) {
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    // Must come before the mesh is drawn, or the texture would be painted onto itself.
    SDL_SetRenderTarget(sdl, m_previousTarget);
    renderer.setViewTransform(m_previousView);

    const AffineTransform toPixels = m_previousView.concat(ownerToWorld);
    const int columns = m_cellsWide + 1;
    for (size_t k = 0; k < m_vertices.size(); ++k) {
        const Vec2 p = toPixels.apply(m_vertices[k]);
        const int i = static_cast<int>(k) % columns;
        const int j = static_cast<int>(k) / columns;
        SDL_Vertex& v = m_scratch[k];
        v.position = SDL_FPoint{p.x, p.y};
        v.color = SDL_Color{255, 255, 255, 255};
        // Taken from the vertex's place in the grid, not its position, so a moved vertex drags its
        // part of the picture along. The vertical coordinate is flipped because texture rows start
        // at the top and `j` counts from the bottom: with 4 by 3 cells, vertex 11 is (1, 2) and
        // gets (0.25, 0.33).
        v.tex_coord = SDL_FPoint{static_cast<float>(i) / static_cast<float>(m_cellsWide),
                                 1.0f - static_cast<float>(j) / static_cast<float>(m_cellsHigh)};
    }
    SDL_RenderGeometry(sdl, m_texture, m_scratch.data(), static_cast<int>(m_scratch.size()), m_indices.data(),
                       static_cast<int>(m_indices.size()));
}

} // namespace engine

// A headless software renderer attached to the director, for tests that draw or need real textures; the
// director is reset before and after so no test sees another's scenes, caches or registrations.
#pragma once

#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing_support {

class HeadlessStage {
public:
    // Pixel checks name their renderer: the software one gives the same pixels everywhere.
    explicit HeadlessStage(int width = 768, int height = 1024, const std::string& rendererName = "software") {
        engine::Director::getInstance()->reset();
        // What is drawn here is looked at: never blank pictures sized from their headers.
        engine::TextureCache::getInstance()->setDecodesPixels(true);
        engine::RendererConfig config;
        config.width = width;
        config.height = height;
        config.headless = true;
        config.rendererName = rendererName;
        std::string error;
        m_renderer = engine::Renderer::create(config, &error);
        EXPECT_TRUE(m_renderer) << error;
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(m_renderer.get());
        director->setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    }
    ~HeadlessStage() {
        engine::Director::getInstance()->reset();
        m_renderer.reset();
    }
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    engine::Renderer& renderer() { return *m_renderer; }
    bool ready() const { return m_renderer != nullptr; }

    // A texture of one colour, or with a different colour in its top-left quarter when `corner` is given.
    engine::RefPtr<engine::Texture2D> solidTexture(int w, int h, engine::Color4B color) {
        return quarterTexture(w, h, color, color);
    }
    engine::RefPtr<engine::Texture2D> quarterTexture(int w, int h, engine::Color4B color,
                                                     engine::Color4B corner) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect all{0, 0, w, h};
        SDL_Rect quarter{0, 0, w / 2, h / 2};
        SDL_FillRect(surface, &all, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
        SDL_FillRect(surface, &quarter, SDL_MapRGBA(surface->format, corner.r, corner.g, corner.b, corner.a));
        engine::RefPtr<engine::Texture2D> texture =
            engine::Texture2D::createWithSurface(surface, m_renderer.get());
        SDL_FreeSurface(surface);
        return texture;
    }

private:
    std::unique_ptr<engine::Renderer> m_renderer;
};

} // namespace testing_support

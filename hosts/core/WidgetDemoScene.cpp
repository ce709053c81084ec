/*
 * Builds a layer that shows the engine's widgets side by side, using painted textures for buttons,
 * bars, the particle dot and the checkerboard, and the game's fonts for text. scene() creates the
 * layer and init() fills it; labels, menu and progress timers must succeed, while the star
 * particles and the ripple may be absent. From then on update() drives the counter and the radial
 * timer from m_elapsed, and the other movement comes from actions and particle systems.
 */
#include "hosts/core/WidgetDemoScene.h"

#include "engine/2d/LayerColor.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Actions.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/effects/NodeGrid.h"
#include "engine/effects/Waves.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

using engine::RefPtr;
using engine::Vec2;

namespace {

// A namespace-scope object, so it is constructed during static initialisation and nothing in this
// file has to call it. The scene takes no argument, so the string handed to the factory is
// ignored.
const engine::SceneRegistry::Entry registration(
    WidgetDemoScene::kRegistryName, [](const std::string&) { return WidgetDemoScene::scene(); },
    "every engine widget once: labels, menu, progress timers, particles, grid ripple");

// The demo draws its own button and bar pictures, so it shows the widgets whatever sheets exist.
RefPtr<engine::Texture2D> paintedTexture(int width, int height,
                                         const std::function<engine::Color4B(int x, int y)>& paint) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        // pitch is the length of a row in bytes and may include padding, so the step to the next
        // row comes from it and not from width. Dividing by 4 turns it into 32-bit pixels.
        auto* row = static_cast<Uint32*>(surface->pixels) + y * (surface->pitch / 4);
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = paint(x, y);
            row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        }
    }
    SDL_UnlockSurface(surface);
    RefPtr<engine::Texture2D> texture =
        engine::Texture2D::createWithSurface(surface, engine::Director::getInstance()->getRenderer());
    // The surface is only a staging buffer owned by this function, and it is freed whether or not
    // a texture came out of it.
    SDL_FreeSurface(surface);
    return texture;
}

// A rounded-looking button face: a rim darker than its fill.
RefPtr<engine::Sprite> buttonSprite(engine::Color4B fill, engine::Color4B rim) {
    constexpr int kWidth = 200;
    constexpr int kHeight = 70;
    constexpr int kRim = 5;
    auto texture = paintedTexture(kWidth, kHeight, [&](int x, int y) {
        // The rim is 5 pixels on every side: columns 0 to 4 and 195 to 199, rows 0 to 4 and 65 to
        // 69. That leaves a fill of 190 x 60.
        const bool edge = x < kRim || y < kRim || x >= kWidth - kRim || y >= kHeight - kRim;
        return edge ? rim : fill;
    });
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

// Blends the two colours from the first column to the last. Dividing by width - 1 makes the last
// column exactly the right colour, so width must be at least 2. With 255 on the left and 140 on
// the right, a channel falls by 115 across the bar. The alpha of both colours is ignored and the
// bar is opaque.
RefPtr<engine::Sprite> barSprite(engine::Color4B left, engine::Color4B right, int width, int height) {
    auto texture = paintedTexture(width, height, [&](int x, int) {
        const float t = static_cast<float>(x) / static_cast<float>(width - 1);
        auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t); };
        return engine::Color4B{mix(left.r, right.r), mix(left.g, right.g), mix(left.b, right.b), 255};
    });
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

} // namespace

// The layer is handed out inside a plain engine::Scene, and a failed init gives null instead of a
// half-built scene.
RefPtr<engine::Scene> WidgetDemoScene::scene() {
    RefPtr<WidgetDemoScene> layer(new WidgetDemoScene());
    if (!layer->init()) {
        return nullptr;
    }
    RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool WidgetDemoScene::init() {
    if (!Layer::init()) {
        return false;
    }
    addChild(engine::LayerColor::create(engine::Color4B{12, 14, 40, 255}), -10);
    addParticles();
    if (!addLabels() || !addMenu() || !addProgressTimers()) {
        return false;
    }
    addRipple();
    // Updates are asked for last because update() uses m_counter and m_radial without testing
    // them; both exist once the steps above have succeeded.
    scheduleUpdate();
    return true;
}

bool WidgetDemoScene::addLabels() {
    auto title = engine::LabelBMFont::create("Orvanta - widgets", kTextFont);
    // Accented letters are written as UTF-8 bytes. A hex escape swallows any hex digits that
    // follow it, so a letter from a to f straight after one would need the literal split there.
    auto spanish = engine::LabelBMFont::create(
        "\xC2\xA1Hola, se\xC3\xB1or! \xC2\xBFQu\xC3\xA9 tal? Ping\xC3\xBCino, cami\xC3\xB3n, "
        "\xC3\xA1rbol, \xC3\xADndice y \xC3\xBAltimo.",
        kTextFont, 640.0f, engine::TextAlignment::Center);
    m_counter = engine::LabelBMFont::create("0", kNumberFont);
    // All three labels are tested before any is added, so a missing font leaves none of them on
    // the layer.
    if (!title || !spanish || !m_counter) {
        std::fprintf(stderr, "demo: the game's fonts are missing\n");
        return false;
    }
    title->setPosition(Vec2(384, 970));
    addChild(title, 1);
    spanish->setPosition(Vec2(384, 880));
    spanish->setColor(engine::Color3B{255, 220, 120});
    addChild(spanish, 1);
    // Anchored at its right edge, so the number grows to the left as it gains digits and stays
    // inside x = 720.
    m_counter->setAnchorPoint(Vec2(1, 0.5f));
    m_counter->setPosition(Vec2(720, 970));
    addChild(m_counter, 1);
    return true;
}

bool WidgetDemoScene::addMenu() {
    const engine::Color4B blue{40, 90, 200, 255};
    const engine::Color4B lightBlue{110, 170, 255, 255};
    const engine::Color4B rim{20, 30, 80, 255};
    const engine::Color4B grey{90, 90, 100, 255};
    // The three buttons share this callback, so m_activations is one total for the whole menu.
    auto onRelease = [this](engine::MenuItem*) { ++m_activations; };
    auto normal =
        engine::MenuItemSprite::create(buttonSprite(blue, rim), buttonSprite(lightBlue, rim), onRelease);
    auto pressed =
        engine::MenuItemSprite::create(buttonSprite(blue, rim), buttonSprite(lightBlue, rim), onRelease);
    auto disabled = engine::MenuItemSprite::create(buttonSprite(blue, rim), buttonSprite(lightBlue, rim),
                                                   buttonSprite(grey, rim), onRelease);
    if (!normal || !pressed || !disabled) {
        return false;
    }
    const char* captions[] = {"Normal", "Pulsado", "Apagado"};
    engine::MenuItemSprite* items[] = {normal.get(), pressed.get(), disabled.get()};
    // captions and items are matched by position; a fourth button needs an entry in both arrays
    // and a new loop bound.
    for (int i = 0; i < 3; ++i) {
        auto caption = engine::LabelBMFont::create(captions[i], kTextFont);
        if (!caption) {
            return false;
        }
        // Half the item's own size centres the caption: (100, 35) on a 200 x 70 button.
        caption->setPosition(
            Vec2(items[i]->getContentSize().width * 0.5f, items[i]->getContentSize().height * 0.5f));
        items[i]->addChild(caption, 0, 0);
    }
    // Shown as they look held down and switched off.
    pressed->selected();
    disabled->setEnabled(false);
    auto menu = engine::Menu::create({normal, pressed, disabled});
    menu->alignItemsHorizontallyWithPadding(30.0f);
    menu->setPosition(Vec2(384, 760));
    addChild(menu, 1);
    return true;
}

bool WidgetDemoScene::addProgressTimers() {
    const engine::Color4B dark{30, 30, 50, 255};
    // Empty, half and full loading bars filling from the left, and one that fills over and over.
    const float shown[] = {0.0f, 50.0f, 100.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        // Rows go down by 50 from 640, so the four bars sit at 640, 590, 540 and 490.
        const float y = 640.0f - 50.0f * static_cast<float>(i);
        // The trough is 420 x 30 and the bar 400 x 20 on the same centre, which leaves a border of
        // 10 at the ends and 5 above and below. The bar's higher z order keeps it in front.
        auto frame = barSprite(dark, dark, 420, 30);
        auto bar =
            engine::ProgressTimer::create(barSprite({40, 200, 255, 255}, {40, 255, 140, 255}, 400, 20));
        if (!frame || !bar) {
            return false;
        }
        frame->setPosition(Vec2(260, y));
        addChild(frame, 1);
        bar->setType(engine::ProgressTimer::Type::Bar);
        // The midpoint fixes the left edge and the change rate lets only the width vary; together
        // they make the bar fill from left to right.
        bar->setMidpoint(Vec2(0, 0.5f));
        bar->setBarChangeRate(Vec2(1, 0));
        bar->setPercentage(shown[i]);
        bar->setPosition(Vec2(260, y));
        addChild(bar, 2);
        if (i == 3) {
            // Two seconds of filling and half a second at full make a cycle of 2.5 seconds.
            bar->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::ProgressFromTo::create(2.0f, 0, 100), engine::DelayTime::create(0.5f)})));
        }
        char text[16];
        // The last row's percentage keeps changing, so it gets dots; that format has no conversion
        // and the extra argument is ignored. The longest text, "100 %", fits the buffer easily.
        std::snprintf(text, sizeof text, i == 3 ? "..." : "%.0f %%", shown[i]);
        auto caption = engine::LabelBMFont::create(text, kNumberFont);
        if (!caption) {
            return false;
        }
        caption->setAnchorPoint(Vec2(0, 0.5f));
        caption->setScale(0.6f);
        caption->setPosition(Vec2(490, y));
        addChild(caption, 2);
    }
    m_radial = engine::ProgressTimer::create(barSprite({255, 120, 60, 255}, {255, 220, 60, 255}, 150, 150));
    if (!m_radial) {
        return false;
    }
    m_radial->setType(engine::ProgressTimer::Type::Radial);
    m_radial->setPercentage(70.0f);
    m_radial->setPosition(Vec2(660, 565));
    addChild(m_radial, 2);
    return true;
}

void WidgetDemoScene::addParticles() {
    // The star file is optional: without it the demo carries on with the fountain alone.
    if (auto stars = engine::ParticleSystem::create(kStarsFile)) {
        addChild(stars, -5);
    }
    // A small fountain built in code: gravity mode, additive, colours fading from yellow to red.
    engine::ParticleSystem::Config fountain;
    // At 90 a second and a life of at most 2.0 seconds about 180 particles are alive at once, so
    // the limit of 250 does not thin out the stream.
    fountain.totalParticles = 250;
    fountain.emissionRate = 90.0f;
    fountain.life = 1.6f;
    fountain.lifeVar = 0.4f;
    fountain.angle = 90.0f;
    fountain.angleVar = 18.0f;
    // Speed, gravity and life belong together: a particle shot straight up at 260 against 320
    // peaks after about 0.8 seconds, some 106 units up, and is back at its starting height near
    // 1.6 seconds, its average life.
    fountain.speed = 260.0f;
    fountain.speedVar = 40.0f;
    fountain.gravity = Vec2(0, -320.0f);
    fountain.startSize = 16.0f;
    fountain.startSizeVar = 6.0f;
    fountain.endSize = 4.0f;
    fountain.startColor = engine::Color4F{1.0f, 0.9f, 0.3f, 1.0f};
    fountain.endColor = engine::Color4F{1.0f, 0.2f, 0.1f, 0.0f};
    auto system = engine::ParticleSystem::createWithConfig(fountain);
    constexpr int kDot = 32;
    // A white dot whose alpha fades with distance from the centre. Pixel centres map to -0.97 to
    // 0.97 on each axis; the corners lie about 1.37 away, so the fall-off is clamped at 0 to keep
    // the alpha from going negative.
    system->setTexture(paintedTexture(kDot, kDot, [](int x, int y) {
        const float dx = (static_cast<float>(x) + 0.5f) / (kDot * 0.5f) - 1.0f;
        const float dy = (static_cast<float>(y) + 0.5f) / (kDot * 0.5f) - 1.0f;
        const float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
        return engine::Color4B{255, 255, 255, static_cast<uint8_t>(255.0f * fall)};
    }));
    system->setBlendMode(engine::BlendMode::Additive);
    system->setPosition(Vec2(180, 110));
    addChild(system, 3);
}

void WidgetDemoScene::addRipple() {
    // A checkerboard rippling as the intro's quote does: 15 x 15 cells, 5 waves, amplitude 5, both ways.
    constexpr int kSide = 240;
    constexpr int kSquare = 24;
    auto picture = engine::Sprite::createWithTexture(paintedTexture(kSide, kSide, [](int x, int y) {
        // Ten squares a side; the parity of column plus row alternates the colours in both
        // directions.
        const bool light = ((x / kSquare) + (y / kSquare)) % 2 == 0;
        return light ? engine::Color4B{235, 235, 245, 255} : engine::Color4B{70, 60, 150, 255};
    }));
    if (!picture) {
        return;
    }
    picture->setPosition(Vec2(520, 200));
    // The waves run on the grid that wraps the picture, so it is the grid, not the picture, that
    // is added to the layer.
    auto grid = engine::NodeGrid::createWrapping(picture);
    grid->runAction(engine::RepeatForever::create(engine::Waves::create(40.0f, 15, 15, 5, 5.0f, true, true)));
    addChild(grid, 1);
}

void WidgetDemoScene::update(float dt) {
    m_elapsed += dt;
    char text[16];
    // Counts tenths of a second: 12.34 seconds shows as 123.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(m_elapsed * 10.0f));
    m_counter->setString(text);
    // The sine swings the dial between 40 and 100 percent, about once every 6.3 seconds, so it
    // stays within the range of a percentage.
    m_radial->setPercentage(70.0f + 30.0f * std::sin(m_elapsed));
}

// What every screen owes the shared caches, on the real screens headless: whatever it loads for its first
// frame or in the background, held for itself, it lets go of when it goes, so that the screen after it
// finds no sheet, picture, animation or effect kept for a screen that is gone.
#include "scenes/PantallaPrueba.h"

#include "engine/2d/AnimationCache.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/SceneRegistry.h"
#include "engine/renderer/TextureCache.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Salida {
    const char* pantalla;
    // Frames the screen runs before it is left: 0 leaves it before its background pictures have come.
    int cuadros;
};

void PrintTo(const Salida& salida, std::ostream* out) {
    *out << salida.pantalla << " after " << salida.cuadros << " frames";
}

// Joined for a failure message.
std::string lista(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "nothing" : text;
}

// The fixture takes its parameter from this file's own namespace, so it and its tests live there too.
class PantallasTest : public PantallaPrueba, public ::testing::WithParamInterface<Salida> {};

TEST_P(PantallasTest, LeftForAnotherScreenItKeepsNothingLoadedOrHeld) {
    const Salida salida = GetParam();
    const std::string pantalla = salida.pantalla;
    ASSERT_TRUE(engine::SceneRegistry::contains(pantalla.substr(0, pantalla.find(':')))) << pantalla;
    correr(engine::SceneRegistry::create(pantalla));
    step(salida.cuadros);
    ASSERT_GT(engine::SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u) << "it showed its sheets";

    correr(engine::Scene::create());
    // One frame to leave, one more for what it asked to come later.
    step(2);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    EXPECT_EQ(lista(frames->getHeldNames()), "nothing") << "sheets still held";
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u) << "frames of a sheet loaded for nobody";
    EXPECT_EQ(lista(textures->getHeldNames()), "nothing") << "pictures still held";
    EXPECT_EQ(textures->getPendingAsyncCount(), 0u);
    EXPECT_EQ(lista(engine::AnimationCache::getInstance()->getHeldNames()), "nothing");
    EXPECT_EQ(lista(engine::AudioEngine::getInstance()->getHeldNames()), "nothing");
}

INSTANTIATE_TEST_SUITE_P(CadaPantalla, PantallasTest,
                         ::testing::ValuesIn(std::vector<Salida>{
                             {"splash", 0},      {"splash", 120},     {"notice", 0},   {"notice", 120},
                             {"menu", 0},        {"menu", 120},       {"intro", 0},    {"intro", 120},
                             {"transition", 0},  {"transition", 300}, {"galaxies", 0}, {"galaxies", 120},
                             {"levels:0", 0},    {"levels:1", 120},   {"options", 0},  {"options", 120},
                             {"credits", 0},     {"credits", 120},    {"shop", 0},     {"shop", 120},
                             {"level:0:0:0", 0}, {"level:0:0:0", 120}}),
                         [](const ::testing::TestParamInfo<Salida>& info) {
                             std::string name =
                                 std::string(info.param.pantalla) + "_" + std::to_string(info.param.cuadros);
                             for (char& c : name) {
                                 c = c == ':' ? '_' : c;
                             }
                             return name;
                         });

} // namespace

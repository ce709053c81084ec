// What the most pieces a level may hold (LevelParser::kMaxPieces) cost a frame: a level of that many marbles
// piled on one another in a ring, built and stepped headless through the real play field (update, physics,
// draw, software renderer), beside the same number of bare Box2D circles piled alike (the raw baseline), and
// the bare circles at 1000, the count that once took 110-150 ms a frame. The pile is the worst case: every
// marble touches its neighbours for the first second. Prints milliseconds per frame and the ratio to 1/60 s.
#include "LevelBench.h"
#include "data/Level.h"
#include "data/LevelParser.h"
#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/GameplayScene.h"
#include "kestrova/Random.h"

#include <SDL.h>
#include <box2d/box2d.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMeasured = 120;

double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// `count` marbles within 40 points of the ring's centre, so they start pressed together.
std::string pileLevel(int count) {
    std::string marbles;
    for (int i = 0; i < count; ++i) {
        marbles += "<dict><key>type</key><string>marble</string><key>positionX</key><integer>" +
                   std::to_string(364 + (i * 7) % 40) + "</integer><key>positionY</key><integer>" +
                   std::to_string(680 + (i * 13) % 40) +
                   "</integer><key>color</key><string>Rojo</string></dict>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>levels</key><array>"
           "<dict><key>estaticos</key><array>" +
           marbles +
           "</array><key>dinamicos</key><array/><key>troyas</key><array/><key>tirito</key><dict>"
           "<key>positionX</key><integer>384</integer><key>positionY</key><integer>170</integer></dict>"
           "<key>stats</key><dict><key>shoots</key><integer>5</integer><key>umbral1</key><integer>100"
           "</integer><key>umbral2</key><integer>200</integer><key>umbral3</key><integer>300</integer></dict>"
           "</dict></array></dict></plist>\n";
}

// Milliseconds a frame of the real play field holding `count` piled marbles.
double playField(int count, const std::filesystem::path& folder, engine::Renderer& renderer) {
    const std::filesystem::path galaxy = folder / "Pile.plist";
    const std::filesystem::path catalogue = folder / "galaxias.plist";
    std::ofstream(galaxy) << pileLevel(count);
    std::ofstream(catalogue) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                "<key>galaxies</key><array><dict><key>file</key><string>"
                             << galaxy.string() << "</string></dict></array></dict></plist>\n";
    ContentResult loaded = Level::sharedLevel()->load(catalogue.string());
    if (!loaded.ok()) {
        std::fprintf(stderr, "bench_pieces: %s\n", loaded.error().c_str());
        return 0.0;
    }
    Kestrova::Random::setSeed(7);
    GameplayLayer::_galaxy = 0;
    GameplayLayer::_level = 0;
    GameplayLayer::_difficulty = 0;
    engine::Director* director = engine::Director::getInstance();
    // Each measurement starts from a reset director, which lets go of the renderer and the view.
    director->setFrameSize(engine::Size(768.0f, 1024.0f));
    director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    director->setRenderer(&renderer);
    engine::RefPtr<engine::Scene> scene = GameplayScene::scene();
    if (!scene) {
        return 0.0;
    }
    director->runWithScene(scene);
    GameplayLayer* layer =
        static_cast<GameplayScene*>(scene->getChildren().front().get())->getGameplayLayer();
    // The marbles are built and the world starts pushing them apart.
    director->mainLoop(kFrame);
    const double start = seconds();
    for (int f = 0; f < kMeasured; ++f) {
        director->mainLoop(kFrame);
    }
    const double elapsed = seconds() - start;
    if (layer->getBolitas().size() != static_cast<size_t>(count)) {
        std::fprintf(stderr, "bench_pieces: the level holds %zu marbles, not %d\n",
                     layer->getBolitas().size(), count);
    }
    director->reset();
    return 1000.0 * elapsed / kMeasured;
}

// Milliseconds a step of a bare world holding `count` piled circles of a marble's size.
double bareWorld(int count) {
    b2World world(b2Vec2(0.0f, 0.0f));
    for (int i = 0; i < count; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set((364.0f + static_cast<float>((i * 7) % 40)) / 32.0f,
                         (680.0f + static_cast<float>((i * 13) % 40)) / 32.0f);
        def.linearDamping = 1.0f;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 22.0f / 32.0f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        fixture.restitution = 0.8f;
        body->CreateFixture(&fixture);
    }
    world.Step(kFrame, GameplayLayer::velocityIterations, GameplayLayer::positionIterations);
    const double start = seconds();
    for (int f = 0; f < kMeasured; ++f) {
        world.Step(kFrame, GameplayLayer::velocityIterations, GameplayLayer::positionIterations);
    }
    return 1000.0 * (seconds() - start) / kMeasured;
}

} // namespace

int main() {
    std::string error;
    std::unique_ptr<engine::Renderer> renderer = level_bench::setUpHeadless(768, 1024, "software", error);
    if (!renderer) {
        std::fprintf(stderr, "bench_pieces: %s\n", error.c_str());
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvanta-bench-pieces-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    const double frame = 1000.0 * kFrame;
    const int most = static_cast<int>(LevelParser::kMaxPieces);
    std::printf("%-44s %10s %12s\n", "", "ms/frame", "x 1/60 s");
    // The first level built loads the sheets and sounds; it is not measured.
    playField(1, folder, *renderer);
    for (int count : {most / 4, most}) {
        const double real = playField(count, folder, *renderer);
        std::printf("play field, %4d piled marbles %13s %10.3f %12.3f\n", count, "", real, real / frame);
    }
    for (int count : {most, 1000}) {
        const double bare = bareWorld(count);
        std::printf("bare Box2D world, %4d piled circles %7s %10.3f %12.3f\n", count, "", bare, bare / frame);
    }
    std::filesystem::remove_all(folder);
    director->reset();
    director->setRenderer(nullptr);
    return 0;
}

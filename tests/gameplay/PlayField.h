// A gameplay scene built headless from a level written in the test, stepped at 1/60 s with a fixed seed and
// a fresh settings store, with touches given in design points. Nothing is drawn, so pictures are sized from
// their headers and never decoded (TextureCache::setDecodesPixels); a test that reads pixels draws on a
// HeadlessStage instead, where they are decoded.
#pragma once

#include "data/Level.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/MissingAssets.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "gameplay/GameplayLayer.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/elements/BolitaAbstracta.h"
#include "gameplay/elements/Tirito.h"
#include "kestrova/Random.h"
#include "kestrova/ScaleHelper.h"
#include "kestrova/VisibleRect.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <box2d/box2d.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// One level as the galaxy files write it, built element by element.
class LevelText {
public:
    LevelText& tirito(int x, int y) {
        m_tirito = "<key>tirito</key><dict>" + point(x, y) + "</dict>";
        return *this;
    }
    LevelText& stats(int shoots, int u1, int u2, int u3) {
        m_stats = "<key>stats</key><dict><key>shoots</key><integer>" + std::to_string(shoots) +
                  "</integer><key>umbral1</key><integer>" + std::to_string(u1) +
                  "</integer><key>umbral2</key><integer>" + std::to_string(u2) +
                  "</integer><key>umbral3</key><integer>" + std::to_string(u3) + "</integer></dict>";
        return *this;
    }
    LevelText& ring(int x, int y, float scale, bool persistent) {
        m_troyas += "<dict>" + point(x, y) + "<key>scale</key><real>" + std::to_string(scale) +
                    "</real><key>persistent</key>" + (persistent ? "<true/>" : "<false/>") + "</dict>";
        return *this;
    }
    // type: "marble", "bigmarble", "blackmarble" or "bigblackmarble".
    LevelText& marble(const std::string& type, int x, int y, const std::string& color) {
        m_estaticos += "<dict><key>type</key><string>" + type + "</string>" + point(x, y) +
                       "<key>color</key><string>" + color + "</string></dict>";
        return *this;
    }
    LevelText& blackHole(int x, int y, bool masive) {
        m_estaticos += "<dict><key>type</key><string>blackhole</string>" + point(x, y) + "<key>masive</key>" +
                       (masive ? "<true/>" : "<false/>") + "</dict>";
        return *this;
    }
    LevelText& nebula(int x, int y, float scale) {
        m_estaticos += "<dict><key>type</key><string>nebula</string>" + point(x, y) +
                       "<key>scale</key><real>" + std::to_string(scale) + "</real></dict>";
        return *this;
    }
    LevelText& wormhole(int ex, int ey, int xx, int xy) {
        m_estaticos += "<dict><key>type</key><string>wormhole</string><key>enterX</key><integer>" +
                       std::to_string(ex) + "</integer><key>enterY</key><integer>" + std::to_string(ey) +
                       "</integer><key>exitX</key><integer>" + std::to_string(xx) +
                       "</integer><key>exitY</key><integer>" + std::to_string(xy) + "</integer></dict>";
        return *this;
    }
    LevelText& asteroid(int x, int y, const std::string& size) {
        m_estaticos += "<dict><key>type</key><string>asteroid</string>" + point(x, y) +
                       "<key>size</key><string>" + size + "</string></dict>";
        return *this;
    }

    // An asteroid on the ellipse centred at (x, y): semi-axes in points, rotation in degrees, speed in
    // radians a second from the angle `periodo`.
    LevelText& pathAsteroid(int x, int y, const std::string& size, float radioX, float radioY, float rotation,
                            float velocidadangular, float periodo) {
        m_dinamicos += "<dict><key>type</key><string>asteroid</string>" + point(x, y) +
                       "<key>size</key><string>" + size + "</string>" + real("rotation", rotation) +
                       real("radioX", radioX) + real("radioY", radioY) + real("periodo", periodo) +
                       real("velocidadangular", velocidadangular) + "</dict>";
        return *this;
    }

    std::string text() const {
        return "<dict><key>estaticos</key><array>" + m_estaticos + "</array><key>dinamicos</key><array>" +
               m_dinamicos + "</array>" + "<key>troyas</key><array>" + m_troyas + "</array>" + m_tirito +
               m_stats + "</dict>";
    }

private:
    static std::string point(int x, int y) {
        return "<key>positionX</key><integer>" + std::to_string(x) +
               "</integer><key>positionY</key><integer>" + std::to_string(y) + "</integer>";
    }
    static std::string real(const std::string& key, float value) {
        return "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
    }

    std::string m_estaticos;
    std::string m_dinamicos;
    std::string m_troyas;
    std::string m_tirito = "<key>tirito</key><dict><key>positionX</key><integer>384</integer>"
                           "<key>positionY</key><integer>150</integer></dict>";
    std::string m_stats = "<key>stats</key><dict><key>shoots</key><integer>5</integer><key>umbral1</key>"
                          "<integer>100</integer><key>umbral2</key><integer>200</integer><key>umbral3</key>"
                          "<integer>300</integer></dict>";
};

class PlayField : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Frames until a freshly (re)started ball is ready and fully shown.
    static constexpr int kFramesHastaListo = 70;
    // A launch that leaves the field sideways at once and hits nothing: the ball comes back at its start.
    static inline const engine::Vec2 kTiroAlCostado{-60.0f, 0.0f};
    // A drag shorter than the ball's rim: the least power, straight up.
    static inline const engine::Vec2 kTiroSuave{0.0f, -10.0f};

protected:
    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(engine::Size(768.0f, 1024.0f));
        director->setDesignResolutionSize(768.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
        engine::TextureCache::getInstance()->setDecodesPixels(false);
        Kestrova::VisibleRect::resetForTesting();
        Kestrova::ScaleHelper::resetForTesting();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(ORVANTA_ASSET_DIR);
        files->setSearchPaths({"ipad", "Common"});
        engine::UserDefault::getInstance()->openInMemory();
        engine::AudioEngine::getInstance()->init(engine::AudioEngine::BackendChoice::Silent);
        Kestrova::Random::setSeed(1234);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root =
            std::filesystem::temp_directory_path() / ("orvanta-gameplay-" + std::to_string(::getpid()) + "-" +
                                                      info->test_suite_name() + "-" + info->name());
        std::filesystem::create_directories(m_root);
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::TextureCache::getInstance()->setDecodesPixels(true);
        std::filesystem::remove_all(m_root);
        // Later tests of the program read the shipped catalogue again.
        ASSERT_TRUE(Level::sharedLevel()->load().ok());
    }

    // Writes one galaxy holding `levels` and makes it the catalogue.
    void useLevels(const std::vector<LevelText>& levels) {
        std::string body;
        for (const LevelText& level : levels) {
            body += level.text();
        }
        std::filesystem::path galaxy = m_root / "Galaxia.plist";
        std::filesystem::path catalogue = m_root / "galaxias.plist";
        std::ofstream(galaxy) << plist("<dict><key>levels</key><array>" + body + "</array></dict>");
        std::ofstream(catalogue) << plist("<dict><key>galaxies</key><array><dict><key>file</key><string>" +
                                          galaxy.string() + "</string></dict></array></dict>");
        ContentResult loaded = Level::sharedLevel()->load(catalogue.string());
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }

    // Builds the scene of level l at difficulty d, runs it and lets the ball get ready.
    void start(int l = 0, int d = 0, int g = 0) {
        GameplayLayer::_galaxy = g;
        GameplayLayer::_level = l;
        GameplayLayer::_difficulty = d;
        m_scene = GameplayScene::scene();
        ASSERT_TRUE(m_scene);
        // A second level in one test replaces the first, as the director itself does in a release build
        // when asked to run a scene over a running one.
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(m_scene);
        } else {
            director->runWithScene(m_scene);
        }
        step(kFramesHastaListo);
        ASSERT_EQ(tirito()->getEstado(), Tirito::estadoListo);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance()->mainLoop(kFrame);
        }
    }

    // Level l of the first galaxy from a fresh store and `seed`, with a full drag straight down from the
    // ball's start at frame 80, `frames` in all: the hash of the world at the end.
    uint64_t hashAfterDragDown(int l, long seed, int frames) {
        Kestrova::Random::setSeed(seed);
        engine::UserDefault::getInstance()->openInMemory();
        GameplayLayer::_galaxy = 0;
        GameplayLayer::_level = l;
        GameplayLayer::_difficulty = 0;
        m_scene = GameplayScene::scene();
        engine::Director::getInstance()->runWithScene(m_scene);
        const engine::Vec2 at = Level::sharedLevel()->getTirito(0, l);
        for (int frame = 1; frame <= frames; ++frame) {
            if (frame == 80) {
                press(at);
            } else if (frame == 81) {
                move(at - engine::Vec2(0.0f, 100.0f));
            } else if (frame == 82) {
                release(at - engine::Vec2(0.0f, 100.0f));
            }
            step();
        }
        const uint64_t hash = layer()->hashMundo();
        engine::Director::getInstance()->reset();
        return hash;
    }

    // Steps until `done` holds, at most `limit` frames; false if it never did.
    template <class Condition> bool stepUntil(Condition done, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            step();
        }
        return done();
    }

    // The settings store and the sound engine, opened fresh for each test.
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

    GameplayScene* scene() const { return static_cast<GameplayScene*>(m_scene->getChildren().front().get()); }
    GameplayLayer* layer() const { return scene()->getGameplayLayer(); }
    Tirito* tirito() const { return layer()->getTirito(); }
    BolitaAbstracta* bolita(size_t i) const { return layer()->getBolitas().at(i).get(); }

    // Touches in design points (the test screen is the design size, so the view is the design space
    // flipped).
    static engine::Vec2 view(const engine::Vec2& p) { return {p.x, 1024.0f - p.y}; }
    void press(const engine::Vec2& p) {
        engine::Director::getInstance()->getTouchDispatcher().touchBegan(view(p));
    }
    void move(const engine::Vec2& p) {
        engine::Director::getInstance()->getTouchDispatcher().touchMoved(view(p));
    }
    void release(const engine::Vec2& p) {
        engine::Director::getInstance()->getTouchDispatcher().touchEnded(view(p));
    }

    // Presses on the ready ball, drags by `drag` and lets go a frame later: the ball flies against the drag.
    void launch(const engine::Vec2& drag) {
        engine::Vec2 at = tirito()->getPosicionInicial();
        press(tirito()->getSprite()->getPosition());
        move(at + drag);
        step();
        release(at + drag);
    }

    // Moves a marble's body as a hit would leave it: somewhere else, at rest.
    static void knockTo(BolitaAbstracta* marble, const engine::Vec2& p) {
        b2Body* body = marble->getBody();
        body->SetTransform(b2Vec2(p.x / 32.0f, p.y / 32.0f), body->GetAngle());
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
    }

    static int storedInt(const std::string& key) {
        return engine::UserDefault::getInstance()->getIntegerForKey(key);
    }

    static std::string plist(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
               "\n</plist>\n";
    }

    std::filesystem::path m_root;
    engine::RefPtr<engine::Scene> m_scene;
};

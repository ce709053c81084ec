// The shooter ball's launch: speeds by power, aim and shot type, and the counting of special shots.
#include "../PlayField.h"

#include "data/SettingsKeys.h"

#include <cmath>

using engine::Vec2;

class TiritoTest : public PlayField {
protected:
    // Starts a level with the ball of `type` selected and shots of it in stock.
    void startWithType(int type, int shots, int difficulty = 0) {
        useLevels({LevelText().ring(384, 800, 0.5f, true).marble("marble", 384, 800, "Roja")});
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey(SettingsKeys::kTiritoSeleccionado, type);
        store->setIntegerForKey(SettingsKeys::shootsTirito(type), shots);
        start(0, difficulty);
    }
    float speed() const { return tirito()->getBody()->GetLinearVelocity().Length(); }
};

// The launch speed, and what the ball still has after one world step: damping takes a little, and Box2D
// moves a body at most b2_maxTranslation (2 m) and turns it at most b2_maxRotation (pi / 2) a step, so at
// 1/60 s every flight is capped at 120 m/s (types 3, 4 and 5 fly alike after the first step) and every
// full-power spin at 94.25 rad/s.
TEST_F(TiritoTest, LaunchSpeedByTypeAtLeastAndFullPower) {
    struct Case {
        int type;
        float fullPower;
        float leastAfterAStep;
        float fullAfterAStep;
    } cases[] = {{0, 90.0f, 39.02f, 87.80f},  {1, 90.0f, 39.02f, 87.80f},  {2, 90.0f, 39.31f, 88.45f},
                 {3, 180.0f, 39.02f, 120.0f}, {4, 135.0f, 39.02f, 120.0f}, {5, 135.0f, 39.02f, 120.0f}};
    const float spinCap = 0.5f * b2_pi * 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        for (bool full : {false, true}) {
            SCOPED_TRACE(full ? "full power" : "least power");
            engine::UserDefault::getInstance()->openInMemory();
            startWithType(c.type, 10);
            // Easy difficulty: the arrow does not sway, so every aim is perfect.
            launch(Vec2(0.0f, full ? -150.0f : -5.0f));
            ASSERT_EQ(tirito()->getEstado(), Tirito::estadoVolando);
            EXPECT_NEAR(speed(), full ? c.fullPower : 40.0f, 1e-3f);
            Vec2 v(tirito()->getBody()->GetLinearVelocity().x, tirito()->getBody()->GetLinearVelocity().y);
            EXPECT_NEAR(v.x, 0.0f, 1e-3f);
            EXPECT_GT(v.y, 0.0f);
            float spin = tirito()->getBody()->GetAngularVelocity();
            step();
            EXPECT_NEAR(speed(), full ? c.fullAfterAStep : c.leastAfterAStep, 0.01f) << "one step on";
            if (full) {
                EXPECT_GT(spin, spinCap);
                EXPECT_NEAR(tirito()->getBody()->GetAngularVelocity(), spinCap, 1e-3f) << "one step on";
            }
            engine::Director::getInstance()->reset();
        }
    }
}

TEST_F(TiritoTest, LeastPowerSpinsBySixTimesTheMass) {
    startWithType(0, 0);
    launch(Vec2(0.0f, -5.0f));
    b2Body* body = tirito()->getBody();
    EXPECT_NEAR(body->GetAngularVelocity() * body->GetInertia(), 6.0f * body->GetMass(), 1e-3f);
}

TEST_F(TiritoTest, SwayOnHardCostsSpeedAtFullPower) {
    startWithType(0, 0, 2);
    launch(Vec2(0.0f, -150.0f));
    // Up to 40 m/s slower at the largest sway; never more than a perfect shot.
    EXPECT_LE(speed(), 90.0f + 1e-3f);
    EXPECT_GE(speed(), 40.0f - 1e-3f);
}

TEST_F(TiritoTest, TheLastCountedShotSelectsTheStandardBallButTheFlightKeepsItsPhysics) {
    startWithType(4, 1);
    launch(Vec2(0.0f, -5.0f));
    EXPECT_EQ(storedInt(SettingsKeys::shootsTirito(4)), 0);
    EXPECT_EQ(storedInt(SettingsKeys::kTiritoSeleccionado), 0);
    EXPECT_EQ(tirito()->getSeleccionTirito(), 0);
    EXPECT_FLOAT_EQ(tirito()->getBody()->GetFixtureList()->GetDensity(), Tirito::tipos[4].densidad);
    ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoListo; }, 600));
    EXPECT_FLOAT_EQ(tirito()->getBody()->GetFixtureList()->GetDensity(), Tirito::tipos[0].densidad);
}

TEST_F(TiritoTest, ShotsAreCountedOnlyForLimitedTypes) {
    struct Case {
        int type;
        bool unlimited;
        int shots;
        int left;
    } cases[] = {{0, false, 3, 3}, {2, true, 3, 3}, {2, false, 3, 2}, {3, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " unlimited " << c.unlimited);
        engine::UserDefault::getInstance()->openInMemory();
        engine::UserDefault::getInstance()->setBoolForKey(SettingsKeys::tiritoDesbloqueado(c.type),
                                                          c.unlimited);
        startWithType(c.type, c.shots);
        launch(Vec2(0.0f, -5.0f));
        EXPECT_EQ(tirito()->getEstado(), Tirito::estadoVolando);
        EXPECT_EQ(storedInt(SettingsKeys::shootsTirito(c.type)), c.left);
        EXPECT_EQ(storedInt(SettingsKeys::kTiritoSeleccionado), c.type);
        engine::Director::getInstance()->reset();
    }
}

TEST_F(TiritoTest, PressesThatDoNotStartAimingAreNotClaimed) {
    startWithType(0, 0);
    // Away from the ball: nothing, and the moves and release of that touch are not delivered.
    press({600, 600});
    move({600, 400});
    release({600, 400});
    EXPECT_EQ(tirito()->getEstado(), Tirito::estadoListo);
    EXPECT_EQ(layer()->getLanzamientos(), 0);
    // On the ball while it is appearing (not fully shown): ignored.
    tirito()->reiniciar();
    step(45);
    launch(Vec2(0.0f, -100.0f));
    EXPECT_EQ(layer()->getLanzamientos(), 0);
}

TEST_F(TiritoTest, APressAndReleaseInOneFrameLaunchesLikeTheSameDragOverFrames) {
    struct Case {
        int type;
        Vec2 drag;
        // An earlier launch of the attempt left its aim on the aura and the arrow.
        bool afterAnotherAim;
    } cases[] = {{0, {0.0f, -150.0f}, false},   {0, {90.0f, -120.0f}, false}, {3, {0.0f, -150.0f}, false},
                 {3, {-100.0f, -60.0f}, false}, {0, {0.0f, -150.0f}, true},   {3, {90.0f, -120.0f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " drag " << c.drag.x << "," << c.drag.y
                                        << (c.afterAnotherAim ? " after another aim" : ""));
        b2Vec2 overFrames;
        for (bool oneFrame : {false, true}) {
            engine::UserDefault::getInstance()->openInMemory();
            startWithType(c.type, 10);
            if (c.afterAnotherAim) {
                // Least power, sideways off the field: the ball comes straight back to its start.
                launch(Vec2(-60.0f, 0.0f));
                ASSERT_TRUE(stepUntil([&] { return tirito()->getEstado() == Tirito::estadoListo; }, 600));
            }
            Vec2 at = tirito()->getPosicionInicial();
            if (oneFrame) {
                press(tirito()->getSprite()->getPosition());
                move(at + c.drag);
                release(at + c.drag);
            } else {
                launch(c.drag);
            }
            ASSERT_EQ(tirito()->getEstado(), Tirito::estadoVolando);
            b2Vec2 v = tirito()->getBody()->GetLinearVelocity();
            if (!oneFrame) {
                overFrames = v;
            } else {
                EXPECT_NEAR(v.x, overFrames.x, 1e-3f);
                EXPECT_NEAR(v.y, overFrames.y, 1e-3f);
            }
            engine::Director::getInstance()->reset();
        }
    }
}

// A new press without a release cancels the touch being aimed with; a cancelled touch launches nothing.
TEST_F(TiritoTest, ACancelledAimLaunchesNothing) {
    startWithType(0, 0);
    engine::Vec2 at = tirito()->getPosicionInicial();
    press(tirito()->getSprite()->getPosition());
    move(at + engine::Vec2(0.0f, -200.0f));
    step();
    engine::Director::getInstance()->getTouchDispatcher().touchCancelled(
        view(at + engine::Vec2(0.0f, -200.0f)));
    step(30);
    EXPECT_NE(tirito()->getEstado(), Tirito::estadoVolando);
    EXPECT_EQ(layer()->getLanzamientos(), 0);
}

TEST_F(TiritoTest, AimingStartedAgainLeavesNoChargeLoopBehindTheLaunch) {
    startWithType(0, 0);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->clearLog();
    press(tirito()->getSprite()->getPosition());
    step(30);
    // Released under an overlay, the touch launches nothing; the next press on the ball, before the first
    // one's charge loop has begun, starts aiming again.
    layer()->onPause();
    release(tirito()->getPosicionInicial());
    layer()->onResume();
    ASSERT_EQ(tirito()->getEstado(), Tirito::estadoApuntando);
    press(tirito()->getSprite()->getPosition());
    // Past the charge delay of both starts.
    step(90);
    release(tirito()->getPosicionInicial());
    ASSERT_EQ(tirito()->getEstado(), Tirito::estadoVolando);
    std::vector<unsigned> loops;
    for (const engine::AudioEvent& event : audio->getLog()) {
        if (event.kind == engine::AudioEvent::Kind::EffectPlay && event.name == Tirito::sonidoCarga) {
            loops.push_back(event.id);
        }
    }
    EXPECT_EQ(loops.size(), 1u);
    for (unsigned id : loops) {
        EXPECT_FALSE(audio->isEffectPlaying(id)) << "charge loop " << id << " still sounds";
    }
}

// The flight ends once the ball is half its width beyond the field's outer box, or slow (below 1 m/s) and
// turning below 0.3 rad/s, signed: a ball spinning the other way at any rate counts as turning slowly.
TEST_F(TiritoTest, TheFlightEndsBeyondTheMarginsOrSlowWithASignedSpin) {
    startWithType(0, 0);
    const float hw = std::trunc(tirito()->getSprite()->getContentSize().width / 2.0f);
    const engine::Rect box = Kestrova::ScaleHelper::visibleOutterBox();
    const float left = Kestrova::ScaleHelper::visibleOutterboxLeft().x;
    const float right = Kestrova::ScaleHelper::visibleOutterboxRight().x;
    const float bottom = Kestrova::ScaleHelper::visibleOutterboxBottom().y;
    const float top = Kestrova::ScaleHelper::visibleOutterboxTop().y;
    const Vec2 middle(box.getMidX(), box.getMidY());
    struct Case {
        const char* name;
        Vec2 at;
        b2Vec2 velocity;
        float spin;
        bool ends;
    };
    // Fast along the edge, so only the place decides; then at the field's middle, only the motion.
    const Case cases[] = {
        {"just inside the right margin", {right + hw - 1.0f, middle.y}, {0.0f, 5.0f}, 2.0f, false},
        {"just beyond the right margin", {right + hw + 1.0f, middle.y}, {0.0f, 5.0f}, 2.0f, true},
        {"just inside the left margin", {left - hw + 1.0f, middle.y}, {0.0f, 5.0f}, 2.0f, false},
        {"just beyond the left margin", {left - hw - 1.0f, middle.y}, {0.0f, 5.0f}, 2.0f, true},
        {"just inside the top margin", {middle.x, top + hw - 1.0f}, {5.0f, 0.0f}, 2.0f, false},
        {"just beyond the top margin", {middle.x, top + hw + 1.0f}, {5.0f, 0.0f}, 2.0f, true},
        {"just inside the bottom margin", {middle.x, bottom - hw + 1.0f}, {5.0f, 0.0f}, 2.0f, false},
        {"just beyond the bottom margin", {middle.x, bottom - hw - 1.0f}, {5.0f, 0.0f}, 2.0f, true},
        {"slow and still", middle, {0.5f, 0.0f}, 0.0f, true},
        {"slow, turning just under the rate", middle, {0.5f, 0.0f}, 0.29f, true},
        {"slow, turning at the rate", middle, {0.5f, 0.0f}, 0.31f, false},
        {"slow, turning fast the other way", middle, {0.5f, 0.0f}, -20.0f, true},
        {"still, but not slow", middle, {1.1f, 0.0f}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tirito()->reiniciar();
        step(kFramesHastaListo);
        launch(Vec2(0.0f, -5.0f));
        ASSERT_EQ(tirito()->getEstado(), Tirito::estadoVolando);
        b2Body* body = tirito()->getBody();
        body->SetTransform(b2Vec2(c.at.x / 32.0f, c.at.y / 32.0f), 0.0f);
        body->SetLinearVelocity(c.velocity);
        body->SetAngularVelocity(c.spin);
        step();
        EXPECT_EQ(tirito()->getEstado() != Tirito::estadoVolando, c.ends);
    }
}

// A shooter-ball sheet that gives no frames (emptied, or over a picture that cannot be decoded) leaves the
// ball without pictures: every missing frame and animation is counted, and the level still plays.
TEST_F(TiritoTest, ASheetWithoutFramesOrPictureIsCountedAndTheBallStillPlays) {
    const std::string emptySheet = plist("<dict><key>frames</key><dict/><key>metadata</key><dict/></dict>");
    struct Case {
        const char* name;
        std::string plistText;
        std::string pngBytes;
    } cases[] = {{"no frames", emptySheet, ""}, {"undecodable picture", "", "not a png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance()->reset();
        engine::UserDefault::getInstance()->openInMemory();
        engine::MissingAssets::clear();
        std::filesystem::create_directories(m_root / "Levels");
        std::filesystem::remove(m_root / "Levels" / "Tiritos.plist");
        std::filesystem::remove(m_root / "Levels" / "Tiritos.png");
        if (!c.plistText.empty()) {
            std::ofstream(m_root / "Levels" / "Tiritos.plist") << c.plistText;
        }
        if (!c.pngBytes.empty()) {
            std::ofstream(m_root / "Levels" / "Tiritos.png") << c.pngBytes;
        }
        engine::FileUtils::getInstance()->setSearchPaths({m_root.string(), "ipad", "Common"});
        startWithType(0, 0);
        launch(Vec2(0.0f, -150.0f));
        EXPECT_EQ(tirito()->getEstado(), Tirito::estadoVolando);
        step(240);
        const std::vector<std::string> missing = engine::MissingAssets::list();
        EXPECT_NE(std::find(missing.begin(), missing.end(), "frame:tirito1_idle_00.png"), missing.end());
        EXPECT_NE(std::find(missing.begin(), missing.end(), "animation:Tirito0Idle"), missing.end());
    }
    engine::FileUtils::getInstance()->setSearchPaths({"ipad", "Common"});
    engine::MissingAssets::clear();
}

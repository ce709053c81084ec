/*
 * Runs particle emitters inside a real scene on a headless stage and checks them in two ways: by
 * the number of living particles after a known count of frames, and by reading back pixels the
 * renderer drew. onStage builds a system from a Config, seeds it and adds it to the running scene;
 * frames() then drives the director's main loop. Fixed seeds, or variances set to zero, keep the
 * expected counts and places predictable. Pixel checks turn the upward y of the scene into image
 * rows with 1024 - y.
 */
#include "engine/2d/ParticleSystem.h"

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/platform/TempDir.h"
#include "engine/renderer/HeadlessStage.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::ParticleSystem;
using engine::RefPtr;
using engine::Vec2;

namespace {

// 20 per second, each living 1 +- 0.5 s, at most 50: the count grows, then births and deaths balance.
ParticleSystem::Config sparks() {
    // No life exceeds 1.5 s, so about 30 particles at most are alive at this rate and the cap of
    // 50 is not reached. Tests that need the cap lower totalParticles.
    ParticleSystem::Config c;
    c.totalParticles = 50;
    c.emissionRate = 20.0f;
    c.life = 1.0f;
    c.lifeVar = 0.5f;
    c.speed = 100.0f;
    c.speedVar = 20.0f;
    c.angle = 90.0f;
    c.angleVar = 30.0f;
    c.startSize = 8.0f;
    c.endSize = 2.0f;
    return c;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because running the scene and its frames needs a working renderer; a failure
        // skips the test body.
        ASSERT_TRUE(stage.ready());
        scene = engine::Scene::create();
        director()->runWithScene(scene);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director()->mainLoop(kFrame);
        }
    }
    RefPtr<ParticleSystem> onStage(const ParticleSystem::Config& config, std::uint32_t seed) {
        auto system = ParticleSystem::createWithConfig(config);
        // Seeded before the system joins the scene, so no frame can draw random numbers from
        // another seed.
        system->setRandomSeed(seed);
        scene->addChild(system);
        return system;
    }

    // Declared before scene, so it is destroyed after the test's reference to the scene is
    // released.
    testing_support::HeadlessStage stage;
    RefPtr<engine::Scene> scene;
};

TEST_F(ParticleSystemTest, CountUnderAFixedSeedAfterFramesIsReproducible) {
    auto config = sparks();
    config.emissionRate = 25.0f;
    auto a = onStage(config, 7);
    auto b = onStage(config, 7);
    frames(30);
    // At 25 per second on the 1/60 grid a birth waits for a full 0.04 s interval: frames 3, 5, 8, 10, ...,
    // 28, 30 make 12, and none of them can have died yet (lives are at least 0.5 s).
    EXPECT_EQ(a->getParticleCount(), 12u);
    frames(150);
    // After three seconds, twice the longest life, the count depends on the random lives, so equal
    // counts show that equal seeds give equal sequences. On average about 25 are alive.
    EXPECT_EQ(a->getParticleCount(), b->getParticleCount());
    EXPECT_GT(a->getParticleCount(), 10u);
    EXPECT_LE(a->getParticleCount(), 30u);
}

TEST_F(ParticleSystemTest, LeavesTheProcessWideRandomSequenceAlone) {
    srand48(1234);
    const long expectedFirst = lrand48();
    const long expectedSecond = lrand48();
    srand48(1234);
    const long first = lrand48();
    // lrand48 has one state for the whole process, so a single draw from it during these frames
    // would shift the second value.
    onStage(sparks(), 3);
    frames(60);
    EXPECT_EQ(first, expectedFirst);
    EXPECT_EQ(lrand48(), expectedSecond);
}

TEST_F(ParticleSystemTest, FullSystemStopsEmittingAndAStoppedOneDrainsAndRemovesItself) {
    auto config = sparks();
    config.totalParticles = 5;
    config.life = 2.0f;
    config.lifeVar = 0.0f;
    auto system = onStage(config, 1);
    frames(60);
    EXPECT_TRUE(system->isFull());
    EXPECT_EQ(system->getParticleCount(), 5u);

    // All five were born in the first quarter second and live 2 s.
    system->setAutoRemoveOnFinish(true);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // 1.5 s have passed since the start, less than the 2 s life, so stopping must end births
    // without removing living particles.
    frames(30);
    EXPECT_EQ(system->getParticleCount(), 5u);
    EXPECT_EQ(system->getParent(), scene.get());
    frames(60);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // The last particle dies at about 2.25 s and the system then leaves the scene; the test's
    // reference still lets it be asked for its parent.
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, FiniteDurationStopsByItselfAndResetStartsOver) {
    auto config = sparks();
    config.duration = 0.5f;
    auto system = onStage(config, 1);
    // Emission ends after 30 frames; ten more put the check clearly past the end.
    frames(40);
    EXPECT_FALSE(system->isActive());
    const size_t left = system->getParticleCount();
    frames(10);
    // With births over, the count can stay or fall but not rise.
    EXPECT_LE(system->getParticleCount(), left);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
    frames(20);
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PausedWithItsNode) {
    auto system = onStage(sparks(), 1);
    frames(20);
    const size_t before = system->getParticleCount();
    // Pausing the scene must reach the system below it. In the second that follows, births and
    // deaths would both change the count if it kept running.
    scene->pauseRecursive();
    frames(60);
    EXPECT_EQ(system->getParticleCount(), before);
    scene->resumeRecursive();
    frames(60);
    EXPECT_GT(system->getParticleCount(), before);
}

TEST_F(ParticleSystemTest, EmissionRateChangesWhileRunning) {
    auto config = sparks();
    config.life = 5.0f;
    auto system = onStage(config, 1);
    system->setEmissionRate(0.0f);
    frames(60);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->setEmissionRate(60.0f);
    frames(30);
    // 60 per second for half a second gives 30, one either way for rounding. The cap of 50 and
    // lives of at least 4.5 s do not interfere, and the second spent at rate 0 must not come out
    // as a burst.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 30.0, 1.0);
}

TEST_F(ParticleSystemTest, ReadsAPlistAndDrawsAdditively) {
    testing_support::TempDir dir;
    const std::string plist = dir.write("FX/Glow.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>40</integer>
<key>duration</key><real>-1</real>
<key>emitterType</key><integer>0</integer>
<key>particleLifespan</key><real>2</real>
<key>particleLifespanVariance</key><real>0</real>
<key>speed</key><real>0</real>
<key>startParticleSize</key><real>30</real>
<key>finishParticleSize</key><real>-1</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>770</integer>
<key>blendFuncDestination</key><integer>1</integer>
<key>sourcePositionx</key><real>300</real><key>sourcePositiony</key><real>400</real>
<key>sourcePositionVariancex</key><real>0</real><key>sourcePositionVariancey</key><real>0</real>
<key>textureFileName</key><string>dot.png</string>
</dict></plist>)");
    engine::Image dot(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // White, so that the colour on screen comes from the plist's start and finish colours
            // alone.
            dot.setPixel(x, y, engine::Color4B{255, 255, 255, 255});
        }
    }
    // Stored beside the plist, which names its texture by bare file name, and written before the
    // system is created so that the texture can be found.
    ASSERT_TRUE(dot.savePng(dir / "FX/dot.png"));

    auto system = ParticleSystem::create(plist);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getConfig().totalParticles, 40u);
    // The plist gives no rate; it follows from 40 particles over a life of 2 s.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 20.0f);
    EXPECT_EQ(system->getDuration(), ParticleSystem::kDurationInfinity);
    EXPECT_EQ(system->getBlendMode(), engine::BlendMode::Additive);
    EXPECT_EQ(system->getPosition(), Vec2(300, 400));
    ASSERT_NE(system->getTexture(), nullptr);

    scene->addChild(system);
    frames(10);
    ASSERT_GT(system->getParticleCount(), 0u);
    // With zero speed the particles pile up at the source position. Adding them saturates red and
    // green at 255 and leaves blue at 0.
    const engine::Color4B centre = stage.renderer().readPixels().getPixel(300, 1024 - 400);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.b, 0);
    // 40 points to the side is well outside a 30 point particle, which reaches 15 from its centre.
    EXPECT_NE(stage.renderer().readPixels().getPixel(340, 1024 - 400), centre);

    EXPECT_EQ(ParticleSystem::create(dir / "FX/none.plist"), nullptr);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheEmitter) {
    // One particle 100 points out, starting to the left of the emitter (angle 0 puts it at -x), turning
    // 90 degrees a second: a second later it stands below the emitter.
    ParticleSystem::Config config;
    config.mode = ParticleSystem::EmitterMode::Radius;
    config.totalParticles = 1;
    // High enough for the one particle to be born in the first frame; the cap of 1 stops any more.
    config.emissionRate = 1000.0f;
    config.life = 10.0f;
    config.startSize = 12.0f;
    config.endSize = ParticleSystem::kStartSizeEqualToEndSize;
    config.startRadius = 100.0f;
    config.endRadius = 100.0f;
    config.rotatePerSecond = 90.0f;
    auto system = onStage(config, 1);
    system->setPosition(Vec2(300, 400));
    // Reads the picture back on each call, so it reports the latest frame drawn.
    auto litAt = [&](float x, float y) {
        return stage.renderer().readPixels().getPixel(static_cast<int>(x), static_cast<int>(1024 - y)).r > 0;
    };
    frames(1);
    EXPECT_TRUE(litAt(200, 400));
    EXPECT_FALSE(litAt(300, 300));
    // 61 frames turn it by about 91.5 degrees, at most some 3 points past the spot below, which
    // the 12 point particle still covers.
    frames(60);
    EXPECT_TRUE(litAt(300, 300));
    EXPECT_FALSE(litAt(200, 400));
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    auto config = sparks();
    config.speed = 0.0f;
    config.speedVar = 0.0f;
    config.life = 10.0f;
    config.lifeVar = 0.0f;
    config.startSize = 10.0f;
    config.endSize = ParticleSystem::kStartSizeEqualToEndSize;
    config.totalParticles = 1;
    // The same steps run for both types: a free particle stays at x 200, a grouped one follows the
    // emitter to x 500.
    for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Grouped}) {
        auto system = onStage(config, 1);
        system->setPositionType(type);
        system->setPosition(Vec2(200, 200));
        // The first birth is due after 0.05 s, about three frames, so the particle exists before
        // the emitter moves.
        frames(10);
        system->setPosition(Vec2(500, 200));
        // The move shows in the picture only after another frame is drawn.
        frames(1);
        const engine::Image frame = stage.renderer().readPixels();
        const bool atBirthPlace =
            frame.getPixel(200, 1024 - 200).a > 0 && frame.getPixel(200, 1024 - 200).r > 0;
        const bool atEmitter = frame.getPixel(500, 1024 - 200).r > 0;
        EXPECT_EQ(atBirthPlace, type == ParticleSystem::PositionType::Free);
        EXPECT_EQ(atEmitter, type == ParticleSystem::PositionType::Grouped);
        // Takes the system off stage so that its particle cannot light a checked pixel in the next
        // pass.
        system->removeFromParent();
    }
}

} // namespace

// Asteroids among black holes: one capture however many holes overlap, and the suction sound of the next
// attempt.
#include "../PlayField.h"

#include "gameplay/elements/AgujeroNegro.h"
#include "gameplay/elements/Asteroide.h"
#include "support/AudioLog.h"

#include <algorithm>
#include <cmath>

class AsteroideTest : public PlayField {};

TEST_F(AsteroideTest, OverlappingBlackHolesCaptureOnceAndTheNextAttemptsFirstPullIsHeard) {
    // The second hole's centre lies within the first's capture distance; the third's reach covers both.
    useLevels({LevelText()
                   .ring(650, 900, 0.5f, true)
                   .marble("marble", 650, 900, "Roja")
                   .asteroid(600, 250, "small")
                   .blackHole(300, 400, false)
                   .blackHole(302, 400, false)
                   .blackHole(380, 400, false)});
    start();
    const Asteroide* rock = layer()->getAsteroides().at(0).get();
    ASSERT_EQ(rock->getEstado(), Asteroide::estadoNormal);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->clearLog();
    b2Body* body = rock->getBody();
    body->SetTransform(b2Vec2(300.0f / 32.0f, 400.0f / 32.0f), 0.0f);
    ASSERT_TRUE(stepUntil([&] { return rock->getEstado() == Asteroide::estadoAbsorbido; }, 3));
    step(30);
    EXPECT_EQ(vecesOido(AgujeroNegro::sonidoDesaparece), 1);
    EXPECT_EQ(vecesOido(AgujeroNegro::sonidoSuccion), 0);

    // Pushed into the third hole's reach alone as the next attempt begins.
    layer()->onRestart();
    body->SetTransform(b2Vec2(480.0f / 32.0f, 400.0f / 32.0f), 0.0f);
    audio->clearLog();
    step();
    EXPECT_EQ(rock->getEstado(), Asteroide::estadoNormal);
    EXPECT_EQ(vecesOido(AgujeroNegro::sonidoSuccion), 1);
}

namespace {

constexpr float kMetrosPorPunto = 1.0f / 32.0f;

// The body's place on its ellipse: the angle of its position scaled back onto the unit circle, and how far
// from that circle it lies.
struct PuntoElipse {
    float angulo;
    float radio;
};

PuntoElipse puntoElipse(const b2Body* body, const engine::Vec2& centre, float rx, float ry) {
    float u = (body->GetPosition().x / kMetrosPorPunto - centre.x) / rx;
    float v = (body->GetPosition().y / kMetrosPorPunto - centre.y) / ry;
    return {std::atan2(v, u), std::sqrt(u * u + v * v)};
}

} // namespace

TEST_F(AsteroideTest, PathAsteroidKeepsItsPathAndTiming) {
    struct Case {
        const char* name;
        float rx, ry, speed, fase;
    };
    const Case cases[] = {
        {"still at its starting angle", 120.0f, 60.0f, 0.0f, 0.7f},
        {"on a circle", 150.0f, 150.0f, 1.0f, 0.0f},
        {"an ellipse run backwards", 200.0f, 80.0f, -1.5f, 2.0f},
    };
    const engine::Vec2 centre(384.0f, 600.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useLevels({LevelText()
                       .ring(384, 900, 0.5f, true)
                       .marble("marble", 384, 900, "Roja")
                       .pathAsteroid(384, 600, "small", c.rx, c.ry, 0.0f, c.speed, c.fase)});
        start();
        const Asteroide* rock = layer()->getAsteroides().at(0).get();
        const b2Body* body = rock->getBody();
        float first = puntoElipse(body, centre, c.rx, c.ry).angulo;
        for (int frame = 1; frame <= 30; ++frame) {
            step();
            PuntoElipse at = puntoElipse(body, centre, c.rx, c.ry);
            ASSERT_NEAR(at.radio, 1.0f, 1e-4f) << "frame " << frame;
            ASSERT_NEAR(std::remainder(at.angulo - first - c.speed * kFrame * static_cast<float>(frame),
                                       2.0f * 3.14159265f),
                        0.0f, 1e-3f)
                << "frame " << frame;
            // The picture is drawn where the body is, and the body never turns.
            engine::Vec2 picture = Kestrova::ScaleHelper::touchLocationToInner(
                rock->convertToWorldSpace(rock->getSprite()->getPosition()));
            ASSERT_NEAR(picture.x, body->GetPosition().x / kMetrosPorPunto, 0.05f);
            ASSERT_NEAR(picture.y, body->GetPosition().y / kMetrosPorPunto, 0.05f);
            ASSERT_EQ(body->GetAngle(), 0.0f);
        }
        if (c.speed == 0.0f) {
            EXPECT_NEAR(first, c.fase, 1e-4f);
        }
    }
}

TEST_F(AsteroideTest, PathAsteroidKnocksAMarbleAsleepInItsWay) {
    // A circle of 150 points run at 1 rad/s from its lowest point: it reaches the marble's side after about
    // a second and a half, long after the marble at rest has fallen asleep.
    useLevels({LevelText()
                   .ring(384, 650, 0.5f, true)
                   .marble("marble", 384, 650, "Roja")
                   .pathAsteroid(384, 500, "small", 150.0f, 150.0f, 0.0f, 1.0f, -1.5707963f)});
    start();
    BolitaAbstracta* marble = bolita(0);
    b2Body* body = marble->getBody();
    const b2Vec2 before = body->GetPosition();
    ASSERT_FALSE(body->IsAwake());
    const float pathSpeed = 150.0f * kMetrosPorPunto;

    float fastest = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        step();
        fastest = std::max(fastest, body->GetLinearVelocity().Length());
    }
    EXPECT_GT((body->GetPosition() - before).Length(), 1.0f) << "the rock passed through the marble";
    // Bounced off a moving rock, not merely pushed out of its way.
    EXPECT_GT(fastest, pathSpeed);
}

TEST_F(AsteroideTest, ARestartDuringTheVanishIntoABlackHoleBringsTheAsteroidBackWhole) {
    useLevels({LevelText()
                   .ring(650, 900, 0.5f, true)
                   .marble("marble", 650, 900, "Roja")
                   .asteroid(600, 250, "small")
                   .blackHole(300, 400, false)});
    start();
    const Asteroide* rock = layer()->getAsteroides().at(0).get();
    rock->getBody()->SetTransform(b2Vec2(300.0f / 32.0f, 400.0f / 32.0f), 0.0f);
    ASSERT_TRUE(stepUntil([&] { return rock->getEstado() == Asteroide::estadoAbsorbido; }, 3));
    step();
    layer()->onRestart();
    step(30);
    EXPECT_EQ(rock->getEstado(), Asteroide::estadoNormal);
    EXPECT_TRUE(rock->getBody()->IsEnabled());
    EXPECT_TRUE(rock->getSprite()->isVisible());
    EXPECT_EQ(rock->getSprite()->getScaleX(), 1.0f);
}

// A free asteroid is switched off 0.4 of its picture's width beyond the visible outer box, measured from
// 0, and keeps its picture where it left.
TEST_F(AsteroideTest, AFreeAsteroidIsSwitchedOffBeyondTheFieldAndStaysWhereItLeft) {
    useLevels({LevelText()
                   .ring(650, 900, 0.5f, true)
                   .marble("marble", 650, 900, "Roja")
                   .asteroid(400, 500, "big")});
    start();
    Asteroide* rock = layer()->getAsteroides().at(0).get();
    b2Body* body = rock->getBody();
    const float m = Asteroide::margenSalida * rock->getSprite()->getContentSize().width;
    const engine::Rect box = Kestrova::ScaleHelper::visibleOutterBox();
    const float w = box.size.width;
    const float h = box.size.height;
    struct Case {
        const char* name;
        engine::Vec2 at;
        bool off;
    };
    const Case cases[] = {
        {"just inside on the right", {w + m - 1.0f, 500.0f}, false},
        {"just beyond on the right", {w + m + 1.0f, 500.0f}, true},
        {"just inside on the left", {-m + 1.0f, 500.0f}, false},
        {"just beyond on the left", {-m - 1.0f, 500.0f}, true},
        {"just inside at the top", {400.0f, h + m - 1.0f}, false},
        {"just beyond at the top", {400.0f, h + m + 1.0f}, true},
        {"just inside at the bottom", {400.0f, -m + 1.0f}, false},
        {"just beyond at the bottom", {400.0f, -m - 1.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer()->onRestart();
        step();
        body->SetTransform(b2Vec2(c.at.x / 32.0f, c.at.y / 32.0f), 0.0f);
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        step();
        EXPECT_EQ(!body->IsEnabled(), c.off);
        EXPECT_EQ(rock->getEstado(), Asteroide::estadoNormal);
        EXPECT_NEAR(rock->getSprite()->getPositionX(), c.at.x, 0.01f);
        EXPECT_NEAR(rock->getSprite()->getPositionY(), c.at.y, 0.01f);
        step(10);
        EXPECT_NEAR(rock->getSprite()->getPositionX(), c.at.x, 0.01f);
    }
}

// Asteroids among black holes: one capture however many holes overlap, and the suction sound of the next
// attempt.
#include "../PlayField.h"

#include "gameplay/elements/AgujeroNegro.h"
#include "gameplay/elements/Asteroide.h"

namespace {

int effectPlays(const std::string& name) {
    int plays = 0;
    for (const engine::AudioEvent& event : engine::AudioEngine::getInstance()->getLog()) {
        plays += event.kind == engine::AudioEvent::Kind::EffectPlay && event.name == name ? 1 : 0;
    }
    return plays;
}

} // namespace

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
    EXPECT_EQ(effectPlays(AgujeroNegro::sonidoDesaparece), 1);
    EXPECT_EQ(effectPlays(AgujeroNegro::sonidoSuccion), 0);

    // Pushed into the third hole's reach alone as the next attempt begins.
    layer()->onRestart();
    body->SetTransform(b2Vec2(480.0f / 32.0f, 400.0f / 32.0f), 0.0f);
    audio->clearLog();
    step();
    EXPECT_EQ(rock->getEstado(), Asteroide::estadoNormal);
    EXPECT_EQ(effectPlays(AgujeroNegro::sonidoSuccion), 1);
}

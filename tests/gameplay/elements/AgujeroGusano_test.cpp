// Wormhole passages: the lower-left capture boxes and the latch that keeps a body from bouncing back.
#include "../PlayField.h"

#include "gameplay/elements/AgujeroGusano.h"

using engine::Vec2;

// Drives AgujeroGusano::atravesar directly with a bare Box2D body on a one-wormhole level, so no
// launch or collision takes part. Each call to pass puts the body at a point and runs a single
// passage check; the tests then read where the body ended up and whether the latch was set. The
// latch carries over from one pass to the next, so the order of calls within a test matters.
class AgujeroGusanoTest : public PlayField {
protected:
    // The base SetUp goes first because useLevels writes into the folder it creates, and the body
    // comes after start because it needs the layer's world.
    void SetUp() override {
        PlayField::SetUp();
        useLevels({LevelText()
                       .ring(650, 900, 0.5f, true)
                       .marble("marble", 650, 900, "Roja")
                       .wormhole(200, 300, 550, 600)});
        start();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        body = layer()->getWorld()->CreateBody(&def);
    }
    // 32 points make one Box2D metre. Dividing by a power of two is exact here (550 / 32 =
    // 17.1875), so positions can be compared with plain equality.
    Vec2 position() const { return {body->GetPosition().x * 32.0f, body->GetPosition().y * 32.0f}; }
    void pass(const Vec2& p) {
        body->SetTransform(b2Vec2(p.x / 32.0f, p.y / 32.0f), 0.0f);
        AgujeroGusano::atravesar(layer()->getAgujerosGusano(), body, p, latch);
    }

    b2Body* body = nullptr;
    bool latch = false;
};

TEST_F(AgujeroGusanoTest, CaptureBoxIsTheLowerLeftThreeQuartersOfTheMouth) {
    const AgujeroGusano* hole = layer()->getAgujerosGusano()[0].get();
    engine::Rect mouth = hole->getEnter()->boundingBox();
    engine::Rect box = hole->getEnterBoundingBox();
    EXPECT_EQ(box.origin, mouth.origin);
    EXPECT_FLOAT_EQ(box.size.width, mouth.size.width * 0.75f);
    EXPECT_FLOAT_EQ(box.size.height, mouth.size.height * 0.75f);

    // The box is lopsided about the entry at (200, 300): x = 150 is caught 50 points to the left,
    // while x = 245 is missed only 45 to the right.
    struct Case {
        Vec2 at;
        bool jumps;
    } cases[] = {{{150, 250}, true}, {{220, 320}, true}, {{245, 300}, false}, {{200, 345}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        // A latch left set by the first jump would keep the second point from jumping.
        latch = false;
        pass(c.at);
        EXPECT_EQ(position() == Vec2(550, 600), c.jumps);
        EXPECT_EQ(latch, c.jumps);
    }
}

TEST_F(AgujeroGusanoTest, LatchHoldsUntilTheBodyHasBeenOutsideEveryBox) {
    pass({200, 300});
    ASSERT_EQ(position(), Vec2(550, 600));
    // Landed in the exit mouth: not sent back while the latch holds.
    pass({550, 600});
    EXPECT_EQ(position(), Vec2(550, 600));
    EXPECT_TRUE(latch);
    pass({400, 450});
    EXPECT_FALSE(latch);
    // With the latch released, the exit mouth captures too and sends the body back to the entry.
    pass({550, 600});
    EXPECT_EQ(position(), Vec2(200, 300));
}

TEST_F(AgujeroGusanoTest, EntryAndExitFramesKeepColoursOfTheirOwnThroughAPassageAndANewAttempt) {
    AgujeroGusano* hole = layer()->getAgujerosGusano()[0].get();
    auto tints = [&] {
        return std::make_pair(hole->getEnterMarco()->getColor(), hole->getExitMarco()->getColor());
    };
    ASSERT_FALSE(tints().first == tints().second);
    pass({200, 300});
    hole->animacionTransportacion();
    hole->desaparecer();
    hole->aparecer();
    EXPECT_EQ(tints(), std::make_pair(AgujeroGusano::colorMarcoEntrada, AgujeroGusano::colorMarcoSalida));
    // The mouths themselves are alike: only the frames tell them apart.
    EXPECT_EQ(hole->getEnter()->getColor(), hole->getExit()->getColor());
}

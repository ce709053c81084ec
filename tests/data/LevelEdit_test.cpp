/*
 * Drives LevelEdit through the steps of building a level and checks the placement rules, the
 * snapping to the grid, the undo history and the picking by touch. Small helpers make the pieces,
 * and smallLevel() gives a ring with one marble in it, from which most tests start. A step either
 * succeeds and joins the history, or returns a one-line reason and leaves the level as it was.
 * Pieces are addressed by kind and by index within that kind's list, so the first ring and the
 * first marble both have index 0.
 */
#include "data/LevelEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace level_edit_test {

using ElementType = LevelDefinition::ElementType;
using Kind = LevelEdit::Kind;

// The default colour suits a small marble only: the same "Roja" on a big marble is one of the
// refused cases.
LevelDefinition::Element marble(float x, float y, ElementType type = ElementType::Marble,
                                const std::string& colour = "Roja") {
    LevelDefinition::Element element;
    element.type = type;
    element.position = engine::Vec2(x, y);
    element.color = colour;
    return element;
}

LevelDefinition::Element hole(float x, float y, bool masive = false) {
    LevelDefinition::Element element;
    element.type = ElementType::BlackHole;
    element.position = engine::Vec2(x, y);
    element.masive = masive;
    return element;
}

LevelDefinition::Element wormhole(float x, float y, float exitX, float exitY) {
    LevelDefinition::Element element;
    element.type = ElementType::Wormhole;
    element.position = engine::Vec2(x, y);
    element.exit = engine::Vec2(exitX, exitY);
    return element;
}

// The default scale of 1.5 gives a radius of 150 points, as a ring measures 100 at scale 1.
LevelDefinition::Ring ring(float x, float y, float scale = 1.5f) {
    LevelDefinition::Ring made;
    made.position = engine::Vec2(x, y);
    made.scale = scale;
    return made;
}

// Its position need not be in a ring, which makes it handy for filling a level up.
LevelDefinition::PathAsteroid rock(float x, float y, float rotation = 0.0f) {
    LevelDefinition::PathAsteroid made;
    made.position = engine::Vec2(x, y);
    made.size = "small";
    made.rotation = rotation;
    made.radioX = 100.0f;
    made.radioY = 50.0f;
    made.periodo = 1.0f;
    made.velocidadAngular = 1.0f;
    return made;
}

// A ring in the middle of the field holding one red marble: the least playable level.
LevelEdit smallLevel() {
    // The ring has to come first, or the marble would be refused. Both placements are steps in the
    // history, which matters to the tests that undo.
    LevelEdit edit;
    EXPECT_TRUE(edit.place(ring(384, 600)).ok());
    EXPECT_TRUE(edit.place(marble(384, 600)).ok());
    return edit;
}

TEST(LevelEditTest, ANewLevelNeedsAMarbleInARingToBePlayable) {
    LevelEdit edit;
    // Not being playable is no obstacle to editing: the ring below is accepted while the level
    // still has no marble.
    EXPECT_FALSE(edit.playable().ok());
    EXPECT_NE(edit.playable().error().find("no marble"), std::string::npos) << edit.playable().error();
    ASSERT_TRUE(edit.place(ring(384, 600)).ok());
    // Positions snap to multiples of 8: 390 is 48.75 steps and becomes 392, 603 is 75.375 steps
    // and becomes 600.
    ASSERT_TRUE(edit.place(marble(390, 603)).ok());
    EXPECT_TRUE(edit.playable().ok()) << edit.playable().error();
    // Snapped to the grid.
    EXPECT_EQ(edit.level().estaticos[0].position, engine::Vec2(392, 600));
    EXPECT_EQ(edit.pieceCount(), 2u);
}

TEST(LevelEditTest, OperationsThatBreakARuleAreRefusedAndChangeNothing) {
    // An operation may first do a step that succeeds, as long as the result it returns is that of
    // the refused step.
    struct Case {
        const char* name;
        std::function<ContentResult(LevelEdit&)> operation;
        // A word the one-line reason must hold.
        const char* reason;
    };
    // Distances here are measured from the marble of smallLevel() at (384, 600). A plain hole 120
    // points away already reaches it, and a massive one does so from 150.
    const std::vector<Case> cases = {
        {"a marble outside every ring", [](LevelEdit& e) { return e.place(marble(100, 200)); },
         "outside every ring"},
        {"a big marble in a colour only small ones have",
         [](LevelEdit& e) { return e.place(marble(384, 600, ElementType::BigMarble, "Roja")); }, "Roja"},
        {"a dark marble in red",
         [](LevelEdit& e) { return e.place(marble(384, 600, ElementType::BlackMarble, "Rojo")); }, "Rojo"},
        {"a black hole whose pull reaches the marble", [](LevelEdit& e) { return e.place(hole(384, 720)); },
         "pull"},
        {"a massive hole reaches further", [](LevelEdit& e) { return e.place(hole(384, 750, true)); },
         "pull"},
        {"the ball started in a hole's pull",
         [](LevelEdit& e) {
             // Set-up for the refusal: the hole is far enough from the marble to be accepted, and
             // the ball is then put about 100 points below it.
             EXPECT_TRUE(e.place(hole(600, 200)).ok());
             return e.setTirito(engine::Vec2(600, 300));
         },
         "ball"},
        {"the ball started outside the field",
         [](LevelEdit& e) { return e.setTirito(engine::Vec2(384, 1100)); }, "tirito"},
        {"no launch", [](LevelEdit& e) { return e.setShoots(0); }, "shoots"},
        {"more launches than the HUD shows", [](LevelEdit& e) { return e.setShoots(100); }, "shoots"},
        {"an asteroid of no known size",
         [](LevelEdit& e) {
             LevelDefinition::Element element;
             element.type = ElementType::Asteroid;
             element.position = engine::Vec2(100, 100);
             element.size = "huge";
             return e.place(element);
         },
         "huge"},
        {"a nebula too small to exist",
         [](LevelEdit& e) {
             // It stands in the middle of the ring, where a nebula is allowed, so the zero scale
             // is what gets it refused.
             LevelDefinition::Element element;
             element.type = ElementType::Nebula;
             element.position = engine::Vec2(384, 600);
             element.scale = 0.0f;
             return e.place(element);
         },
         "scale"},
        {"a wormhole mouth inside the ring",
         [](LevelEdit& e) { return e.place(wormhole(100, 100, 400, 620)); }, "inside troyas[0]"},
        {"a ring moved away from its marble",
         [](LevelEdit& e) {
             // The ring would end up 400 points from the marble, well beyond its radius of 150.
             return e.move({Kind::Ring, 0}, {384, 200});
         },
         "outside every ring"},
        {"a ring removed from under its marble",
         [](LevelEdit& e) {
             return e.remove({Kind::Ring, 0});
         },
         "outside every ring"},
        {"a marble moved off the field's edge",
         [](LevelEdit& e) {
             // The second ring would hold the marble at its new place, so the ring rule is met and
             // only the field's width of 768 stands in the way.
             EXPECT_TRUE(e.place(ring(760, 300)).ok());
             return e.move({Kind::Element, 0}, {800, 300});
         },
         "inside the field"},
        {"a round piece turned",
         [](LevelEdit& e) {
             return e.turn({Kind::Element, 0}, 1);
         },
         "round"},
        {"a piece that is not there",
         [](LevelEdit& e) {
             return e.remove({Kind::Element, 7});
         },
         "no such piece"},
        {"a marble made a black hole",
         [](LevelEdit& e) {
             // The position (0, 0) plays no part, since replace() keeps the old place; what is
             // refused is the change of kind.
             return e.replace({Kind::Element, 0}, hole(0, 0));
         },
         "kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh level for each case, so that no case depends on the one before.
        LevelEdit edit = smallLevel();
        // Whatever the case set up first stays; the refused step itself must leave no trace.
        LevelEdit reference = edit;
        ContentResult result = c.operation(edit);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find(c.reason), std::string::npos) << result.error();
        EXPECT_EQ(result.error().find('\n'), std::string::npos);
        EXPECT_TRUE(edit.playable().ok()) << edit.playable().error();
        // One undo at most goes back past the case's own set-up, to the small level.
        while (edit.level().estaticos.size() + edit.level().troyas.size() > 2 && edit.undo()) {
        }
        // Only the two cases that place a piece first reach three pieces, and the loop undoes that
        // piece. The others still have two and skip the loop.
        EXPECT_EQ(edit.pieceCount(), reference.pieceCount());
        EXPECT_EQ(edit.level().estaticos[0].position, reference.level().estaticos[0].position);
        EXPECT_EQ(edit.level().troyas[0].position, reference.level().troyas[0].position);
    }
}

TEST(LevelEditTest, ALevelHoldsSixtyFourPiecesAndNoMore) {
    LevelEdit edit = smallLevel();
    while (edit.pieceCount() < 64) {
        // Pieces may lie on top of one another, so the same spot serves for all 62 asteroids.
        ASSERT_TRUE(edit.place(rock(100, 100)).ok()) << edit.pieceCount();
    }
    // The spot and the colour are fine, so only the number of pieces can be the reason.
    ContentResult refused = edit.place(marble(384, 600));
    ASSERT_FALSE(refused.ok());
    // The message counts the piece that was asked for as well, hence 65 rather than 64.
    EXPECT_NE(refused.error().find("65 pieces"), std::string::npos) << refused.error();
    EXPECT_EQ(edit.pieceCount(), 64u);
    // Taking one away makes room again.
    ASSERT_TRUE(edit.remove({Kind::PathAsteroid, 0}).ok());
    // The limit is shared by all kinds: the room left by a moving asteroid can go to a marble.
    EXPECT_TRUE(edit.place(marble(384, 600)).ok());
}

TEST(LevelEditTest, WormholesMoveWholeTurnAboutTheirEntranceAndMoveTheirExitAlone) {
    LevelEdit edit = smallLevel();
    ASSERT_TRUE(edit.place(wormhole(200, 200, 400, 200)).ok());
    // Index 1, because the marble of smallLevel() is element 0 and rings are counted in a list of
    // their own.
    const LevelEdit::Piece worm{Kind::Element, 1};
    ASSERT_TRUE(edit.move(worm, {240, 160}).ok());
    EXPECT_EQ(edit.level().estaticos[1].position, engine::Vec2(240, 160));
    // The entrance moved by (40, -40), and the exit went with it from (400, 200).
    EXPECT_EQ(edit.level().estaticos[1].exit, engine::Vec2(440, 160));
    // Six steps of 15 degrees: the exit swings a quarter turn about the entrance.
    ASSERT_TRUE(edit.turn(worm, 6).ok());
    // The exit lay 200 points along x from the entrance and now lies 200 along y, so positive
    // steps turn from x towards y.
    EXPECT_EQ(edit.level().estaticos[1].exit, engine::Vec2(240, 360));
    ASSERT_TRUE(edit.moveExit(worm, {700, 900}).ok());
    EXPECT_EQ(edit.level().estaticos[1].position, engine::Vec2(240, 160));
    // Halves round up: 700 is 87.5 steps of the grid and becomes 704, 900 is 112.5 and becomes
    // 904.
    EXPECT_EQ(edit.level().estaticos[1].exit, engine::Vec2(704, 904));
    // Element 0 is a marble, which has no exit to move.
    EXPECT_FALSE(edit.moveExit({Kind::Element, 0}, {0, 0}).ok());
    // The exit is what a touch on it picks, too.
    EXPECT_EQ(edit.pieceAt({700, 890}, 20), worm);
}

TEST(LevelEditTest, AMovingAsteroidsPathTurnsInStepsAndWrapsRound) {
    LevelEdit edit = smallLevel();
    ASSERT_TRUE(edit.place(rock(100, 100, 345.0f)).ok());
    ASSERT_TRUE(edit.turn({Kind::PathAsteroid, 0}, 2).ok());
    // 345 plus two steps of 15 is 375, which wraps to 15.
    EXPECT_FLOAT_EQ(edit.level().dinamicos[0].rotation, 15.0f);
    ASSERT_TRUE(edit.turn({Kind::PathAsteroid, 0}, -3).ok());
    // 15 less three steps is -30, and it stays negative rather than becoming 330.
    EXPECT_FLOAT_EQ(edit.level().dinamicos[0].rotation, -30.0f);
}

TEST(LevelEditTest, ReplacingChangesPropertiesButKeepsThePlace) {
    LevelEdit edit = smallLevel();
    // The marble passed in sits at (0, 0), outside the ring, yet it is accepted because its
    // position is not used.
    ASSERT_TRUE(edit.replace({Kind::Element, 0}, marble(0, 0, ElementType::Marble, "Azul")).ok());
    EXPECT_EQ(edit.level().estaticos[0].color, "Azul");
    EXPECT_EQ(edit.level().estaticos[0].position, engine::Vec2(384, 600));
    LevelDefinition::Ring red = ring(0, 0, 2.0f);
    red.persistent = true;
    ASSERT_TRUE(edit.replace({Kind::Ring, 0}, red).ok());
    EXPECT_TRUE(edit.level().troyas[0].persistent);
    EXPECT_EQ(edit.level().troyas[0].position, engine::Vec2(384, 600));
    // Shrinking the ring until the marble is outside it is refused.
    ASSERT_TRUE(edit.move({Kind::Element, 0}, {384, 660}).ok());
    // The marble snapped to (384, 664), 64 points from the centre, while a scale of 0.3 reaches
    // only 30.
    EXPECT_FALSE(edit.replace({Kind::Ring, 0}, ring(0, 0, 0.3f)).ok());
    EXPECT_FLOAT_EQ(edit.level().troyas[0].scale, 2.0f);
}

TEST(LevelEditTest, UndoAndRedoWalkTheOperationsBothWays) {
    LevelEdit edit;
    EXPECT_FALSE(edit.canUndo());
    EXPECT_FALSE(edit.undo());
    ASSERT_TRUE(edit.place(ring(384, 600)).ok());
    ASSERT_TRUE(edit.place(marble(384, 600)).ok());
    ASSERT_TRUE(edit.move({Kind::Element, 0}, {400, 640}).ok());
    ASSERT_TRUE(edit.setShoots(5).ok());
    // A refused step is no step.
    ASSERT_FALSE(edit.setShoots(0).ok());

    ASSERT_TRUE(edit.undo());
    // Had the refused setShoots(0) been recorded, this first undo would have left 5 launches.
    EXPECT_EQ(edit.level().shoots, LevelEdit::kNewShoots);
    ASSERT_TRUE(edit.undo());
    EXPECT_EQ(edit.level().estaticos[0].position, engine::Vec2(384, 600));
    ASSERT_TRUE(edit.redo());
    EXPECT_EQ(edit.level().estaticos[0].position, engine::Vec2(400, 640));
    ASSERT_TRUE(edit.undo());
    ASSERT_TRUE(edit.undo());
    ASSERT_TRUE(edit.undo());
    // The three undos took back the move, the marble and the ring, in that order.
    EXPECT_EQ(edit.pieceCount(), 0u);
    EXPECT_FALSE(edit.undo());

    ASSERT_TRUE(edit.redo());
    // The ring and the marble are back; the move and the launches could still be redone.
    ASSERT_TRUE(edit.redo());
    EXPECT_TRUE(edit.canRedo());
    // A new step after going back drops what could have been done again.
    ASSERT_TRUE(edit.setTirito({300, 100}).ok());
    EXPECT_FALSE(edit.canRedo());
    EXPECT_FALSE(edit.redo());
    EXPECT_EQ(edit.level().tirito, engine::Vec2(304, 104));
    EXPECT_EQ(edit.pieceCount(), 2u);
}

TEST(LevelEditTest, UndoKeepsTheLatestStepsOnly) {
    LevelEdit edit = smallLevel();
    for (size_t i = 0; i < LevelEdit::kUndoDepth + 10; ++i) {
        // The values run from 1 to 50 and start again, so they stay within the allowed 1 to 99 and
        // each differs from the one before.
        ASSERT_TRUE(edit.setShoots(1 + static_cast<int>(i % 50)).ok());
    }
    size_t undone = 0;
    while (edit.undo()) {
        ++undone;
    }
    // The history took 12 steps more than it holds: the two placements and the first ten changes.
    // Those oldest ones were dropped.
    EXPECT_EQ(undone, LevelEdit::kUndoDepth);
    // The two placements are beyond reach; the level is still whole.
    EXPECT_EQ(edit.pieceCount(), 2u);
}

TEST(LevelEditTest, ATouchPicksTheNearestPieceAndMarblesBeforeTheirRing) {
    LevelEdit edit = smallLevel();
    ASSERT_TRUE(edit.place(rock(100, 100)).ok());
    // Ring and marble share this centre, so distance alone could not decide between them.
    EXPECT_EQ(edit.pieceAt({384, 600}, 30), (LevelEdit::Piece{Kind::Element, 0}));
    // The asteroid snapped to (104, 104), about 11 points from the touch.
    EXPECT_EQ(edit.pieceAt({110, 95}, 30), (LevelEdit::Piece{Kind::PathAsteroid, 0}));
    EXPECT_FALSE(edit.pieceAt({700, 100}, 30).has_value());
}

} // namespace level_edit_test

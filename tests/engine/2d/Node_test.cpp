/*
 * Pins down the scene graph node: its transform to parent and world space, the order and lookup of
 * its children, opacity cascading, and the callbacks it gets when entering or leaving the stage.
 * The geometry tests work on nodes that are not on stage, and the callback tests call onEnter and
 * onExit by hand. The last two run a real scene through the director's main loop, because they
 * depend on actions and scheduled callbacks advancing. LoggingNode records callbacks in a vector
 * shared by several nodes, so one comparison checks both which calls came and in what order.
 */
#include "engine/2d/Node.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AffineTransform;
using engine::Director;
using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

// Wide enough for float rounding in the rotations, far below the whole-point distances the tests
// tell apart.
constexpr float kPointTolerance = 1e-3f;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kPointTolerance);
    EXPECT_NEAR(actual.y, expected.y, kPointTolerance);
}

// Writes its stage callbacks into a shared log, named.
class LoggingNode : public Node {
public:
    // Node's own factory would build a plain Node, so this repeats its steps for the subclass. The
    // callbacks write through log without a null check, so it must be valid whenever one of them
    // runs.
    static RefPtr<LoggingNode> create(const std::string& name, std::vector<std::string>* log) {
        RefPtr<LoggingNode> node(new LoggingNode());
        node->init();
        node->setName(name);
        node->m_log = log;
        return node;
    }
    // The base call comes first and enters the children, so a child's line stands before its
    // parent's.
    void onEnter() override {
        Node::onEnter();
        m_log->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        m_log->push_back(getName() + ".didFinish");
    }
    // Logging comes before the base call here and in cleanup, so a parent's line stands before its
    // children's.
    void onExit() override {
        m_log->push_back(getName() + ".exit");
        Node::onExit();
    }
    void cleanup() override {
        m_log->push_back(getName() + ".cleanup");
        Node::cleanup();
    }

private:
    // Not owned; it points at a vector that belongs to the test.
    std::vector<std::string>* m_log = nullptr;
};

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

// One row of the transform table: how to set up a node, a point in its own space, and where that
// point must land in its parent's space. Rotation is in degrees, positive clockwise.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX;
    float scaleY;
    float rotation;
    Vec2 local;
    Vec2 expectedInParent;
};

// A local point has the anchor point (anchor times size) subtracted, is scaled and rotated, and
// then has the position added. For "scaled about anchor" the anchor point is (20, 10), so (0, 0)
// becomes (-20, -10), scales to (-40, -30) and lands at (60, 70).
TEST_F(NodeTest, NodeToParentTransformPlacesTheAnchorAtThePosition) {
    const TransformCase cases[] = {
        {"plain offset", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {5, 5}, {15, 25}},
        {"centred anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {20, 10}, {100, 100}},
        {"corner of centred", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {0, 0}, {80, 90}},
        {"scaled about anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, {0, 0}, {60, 70}},
        // Clockwise: the +x axis turns to point down.
        {"rotated 90 clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {1, 0}, {0, -1}},
        {"rotated -90", {0, 0}, {0, 0}, {10, 10}, 1, 1, -90, {1, 0}, {0, 1}},
        {"rotated about anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 180, {20, 20}, {40, 40}},
        {"mirrored", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, {3, 4}, {-3, 4}},
    };
    for (const TransformCase& c : cases) {
        // expectNear reports a line inside itself, so the row's name is what tells a failing case
        // apart.
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = Node::create();
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->getNodeToParentTransform().apply(c.local), c.expectedInParent);
    }
}

// The transform is read after each setter so that a cached matrix exists before the next change; a
// setter that forgot to mark it stale would then return the old result. With several setters in a
// row, one of them could hide another's omission.
TEST_F(NodeTest, CachedTransformFollowsEveryChange) {
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(10, 10));
    expectNear(node->getNodeToParentTransform().apply(Vec2(1, 1)), Vec2(1, 1));
    node->setPosition(5, 0);
    expectNear(node->getNodeToParentTransform().apply(Vec2(1, 1)), Vec2(6, 1));
    node->setScale(2.0f);
    expectNear(node->getNodeToParentTransform().apply(Vec2(1, 1)), Vec2(7, 2));
    node->setAnchorPoint(Vec2(1, 0));
    // The anchor point is now (10, 0), the right end of the content, and it lands on the position
    // whatever the scale.
    expectNear(node->getNodeToParentTransform().apply(Vec2(10, 0)), Vec2(5, 0));
    node->setContentSize(Size(20, 10));
    // Growing the content to 20 moves the anchor point to (20, 0), so a size change must refresh
    // the transform too.
    expectNear(node->getNodeToParentTransform().apply(Vec2(20, 0)), Vec2(5, 0));
    node->setRotation(90);
    // (20, 1) lies (0, 1) from the anchor point, scales to (0, 2), turns clockwise to (2, 0) and
    // lands at (7, 0).
    expectNear(node->getNodeToParentTransform().apply(Vec2(20, 1)), Vec2(7, 0));
}

TEST_F(NodeTest, IgnoringTheAnchorPutsTheLowerLeftCornerAtThePosition) {
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(100, 100));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition(10, 10);
    // With the anchor respected, this corner would land at (-40, -40) instead.
    expectNear(node->getNodeToParentTransform().apply(Vec2(0, 0)), Vec2(10, 10));
    // Scaling still happens about the anchor.
    node->setScale(0.5f);
    // The middle (50, 50) is the fixed point of the scaling and stays at position plus 50, while
    // the corner moves in to (35, 35).
    expectNear(node->getNodeToParentTransform().apply(Vec2(50, 50)), Vec2(60, 60));
}

TEST_F(NodeTest, WorldTransformsComposeAndInvert) {
    RefPtr<Node> root = Node::create();
    root->setPosition(100, 200);
    root->setScale(2.0f);
    RefPtr<Node> child = Node::create();
    child->setPosition(10, 0);
    child->setRotation(90);
    root->addChild(child);
    RefPtr<Node> grandchild = Node::create();
    grandchild->setPosition(5, 0);
    child->addChild(grandchild);

    // (0,0) of the grandchild: 5 along the child's turned x axis (down), then the root's scale.
    Vec2 world = grandchild->convertToWorldSpace(Vec2(0, 0));
    // The child's turn takes (5, 0) to (0, -5) and its position makes that (10, -5); the root
    // doubles it to (20, -10) and adds (100, 200).
    expectNear(world, Vec2(120, 190));
    expectNear(grandchild->convertToNodeSpace(world), Vec2(0, 0));
    // World (100, 200) is the root's origin. Seen from the child it is 10 points back along the
    // parent's x axis, and undoing the clockwise turn makes that (0, -10).
    expectNear(child->convertToNodeSpace(Vec2(100, 200)), Vec2(0, -10));
}

TEST_F(NodeTest, BoundingBoxIsTheContentInTheParentsSpace) {
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    EXPECT_EQ(node->boundingBox(), engine::Rect(80, 90, 40, 20));
    // A quarter turn about the centre (100, 100) swaps width and height, so the box runs from (90,
    // 80) to (110, 120).
    node->setRotation(90);
    engine::Rect turned = node->boundingBox();
    EXPECT_NEAR(turned.getMinX(), 90, kPointTolerance);
    EXPECT_NEAR(turned.getMinY(), 80, kPointTolerance);
    EXPECT_NEAR(turned.size.width, 20, kPointTolerance);
    EXPECT_NEAR(turned.size.height, 40, kPointTolerance);
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrival) {
    RefPtr<Node> parent = Node::create();
    // Returns the child so that a test can reorder it later; the parent keeps the others alive.
    auto add = [&](const char* name, int z) {
        RefPtr<Node> child = Node::create();
        child->setName(name);
        parent->addChild(child, z);
        return child;
    };
    add("a", 1);
    add("b", -1);
    RefPtr<Node> c = add("c", 1);
    add("d", 0);
    add("e", -1);
    // c was added before d, yet must end up behind it: moving to a new z counts as a fresh arrival
    // there.
    parent->reorderChild(c.get(), 0);

    // Sorting happens when the children are next visited or entered.
    parent->onEnter();
    std::vector<std::string> order;
    for (const RefPtr<Node>& child : parent->getChildren()) {
        order.push_back(child->getName());
    }
    // A reordered child goes after those already at its new z.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "e", "d", "c", "a"}));
    parent->onExit();
}

TEST_F(NodeTest, ChildLookupAndTheParentLink) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> first = Node::create();
    RefPtr<Node> second = Node::create();
    parent->addChild(first, 0, 7);
    // Both children share tag 7 on purpose: lookup returns the earlier one, and removal by tag
    // takes one child at a time.
    parent->addChild(second, 0, 7);
    second->setName("second");
    EXPECT_EQ(parent->getChildByTag(7), first.get());
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("second"), second.get());
    EXPECT_EQ(first->getParent(), parent.get());

    parent->removeChildByTag(7);
    // The test's own reference keeps first alive after its removal, so its parent link can still
    // be read.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(parent->getChildByTag(7), second.get());
    second->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// A plain node keeps its opacity to itself; one that cascades passes it down, through every cascading
// level, and menus, their items and labels cascade from the start.
TEST_F(NodeTest, OpacityCascadesOnlyFromNodesThatCascadeIt) {
    RefPtr<Node> logo = Node::create();
    RefPtr<Node> caption = Node::create();
    logo->addChild(caption);
    logo->setOpacity(128);
    caption->setOpacity(128);
    EXPECT_EQ(caption->getDisplayedOpacity(), 128) << "a caption over a logo does not dim with it";

    logo->setCascadeOpacityEnabled(true);
    // Displayed opacity is the node's own times the parent's displayed one over 255: 128 * 128 /
    // 255 gives 64. Switching cascading on must update children that were added earlier.
    EXPECT_EQ(caption->getDisplayedOpacity(), 64);
    RefPtr<Node> letter = Node::create();
    caption->addChild(letter);
    EXPECT_EQ(letter->getDisplayedOpacity(), 255) << "the caption itself does not cascade";
    caption->setCascadeOpacityEnabled(true);
    // The letter's own 255 is scaled by the caption's displayed 64 rather than its own 128, so
    // both levels count.
    EXPECT_EQ(letter->getDisplayedOpacity(), 64);

    RefPtr<engine::MenuItem> item = engine::MenuItem::create([](engine::MenuItem*) {});
    EXPECT_TRUE(engine::Menu::create()->isCascadeOpacityEnabled());
    EXPECT_TRUE(item->isCascadeOpacityEnabled());
    EXPECT_FALSE(engine::Sprite::create()->isCascadeOpacityEnabled());
    EXPECT_FALSE(engine::Layer::create()->isCascadeOpacityEnabled());
}

TEST_F(NodeTest, StageCallbacksRunDownTheTree) {
    std::vector<std::string> log;
    RefPtr<LoggingNode> parent = LoggingNode::create("parent", &log);
    RefPtr<LoggingNode> child = LoggingNode::create("child", &log);
    parent->addChild(child);
    EXPECT_TRUE(log.empty()) << "nothing enters before the parent is on stage";

    parent->onEnter();
    parent->onEnterTransitionDidFinish();
    EXPECT_TRUE(child->isRunning());
    // A child added to a node on stage enters at once.
    RefPtr<LoggingNode> late = LoggingNode::create("late", &log);
    // The parent has already been told that its transition finished, so the late child gets
    // didFinish right after its enter.
    parent->addChild(late);
    EXPECT_TRUE(late->isRunning());
    parent->removeChild(late.get(), true);
    EXPECT_FALSE(late->isRunning());
    parent->onExit();
    // Removal with cleanup logs late.exit and then late.cleanup, whereas onExit on the parent
    // cleans up nothing, so parent and child log no cleanup.
    EXPECT_EQ(log, (std::vector<std::string>{"child.enter", "parent.enter", "child.didFinish",
                                             "parent.didFinish", "late.enter", "late.didFinish", "late.exit",
                                             "late.cleanup", "parent.exit", "child.exit"}));
}

TEST_F(NodeTest, RemovalInsideAStageCallbackIsSafe) {
    RefPtr<Node> parent = Node::create();
    std::vector<std::string> log;
    RefPtr<LoggingNode> first = LoggingNode::create("first", &log);
    RefPtr<LoggingNode> second = LoggingNode::create("second", &log);
    parent->addChild(first);
    parent->addChild(second);
    // The first child takes its sibling away while the parent walks its children.
    class Remover : public Node {
    public:
        // Not owned, and used just once: after the removal the node may be gone.
        Node* victim = nullptr;
        void onEnter() override {
            Node::onEnter();
            victim->removeFromParent();
        }
    };
    RefPtr<Remover> remover(new Remover());
    remover->victim = second.get();
    // The lower z puts the remover ahead of both logging nodes, so second is taken out before the
    // walk reaches it.
    parent->addChild(remover, -1);
    // Leaves the parent as the holder of second, so the removal can drop its last reference in the
    // middle of the walk.
    second.reset();
    parent->onEnter();
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    // second never entered, so it gets a cleanup but neither an enter nor an exit; first is still
    // entered although the list changed under the walk.
    EXPECT_EQ(log, (std::vector<std::string>{"second.cleanup", "first.enter"}));
    parent->onExit();
}

// The layer multiplexer swaps layers by removing them without cleanup; their animations must carry on
// where they were when the layer comes back.
TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsPausedUntilAddedAgain) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    RefPtr<Node> kept = Node::create();
    RefPtr<Node> cleaned = Node::create();
    scene->addChild(kept);
    scene->addChild(cleaned);
    kept->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    cleaned->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    for (int i = 0; i < 30; ++i) {
        Director::getInstance()->mainLoop(kFrame);
    }
    // A frame moves the node one point, so half a point of tolerance still catches one frame too
    // many or too few.
    EXPECT_NEAR(kept->getPositionX(), 30.0f, 0.5f);

    kept->removeFromParent(false);
    cleaned->removeFromParent(true);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    for (int i = 0; i < 10; ++i) {
        Director::getInstance()->mainLoop(kFrame);
    }
    EXPECT_NEAR(kept->getPositionX(), 30.0f, 0.5f) << "off stage, the action waits";

    scene->addChild(kept);
    for (int i = 0; i < 30; ++i) {
        Director::getInstance()->mainLoop(kFrame);
    }
    // 30 frames before the removal and 30 after the return complete the one-second move, and the
    // finished action is dropped.
    EXPECT_NEAR(kept->getPositionX(), 60.0f, 0.5f);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, ScheduledCallbacksSurviveRemovalWithoutCleanupOnly) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    RefPtr<Node> kept = Node::create();
    RefPtr<Node> cleaned = Node::create();
    scene->addChild(kept);
    scene->addChild(cleaned);
    int keptCalls = 0;
    int cleanedCalls = 0;
    kept->schedule([&](float) { ++keptCalls; }, "tick");
    cleaned->schedule([&](float) { ++cleanedCalls; }, "tick");
    Director::getInstance()->mainLoop(kFrame);
    kept->removeFromParent(false);
    cleaned->removeFromParent(true);
    Director::getInstance()->mainLoop(kFrame);
    EXPECT_TRUE(kept->isScheduled("tick"));
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    scene->addChild(kept);
    scene->addChild(cleaned);
    Director::getInstance()->mainLoop(kFrame);
    // Without an interval the callback runs once a frame. kept misses just the middle frame, while
    // cleaned lost its callback for good and adding it again does not bring it back.
    EXPECT_EQ(keptCalls, 2);
    EXPECT_EQ(cleanedCalls, 1);
}

} // namespace

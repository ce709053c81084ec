/*
 * Exercises touch delivery through the dispatcher owned by the Director: who is asked first, who
 * goes on hearing a touch, and what changes to the delegate list do while a touch is under way.
 * Handlers write into one shared log, so a single comparison checks both which calls were made and
 * their order across handlers. The last test replaces these handlers with real layers, which
 * register themselves according to stage and enabled state. The Director is shared by the whole
 * process and is reset around each test.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Director;
using engine::RefPtr;
using engine::Touch;
using engine::TouchDispatcher;
using engine::Vec2;

namespace {

// Claims or not as told, and writes what it hears into a shared log.
class Handler : public engine::TouchDelegate {
public:
    // The log is borrowed, not owned, and has to outlive the handler. Several handlers are given
    // the same one so that their calls interleave in it.
    Handler(std::string name, bool claims, std::vector<std::string>* log)
        : m_name(std::move(name)), m_claims(claims), m_log(log) {}
    bool touchBegan(Touch* touch) override {
        m_log->push_back(m_name + ".began");
        m_lastLocation = touch->getLocation();
        // The hook runs after the call is logged and before the claim is returned, so a test can
        // alter the dispatcher in the middle of a delivery.
        if (onBegan) {
            onBegan();
        }
        return m_claims;
    }
    void touchMoved(Touch* touch) override {
        m_log->push_back(m_name + ".moved");
        m_lastLocation = touch->getLocation();
    }
    void touchEnded(Touch*) override { m_log->push_back(m_name + ".ended"); }
    void touchCancelled(Touch*) override { m_log->push_back(m_name + ".cancelled"); }

    std::function<void()> onBegan;
    Vec2 m_lastLocation;

private:
    std::string m_name;
    bool m_claims;
    std::vector<std::string>* m_log;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        // This frame matches the design area in size, so unless a test changes it, window and
        // design units have the same scale.
        Director::getInstance()->setFrameSize(engine::Size(768, 1024));
    }
    void TearDown() override { Director::getInstance()->reset(); }
    TouchDispatcher& dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
    // One full touch with a single move. The began call decides who claims it; the other two show
    // who kept listening.
    void tap() {
        dispatcher().touchBegan(Vec2(10, 10));
        dispatcher().touchMoved(Vec2(20, 20));
        dispatcher().touchEnded(Vec2(20, 20));
    }

    std::vector<std::string> log;
};

TEST_F(TouchDispatcherTest, LowerPriorityIsAskedFirstAndASwallowingClaimStopsTheRest) {
    Handler menu("menu", false, &log);
    Handler layer("layer", true, &log);
    Handler behind("behind", true, &log);
    dispatcher().addTargetedDelegate(&behind, 10, true);
    // The layer both claims and swallows, so "behind" isn't even asked. The menu ahead of it
    // swallows too, but without a claim that stops nothing.
    dispatcher().addTargetedDelegate(&layer, 0, true);
    dispatcher().addTargetedDelegate(&menu, TouchDispatcher::kMenuHandlerPriority, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"menu.began", "layer.began", "layer.moved", "layer.ended"}));
}

TEST_F(TouchDispatcherTest, AmongEqualPrioritiesTheLatestAddedIsAskedFirst) {
    Handler first("first", true, &log);
    Handler second("second", true, &log);
    dispatcher().addTargetedDelegate(&first, 0, true);
    dispatcher().addTargetedDelegate(&second, 0, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"second.began", "second.moved", "second.ended"}));
}

TEST_F(TouchDispatcherTest, NonSwallowingClaimersShareTheTouchAndOnlyClaimersSeeItsMoves) {
    Handler watcher("watcher", true, &log);
    Handler passer("passer", false, &log);
    Handler owner("owner", true, &log);
    // These are added in ascending priority, the reverse of what the latest-first rule for equals
    // would produce, so the logged order can only come from the priorities. The watcher claims
    // without swallowing and the passer swallows without claiming; either way the touch travels on
    // to the owner.
    dispatcher().addTargetedDelegate(&watcher, -1, false);
    dispatcher().addTargetedDelegate(&passer, 0, true);
    dispatcher().addTargetedDelegate(&owner, 1, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"watcher.began", "passer.began", "owner.began", "watcher.moved",
                                             "owner.moved", "watcher.ended", "owner.ended"}));
}

TEST_F(TouchDispatcherTest, MovesAndEndsWithoutABeganAreIgnored) {
    Handler layer("layer", true, &log);
    dispatcher().addTargetedDelegate(&layer, 0, true);
    // With no touch begun, there is no claimer to deliver these two to, and they leave no trace in
    // the log.
    dispatcher().touchMoved(Vec2(1, 1));
    dispatcher().touchEnded(Vec2(1, 1));
    // A press while one is held: the host lost a release, the old touch is cancelled first.
    dispatcher().touchBegan(Vec2(1, 1));
    dispatcher().touchBegan(Vec2(2, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"layer.began", "layer.cancelled", "layer.began"}));
}

TEST_F(TouchDispatcherTest, ChangesDuringDeliveryTakeEffectAfterIt) {
    Handler late("late", true, &log);
    Handler victim("victim", true, &log);
    Handler remover("remover", false, &log);
    // Both changes are made while the dispatcher is walking its list. The victim comes after the
    // remover and must not be asked any more, even in this same delivery. The newcomer at -10
    // would go first, but has to wait for the next touch.
    remover.onBegan = [&] {
        dispatcher().removeDelegate(&victim);
        dispatcher().addTargetedDelegate(&late, -10, true);
    };
    dispatcher().addTargetedDelegate(&remover, 0, true);
    dispatcher().addTargetedDelegate(&victim, 1, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"remover.began"}));
    log.clear();
    remover.onBegan = nullptr;
    tap();
    // Now "late" is asked first and swallows the touch, so the remover stays silent. Two delegates
    // are left: "late" and the remover.
    EXPECT_EQ(log, (std::vector<std::string>{"late.began", "late.moved", "late.ended"}));
    EXPECT_EQ(dispatcher().getDelegateCount(), 2u);
}

TEST_F(TouchDispatcherTest, ADelegateRemovedMidTouchHearsNothingMore) {
    Handler layer("layer", true, &log);
    dispatcher().addTargetedDelegate(&layer, 0, true);
    dispatcher().touchBegan(Vec2(1, 1));
    // The layer holds the touch at this point. Removing it ends its part without a final ended or
    // cancelled call, so a delegate that keeps state for a touch must tidy up by itself.
    dispatcher().removeDelegate(&layer);
    dispatcher().touchMoved(Vec2(2, 2));
    dispatcher().touchEnded(Vec2(2, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"layer.began"}));
}

TEST_F(TouchDispatcherTest, LocationsArriveInDesignSpace) {
    // 720 x 1280 shows the design area at 1.25, starting 96 points in.
    Director::getInstance()->setFrameSize(engine::Size(720, 1280));
    Handler layer("layer", true, &log);
    dispatcher().addTargetedDelegate(&layer, 0, true);
    // The bottom left corner of the window: y is flipped, so 1280 becomes 0, while x starts at the
    // 96 points cut off on the left.
    dispatcher().touchBegan(Vec2(0, 1280));
    EXPECT_NEAR(layer.m_lastLocation.x, 96.0f, 1e-3f);
    EXPECT_NEAR(layer.m_lastLocation.y, 0.0f, 1e-3f);
    // The centre of the window: 360 / 1.25 + 96 = 384 across and (1280 - 640) / 1.25 = 512 up.
    dispatcher().touchMoved(Vec2(360, 640));
    EXPECT_NEAR(layer.m_lastLocation.x, 384.0f, 1e-3f);
    EXPECT_NEAR(layer.m_lastLocation.y, 512.0f, 1e-3f);
}

TEST_F(TouchDispatcherTest, TouchesAreDroppedWhileDispatchIsOff) {
    Handler layer("layer", true, &log);
    dispatcher().addTargetedDelegate(&layer, 0, true);
    dispatcher().setDispatchEvents(false);
    tap();
    EXPECT_TRUE(log.empty());
}

// A layer is a touch handler only while it is on stage and enabled.
class ClaimingLayer : public engine::Layer {
public:
    static RefPtr<ClaimingLayer> create() {
        RefPtr<ClaimingLayer> layer(new ClaimingLayer());
        // A layer whose init fails is dropped here, and the caller gets null.
        return layer->init() ? layer : nullptr;
    }
    bool touchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

TEST_F(TouchDispatcherTest, LayersRegisterWhileOnStageAndEnabled) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    RefPtr<ClaimingLayer> front = ClaimingLayer::create();
    RefPtr<ClaimingLayer> back = ClaimingLayer::create();
    // Off stage these setters only record the wish; registration follows when the layer is added
    // to the running scene, which the two counts below show.
    front->setTouchEnabled(true);
    // At -1 the front layer is asked first and takes the tap, so the back layer counts nothing.
    // Raising it to 1 further down, while it is registered, must reorder the list at once and let
    // the back layer have the next tap.
    front->setTouchPriority(-1);
    back->setTouchEnabled(true);
    EXPECT_EQ(dispatcher().getDelegateCount(), 0u) << "not on stage yet";
    scene->addChild(back);
    scene->addChild(front);
    EXPECT_EQ(dispatcher().getDelegateCount(), 2u);
    tap();
    EXPECT_EQ(front->began, 1);
    EXPECT_EQ(back->began, 0);

    front->setTouchPriority(1);
    tap();
    EXPECT_EQ(back->began, 1);
    // Passing false skips the cleanup, so the layer keeps its touch setting and registers again
    // when it is added back.
    front->removeFromParent(false);
    back->setTouchEnabled(false);
    EXPECT_EQ(dispatcher().getDelegateCount(), 0u);
    scene->addChild(front);
    EXPECT_EQ(dispatcher().getDelegateCount(), 1u) << "re-added without cleanup, it listens again";
}

} // namespace

/*
 * Checks that a multiplexer owning several layers shows one at a time as its child while the
 * others wait off the tree. The fixture adds three layers; the tests switch by index and read the
 * child list and the current and previous indices. Hidden layers are still owned by the
 * multiplexer, so their actions, reference counts and cleanup are looked at through getLayer().
 */
#include "kestrova/KVLayerMultiplex.h"

#include "engine/actions/DelayTime.h"

#include <gtest/gtest.h>

namespace {

using engine::Layer;
using engine::RefPtr;

constexpr int kLayerCount = 3;
// No test advances time, so an action this long disappears only if something stops it.
constexpr float kLongWait = 100.0f;

// A multiplexer holding three layers with their own z-orders and tags, nothing shown yet.
class KVLayerMultiplexTest : public ::testing::Test {
protected:
    void SetUp() override {
        multiplex = Kestrova::KVLayerMultiplex::create();
        ASSERT_TRUE(multiplex);
        for (int i = 0; i < kLayerCount; ++i) {
            RefPtr<Layer> layer = Layer::create();
            // Distinct tags and z-orders identify the layer shown: index 2 has tag 12 and z-order
            // 2.
            layer->setTag(10 + i);
            layer->setZOrder(i);
            multiplex->addLayer(layer);
        }
    }

    // Null for no child and also for more than one, so a switch that left the old layer attached
    // would fail the comparison as well.
    Layer* shown() const {
        return multiplex->getChildrenCount() == 1 ? static_cast<Layer*>(multiplex->getChildren()[0].get())
                                                  : nullptr;
    }

    RefPtr<Kestrova::KVLayerMultiplex> multiplex;
};

TEST_F(KVLayerMultiplexTest, AddingShowsNothingAndTheFirstSwitchShowsLayerZero) {
    EXPECT_EQ(multiplex->getChildrenCount(), 0u);
    multiplex->switchTo(0);
    EXPECT_EQ(shown(), multiplex->getLayer(0));
    EXPECT_EQ(multiplex->currentLayer(), 0u);
    // After the first switch the previous index is 0 too, so it does not tell that nothing was
    // shown before.
    EXPECT_EQ(multiplex->previousLayer(), 0u);
}

TEST_F(KVLayerMultiplexTest, SwitchingShowsOneLayerWithItsOwnZOrderAndTag) {
    multiplex->switchTo(0);
    multiplex->switchTo(2);
    ASSERT_EQ(shown(), multiplex->getLayer(2));
    EXPECT_EQ(shown()->getTag(), 12);
    EXPECT_EQ(shown()->getZOrder(), 2);
    EXPECT_EQ(multiplex->getChildByTag(10), nullptr);

    multiplex->switchTo(0);
    EXPECT_EQ(shown(), multiplex->getLayer(0));
    EXPECT_EQ(multiplex->currentLayer(), 0u);
    EXPECT_EQ(multiplex->previousLayer(), 2u);
}

TEST_F(KVLayerMultiplexTest, AHiddenLayerKeepsItsRunningActions) {
    multiplex->switchTo(2);
    multiplex->getLayer(2)->runAction(engine::DelayTime::create(kLongWait));
    ASSERT_EQ(multiplex->getLayer(2)->getNumberOfRunningActions(), 1u);
    multiplex->switchTo(0);
    EXPECT_EQ(multiplex->getLayer(2)->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(multiplex->getLayer(2)->getParent(), nullptr);
}

TEST_F(KVLayerMultiplexTest, SwitchingPastTheEndChangesNothing) {
    multiplex->switchTo(1);
    multiplex->switchTo(2);
    // kLayerCount is one past the last index. The switch is ignored as a whole: neither index
    // moves, and the previous one stays 1.
    multiplex->switchTo(kLayerCount);
    EXPECT_EQ(shown(), multiplex->getLayer(2));
    EXPECT_EQ(multiplex->currentLayer(), 2u);
    EXPECT_EQ(multiplex->previousLayer(), 1u);
    EXPECT_EQ(multiplex->getLayer(kLayerCount), nullptr);
}

TEST_F(KVLayerMultiplexTest, SwitchingToTheShownLayerShowsItAgain) {
    multiplex->switchTo(1);
    multiplex->switchTo(2);
    // Not a no-op: the previous index changes from 1 to 2.
    multiplex->switchTo(2);
    EXPECT_EQ(shown(), multiplex->getLayer(2));
    EXPECT_EQ(multiplex->currentLayer(), 2u);
    EXPECT_EQ(multiplex->previousLayer(), 2u);
}

TEST_F(KVLayerMultiplexTest, TheLayersLiveAsLongAsTheMultiplexer) {
    RefPtr<Layer> watched = Layer::create();
    // The count is compared relative to its start, since `watched` holds a reference itself; that
    // reference also keeps the layer readable after the multiplexer is gone.
    const int before = watched->getReferenceCount();
    multiplex->addLayer(watched);
    EXPECT_EQ(watched->getReferenceCount(), before + 1);
    multiplex.reset();
    EXPECT_EQ(watched->getReferenceCount(), before);
}

// The engine keeps whatever runs an action alive; a hidden layer is off the tree, so the multiplexer's
// cleanup must reach it or the layer outlives its scene.
TEST_F(KVLayerMultiplexTest, CleanupStopsTheHiddenLayersToo) {
    multiplex->switchTo(0);
    for (int i = 0; i < kLayerCount; ++i) {
        multiplex->getLayer(i)->runAction(engine::DelayTime::create(kLongWait));
    }
    // Leaves two kinds of hidden layer for the cleanup: layer 0, which was shown earlier, and
    // layer 2, which never was.
    multiplex->switchTo(1);
    multiplex->cleanup();
    for (int i = 0; i < kLayerCount; ++i) {
        EXPECT_EQ(multiplex->getLayer(i)->getNumberOfRunningActions(), 0u) << "layer " << i;
    }
}

} // namespace

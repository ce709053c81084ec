/*
 * Checks that a key is held by a set of distinct holders, told apart by address, and that a
 * release reports the key as freed only when it removes the last of them.
 */
#include "engine/base/ResourceHolds.h"

#include <gtest/gtest.h>

using engine::ResourceHolds;

namespace {

TEST(ResourceHolds, AKeyIsFreedWhenItsLastHolderLetsGo) {
    ResourceHolds holds;
    int a = 0;
    int b = 0;
    EXPECT_TRUE(holds.hold("sheet", &a)) << "the first hold";
    EXPECT_FALSE(holds.hold("sheet", &b));
    EXPECT_FALSE(holds.hold("sheet", &a)) << "holding twice is one hold";
    EXPECT_EQ(holds.getHolderCount("sheet"), 2u);

    EXPECT_FALSE(holds.release("sheet", &a));
    EXPECT_FALSE(holds.release("sheet", &a)) << "a second release by the same holder is nothing";
    EXPECT_TRUE(holds.isHeldBy("sheet", &b));
    EXPECT_FALSE(holds.release("other", &b)) << "what was never held is not freed";
    EXPECT_TRUE(holds.release("sheet", &b));
    EXPECT_FALSE(holds.isHeld("sheet"));
}

TEST(ResourceHolds, ReleasingAllOfAHolderFreesOnlyWhatNobodyElseHolds) {
    ResourceHolds holds;
    int screen = 0;
    int other = 0;
    holds.hold("a", &screen);
    holds.hold("b", &screen);
    holds.hold("b", &other);
    holds.hold("c", &other);
    // b stays because other still holds it, so only a is reported, though screen's hold on b is
    // gone as well.
    EXPECT_EQ(holds.releaseAll(&screen), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(holds.releaseAll(&screen).empty());
    EXPECT_FALSE(holds.isHeldBy("b", &screen));

    // This removes the key along with its remaining holder, so the releaseAll below no longer
    // reports it.
    holds.forget("b");
    EXPECT_EQ(holds.releaseAll(&other), (std::vector<std::string>{"c"})) << "b was dropped outright";
}

} // namespace

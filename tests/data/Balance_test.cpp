/*
 * Checks that balance arithmetic clamps to the range from zero to kCeiling, first on the pure
 * add() and then on coins and supernovas kept in an in-memory settings store.
 */
#include "data/Balance.h"

#include "data/SettingsKeys.h"
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Balance, AddHoldsTheTotalBetweenZeroAndTheCeiling) {
    struct Case {
        std::int64_t total;
        std::int64_t amount;
        int expected;
    } cases[] = {
        {100, 50, 150},
        {100, -30, 70},
        {100, -300, 0},
        // A stored 2147483000 plus a coin pack once wrapped to -2147482796.
        {2147483000, 200, Balance::kCeiling},
        {Balance::kCeiling - 10, 50, Balance::kCeiling},
        {INT_MIN, 5, 5},
        {INT_MAX, INT_MAX, Balance::kCeiling},
        {0, INT64_MIN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Balance::add(c.total, c.amount), c.expected) << c.total << " + " << c.amount;
    }
}

TEST(Balance, AGainThatWouldPassTheCeilingIsCreditedUpToIt) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->openInMemory();
    store->setIntegerForKey(SettingsKeys::kCoins, 2147483000);
    // Reading clamps too, before anything has been added.
    EXPECT_EQ(Balance::coins(), Balance::kCeiling);
    EXPECT_EQ(Balance::addCoins(200), Balance::kCeiling);
    EXPECT_EQ(store->getIntegerForKey(SettingsKeys::kCoins), Balance::kCeiling);
    store->setIntegerForKey(SettingsKeys::kSupernovas, -40);
    // The stored -40 counts as 0, so this gives 5; then 5 - 9 = -4 is held at 0.
    EXPECT_EQ(Balance::addSupernovas(5), 5);
    EXPECT_EQ(Balance::addSupernovas(-9), 0);
    store->openInMemory();
}

} // namespace

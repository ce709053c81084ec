/*
 * Checks how Economy reads its pack tables from economy.plist, how it counts the shot packs the
 * player could buy, and how it refuses a table with something wrong in it. The helpers build the
 * property list as text, the fixture writes it into the throw-away asset tree, and Economy finds
 * it through the search paths. Coins and unlock flags reach the count through the shared settings
 * store instead, so a test can load one table and then vary only the store. Refusals are judged by
 * the text of the error.
 */
#include "data/Economy.h"

#include "ContentFixture.h"
#include "data/SettingsKeys.h"

#include <gtest/gtest.h>

namespace {

// The price goes in as text, exactly as given, so a case can put "nan" or "abc" where a number
// belongs. The quantity is an int, so it is always written as a well-formed integer, even when
// negative.
std::string pack(const std::string& price, int quantity) {
    return "<dict><key>price</key><string>" + price + "</string><key>quantity</key><integer>" +
           std::to_string(quantity) + "</integer></dict>";
}

// Shot type t's packs cost 100 t, 200 t, 300 t and (unlimited) 1000 t coins; type 0's cost nothing.
std::string typePacks(int t) {
    // Packs are told apart by their place in the array. For t = 3 the prices are 300, 600, 900 and
    // 3000; the last pack carries quantity 0 because it is the unlimited one.
    return "<array>" + pack(std::to_string(100 * t), 10) + pack(std::to_string(200 * t), 25) +
           pack(std::to_string(300 * t), 60) + pack(std::to_string(1000 * t), 0) + "</array>";
}

// Type t sits at index t. The default count gives a full table; a smaller one cuts it short, as
// shotTypes(5) does for the refusal test.
std::string shotTypes(int count = Economy::kShotTypeCount) {
    std::string body = "<key>tiritos</key><array>";
    for (int t = 0; t < count; ++t) {
        body += typePacks(t);
    }
    return body + "</array>";
}

// Valid on its own, like kCoins below, so a case can break one table and keep the others sound.
const std::string kSupernovas =
    "<key>supernovas</key><array>" + pack("150", 3) + pack("400", 10) + "</array>";
// Three packs, because a table of two is refused further down.
const std::string kCoins =
    "<key>coins</key><array>" + pack("0.99", 600) + pack("1.99", 1500) + pack("3.99", 4000) + "</array>";

class EconomyTest : public ContentFixture {
protected:
    // The fatal assertion returns from this helper only, not from the test that called it, so when
    // a load fails the first message is the one to read.
    void load(const std::string& body) {
        writePlist("Common/economy.plist", body);
        ContentResult result = economy.load();
        ASSERT_TRUE(result.ok()) << result.error();
    }

    void setCoins(int coins) {
        engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kCoins, coins);
    }

    // Built before SetUp() points the asset root at the temporary tree, so reading the file has to
    // wait for load().
    Economy economy;
};

TEST_F(EconomyTest, PricesAndQuantitiesReadAsNumbers) {
    load("<dict>" + kSupernovas + kCoins + shotTypes() + "</dict>");
    EXPECT_EQ(economy.countSupernovas(), 2);
    EXPECT_EQ(economy.getSupernovasPrice(1), 400.0f);
    EXPECT_EQ(economy.getSupernovasQuantity(1), 10);
    EXPECT_EQ(economy.countCoins(), 3);
    // 0.99 has no exact float, so this compares within rounding; the whole-number prices can be
    // compared exactly.
    EXPECT_FLOAT_EQ(economy.getCoinsPrice(0), 0.99f);
    EXPECT_EQ(economy.getCoinsQuantity(2), 4000);
    // Third pack of type 3: 3 times 300.
    EXPECT_EQ(economy.getTiritoPrice(3, 2), 900.0f);
    EXPECT_EQ(economy.getTiritoQuantity(3, 1), 25);
    EXPECT_EQ(economy.getTiritoPrice(6, 0), 0.0f) << "outside the table reads zero";
}

TEST_F(EconomyTest, PurchasableShotPacks) {
    load("<dict>" + kSupernovas + kCoins + shotTypes() + "</dict>");
    engine::UserDefault* store = engine::UserDefault::getInstance();
    struct Case {
        int coins;
        std::vector<int> unlimitedTypes;
        int expected;
    };
    // A price equal to the purse is affordable: 300 coins buy type 1 at 100, 200 and 300, type 2
    // at 200 and type 3 at 300, five packs. At 5000 coins types 1 to 5 offer twenty packs, but
    // type 5's unlimited one is left out although the purse matches its price, hence 19. Unlocking
    // types 2 and 4 removes four packs each, leaving 11.
    const Case cases[] = {
        // Type 0 costs nothing but is never counted.
        {0, {}, 0},
        {99, {}, 0},
        // Type 1's first pack.
        {100, {}, 1},
        // Three packs of type 1, the first of types 2 and 3.
        {300, {}, 5},
        // Type 1 is unlimited: it has nothing left to sell.
        {300, {1}, 2},
        // Everything but the alien's unlimited pack (5000 coins).
        {5000, {}, 19},
        {5000, {2, 4}, 11},
        // Type 0 marked unlimited changes nothing: it is never counted anyway.
        {5000, {0}, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins");
        setCoins(c.coins);
        // The store outlives each case, so flags set by the one before must be cleared or its
        // types would stay out of the count.
        for (int t = 0; t < Economy::kShotTypeCount; ++t) {
            store->setBoolForKey(SettingsKeys::tiritoDesbloqueado(t), false);
        }
        for (int t : c.unlimitedTypes) {
            store->setBoolForKey(SettingsKeys::tiritoDesbloqueado(t), true);
        }
        EXPECT_EQ(economy.getQuantityPurchasableProducts(), c.expected);
    }
}

// Type 0's packs are free as well, yet the answer is 1: only type 1's first pack counts. A price
// of zero is therefore no reason to skip a pack; being type 0 is.
TEST_F(EconomyTest, AFreePackCountsWithNoCoins) {
    std::string freeFirstPack = "<key>tiritos</key><array>" + typePacks(0) + "<array>" + pack("0", 5) +
                                pack("50", 10) + pack("80", 20) + pack("900", 0) + "</array>";
    for (int t = 2; t < Economy::kShotTypeCount; ++t) {
        freeFirstPack += typePacks(t);
    }
    freeFirstPack += "</array>";
    load("<dict>" + kSupernovas + kCoins + freeFirstPack + "</dict>");
    setCoins(0);
    EXPECT_EQ(economy.getQuantityPurchasableProducts(), 1);
}

TEST_F(EconomyTest, BadTablesStopWithTheFileAndTheKey) {
    struct Case {
        const char* name;
        std::string body;
        std::string mention;
    };
    const Case cases[] = {
        {"no supernovas", "<dict>" + kCoins + shotTypes() + "</dict>", "\"supernovas\""},
        {"a pack without price",
         "<dict><key>supernovas</key><array><dict><key>quantity</key><integer>3</integer></dict></array>" +
             kCoins + shotTypes() + "</dict>",
         "supernovas[0]: missing key \"price\""},
        {"two coin packs",
         "<dict>" + kSupernovas + "<key>coins</key><array>" + pack("1", 1) + pack("2", 2) + "</array>" +
             shotTypes() + "</dict>",
         "\"coins\""},
        {"five shot types", "<dict>" + kSupernovas + kCoins + shotTypes(5) + "</dict>", "\"tiritos\""},
        {"three packs for a type",
         "<dict>" + kSupernovas + kCoins + "<key>tiritos</key><array><array>" + pack("1", 1) + pack("1", 1) +
             pack("1", 1) + "</array></array></dict>",
         "\"tiritos\""},
        {"truncated", "<dict>" + kSupernovas, "economy.plist"},
        // A price in words read as a free pack; one not finite compared as never affordable.
        {"a price that is no number",
         "<dict><key>supernovas</key><array>" + pack("abc", 3) + "</array>" + kCoins + shotTypes() +
             "</dict>",
         "economy.plist: supernovas[0]: \"price\" is 'abc', not a number from 0 to"},
        {"a price that is not finite",
         "<dict>" + kSupernovas + "<key>coins</key><array>" + pack("nan", 600) + pack("1", 1) + pack("2", 2) +
             "</array>" + shotTypes() + "</dict>",
         "economy.plist: coins[0]: \"price\" is 'nan'"},
        {"a negative quantity",
         "<dict><key>supernovas</key><array>" + pack("10", -3) + "</array>" + kCoins + shotTypes() +
             "</dict>",
         "supernovas[0]: \"quantity\" is '-3'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, and the new Economy below starts with nothing
        // loaded.
        writePlist("Common/economy.plist", c.body);
        Economy fresh;
        ContentResult result = fresh.load();
        ASSERT_FALSE(result.ok());
        // Checked apart from the mention, since several mentions hold only the key.
        EXPECT_NE(result.error().find("economy.plist"), std::string::npos) << result.error();
        EXPECT_NE(result.error().find(c.mention), std::string::npos) << result.error();
        EXPECT_EQ(fresh.countSupernovas(), 0);
    }
}

} // namespace

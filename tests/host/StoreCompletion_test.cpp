/*
 * Turns the host's purchase completion into the index of a coin pack. The product identifier is
 * read from a nested dictionary and names a pack only if it is the application id, a dot and a
 * known tier. The fixture sets that id before each test, because the expected products are built
 * on it.
 */
#include "host/StoreCompletion.h"

#include "host/HostSettings.h"

#include <gtest/gtest.h>

namespace {

using engine::Value;
using engine::ValueMap;
using host::HostSettings;
using host::StoreCompletion;

class StoreCompletionTest : public ::testing::Test {
protected:
    void SetUp() override { HostSettings::setApplicationId("com.example.game"); }
    void TearDown() override { HostSettings::setApplicationId(""); }

    // Wraps the product in the two dictionary levels of a completion. It takes a Value, not a
    // string, so that tests can put a number or a dictionary in its place.
    static ValueMap purchaseOf(Value product) {
        return ValueMap{{"sample_dictionary", Value(ValueMap{{"productIdentifier", std::move(product)}})}};
    }
};

TEST_F(StoreCompletionTest, NamesTheCoinPackOfThisApplication) {
    // The index is not the tier less one: tier 4 is pack 2, and there is no tier 3.
    const std::pair<const char*, int> packs[] = {
        {"com.example.game.coinstier1", 0},
        {"com.example.game.coinstier2", 1},
        {"com.example.game.coinstier4", 2},
    };
    for (const auto& [product, pack] : packs) {
        auto payload = purchaseOf(Value(product));
        EXPECT_EQ(StoreCompletion::coinPack(&payload), pack) << product;
        EXPECT_EQ(StoreCompletion::coinPackProduct(pack), product);
    }
}

TEST_F(StoreCompletionTest, IgnoresMalformedAndForeignCompletions) {
    struct Case {
        const char* what;
        ValueMap payload;
    };
    // The cases go wrong at successive depths: the outer dictionary, the purchase, the type of the
    // product, then its text. In the text the prefix must match up to the dot, so
    // "com.example.gamecoinstier1" is refused.
    const Case cases[] = {
        {"empty dictionary", {}},
        {"purchase not a dictionary", {{"sample_dictionary", Value("com.example.game.coinstier1")}}},
        {"purchase without a product", {{"sample_dictionary", Value(ValueMap{{"other", Value("x")}})}}},
        {"product not a string", purchaseOf(Value(1))},
        {"product a dictionary", purchaseOf(Value(ValueMap{}))},
        {"unknown tier", purchaseOf(Value("com.example.game.coinstier3"))},
        {"another application's pack", purchaseOf(Value("com.other.game.coinstier1"))},
        {"the tier alone", purchaseOf(Value("coinstier1"))},
        {"the tier as a suffix of another name", purchaseOf(Value("com.example.gamecoinstier1"))},
        {"empty product", purchaseOf(Value(""))},
    };
    EXPECT_FALSE(StoreCompletion::coinPack(nullptr));
    for (const auto& c : cases) {
        EXPECT_FALSE(StoreCompletion::coinPack(&c.payload)) << c.what;
    }
}

TEST_F(StoreCompletionTest, ProductIdentifierIsReadWhateverItNames) {
    // Unlike coinPack, productIdentifier does not compare the text with the application id or the
    // tiers; it only requires a string.
    auto payload = purchaseOf(Value("anything at all"));
    EXPECT_EQ(StoreCompletion::productIdentifier(&payload), "anything at all");
    auto wrongType = purchaseOf(Value(3.5));
    EXPECT_FALSE(StoreCompletion::productIdentifier(&wrongType));
    // Packs run from 0 to 2, so 3 is the first index past the end.
    EXPECT_EQ(StoreCompletion::coinPackProduct(3), "");
}

} // namespace

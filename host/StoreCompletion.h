// Reads the store's "completeTransactionIAP" callback: which coin pack of the economy table was paid for.
#pragma once

#include "engine/base/Value.h"

#include <optional>
#include <string>

namespace host {

class StoreCompletion {
public:
    static constexpr const char* kPurchaseKey = "sample_dictionary";
    static constexpr const char* kProductKey = "productIdentifier";
    // Product names after "<application id>.", for coin packs 0, 1 and 2.
    static constexpr const char* kCoinPackProducts[] = {"coinstier1", "coinstier2", "coinstier4"};

    // The product identifier the payload names, if it has one of the right shape.
    static std::optional<std::string> productIdentifier(const engine::ValueMap* payload);
    // The coin pack (0-2) the payload pays for. Nothing for no payload, a payload of the wrong shape or
    // types, or a product that is not one of this application's coin packs.
    static std::optional<int> coinPack(const engine::ValueMap* payload);
    // The identifier the store uses for coin pack `pack` (0-2) of this application.
    static std::string coinPackProduct(int pack);
};

} // namespace host

/*
 * Maps a store callback's untyped payload to a coin pack index. coinPack takes the identifier from
 * productIdentifier and compares it with the names coinPackProduct builds, so recognising a
 * product and naming one share the same table and application identifier.
 */
#include "host/StoreCompletion.h"

#include "host/HostSettings.h"

#include <iterator>

namespace host {

std::optional<std::string> StoreCompletion::productIdentifier(const engine::ValueMap* payload) {
    if (!payload) {
        return std::nullopt;
    }
    // The type is checked before the value is read as a dictionary, and again below before it is
    // read as a string.
    auto purchase = payload->find(kPurchaseKey);
    if (purchase == payload->end() || purchase->second.getType() != engine::Value::Type::Dictionary) {
        return std::nullopt;
    }
    const auto& details = purchase->second.asValueMap();
    auto product = details.find(kProductKey);
    if (product == details.end() || product->second.getType() != engine::Value::Type::String) {
        return std::nullopt;
    }
    return product->second.asString();
}

std::optional<int> StoreCompletion::coinPack(const engine::ValueMap* payload) {
    auto product = productIdentifier(payload);
    if (!product) {
        return std::nullopt;
    }
    // The result is the position in the table, not the number in the name: with the default
    // application identifier, "com.kestrova.orvanta.coinstier4" gives 2. The match is exact, so a
    // bare "coinstier4" gives nothing.
    for (int pack = 0; pack < static_cast<int>(std::size(kCoinPackProducts)); ++pack) {
        if (*product == coinPackProduct(pack)) {
            return pack;
        }
    }
    return std::nullopt;
}

std::string StoreCompletion::coinPackProduct(int pack) {
    // An index outside the table gives an empty string instead of reading past the array.
    if (pack < 0 || pack >= static_cast<int>(std::size(kCoinPackProducts))) {
        return {};
    }
    return HostSettings::applicationId() + "." + kCoinPackProducts[pack];
}

} // namespace host

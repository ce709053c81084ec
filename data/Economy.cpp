/*
 * Reads the price lists for supernovas, coins and shot types from a plist into one shared object,
 * then answers lookups by index. Loading fills local lists and moves them into the members only
 * when the whole file has passed, so a failed load leaves the earlier contents in place. The
 * shared object is loaded at most once and its error is remembered beside it. Lookups outside the
 * lists give zero, and the count of affordable packs compares the shot prices with the coins in
 * the settings store.
 */
#include "data/Economy.h"

#include "data/Balance.h"
#include "data/LevelParser.h"
#include "data/SettingsKeys.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/UserDefault.h"

#include <cstdio>
#include <memory>

namespace {

using Type = engine::Value::Type;

// Returns a reference to the owning pointer, so loadShared() can fill it in place. The object is
// created on first use and lives until the program exits.
std::unique_ptr<Economy>& sharedInstance() {
    static std::unique_ptr<Economy> instance;
    return instance;
}

// Keeps the message of the one load attempt, so later calls to loadShared() report the same
// failure without reading the file again. Empty means that no failure was recorded.
std::string& sharedLoadError() {
    static std::string error;
    return error;
}

// Reads one pack; returns "" or what is missing, relative to `where`.
std::string readPack(const engine::Value& value, const std::string& where, Economy::Pack& out) {
    if (value.getType() != Type::Dictionary) {
        return where + ": not a dictionary with \"price\" and \"quantity\"";
    }
    for (const char* key : {"price", "quantity"}) {
        // Tested before readNumber, so a value that is not a scalar gets the "missing key"
        // message.
        if (!LevelParser::isScalar(value[key])) {
            return where + ": missing key \"" + key + "\"";
        }
    }
    double price = 0.0;
    double quantity = 0.0;
    // Both calls run before the loop body starts, in the order written, so a fault in the price is
    // reported ahead of one in the quantity.
    for (std::string error : {LevelParser::readNumber(value, "price", 0.0, Economy::kMaxPrice, price),
                              LevelParser::readNumber(value, "quantity", 0.0,
                                                      static_cast<double>(Balance::kCeiling), quantity)}) {
        if (!error.empty()) {
            return where + error;
        }
    }
    out.price = static_cast<float>(price);
    // The cast drops any fraction, so 2.9 becomes 2. The upper limit given to readNumber,
    // 999,999,999, fits an int.
    out.quantity = static_cast<int>(quantity);
    return std::string();
}

// Appends to `out` and stops at the first bad entry, leaving the earlier ones there, so callers
// pass a scratch list. An entry's fault is located by its index, as in `coins[2]: missing key
// "price"` after the file name. An empty list is accepted.
std::string readPacks(const engine::Value& root, const std::string& file, const char* key,
                      std::vector<Economy::Pack>& out) {
    const engine::Value& list = root[key];
    if (list.getType() != Type::Array) {
        return file + ": missing key \"" + key + "\" (a list of packs)";
    }
    const engine::ValueVector& entries = list.asValueVector();
    for (size_t i = 0; i < entries.size(); ++i) {
        Economy::Pack pack;
        std::string error = readPack(entries[i], file + ": " + key + "[" + std::to_string(i) + "]", pack);
        if (!error.empty()) {
            return error;
        }
        out.push_back(pack);
    }
    return std::string();
}

} // namespace

ContentResult Economy::loadShared() {
    std::unique_ptr<Economy>& instance = sharedInstance();
    if (!instance) {
        // The instance is stored before it is loaded, so a failed load is not tried again and
        // leaves an empty economy whose lookups give zero.
        instance = std::make_unique<Economy>();
        ContentResult result = instance->load();
        if (!result) {
            sharedLoadError() = result.error();
        }
    }
    return sharedLoadError().empty() ? ContentResult::success() : ContentResult::failure(sharedLoadError());
}

// Does not return null, even after a failed load. The error is printed only when this call
// triggers the load; if loadShared() ran earlier, its caller already received the result.
Economy* Economy::sharedEconomy() {
    if (!sharedInstance()) {
        ContentResult result = loadShared();
        if (!result) {
            std::fprintf(stderr, "orvanta: %s\n", result.error().c_str());
        }
    }
    return sharedInstance().get();
}

ContentResult Economy::load(const std::string& file) {
    engine::PlistResult read = engine::PlistReader::readFile(file);
    if (!read.ok()) {
        return ContentResult::failure(read.error);
    }
    if (read.value.getType() != Type::Dictionary) {
        return ContentResult::failure(file + ": the root is not a dictionary");
    }

    std::vector<Pack> readSupernovas;
    std::vector<Pack> readCoins;
    for (std::string error : {readPacks(read.value, file, "supernovas", readSupernovas),
                              readPacks(read.value, file, "coins", readCoins)}) {
        if (!error.empty()) {
            return ContentResult::failure(error);
        }
    }
    // A minimum only: extra coin packs are kept, while the shot types and their packs below must
    // match their counts exactly.
    if (readCoins.size() < static_cast<size_t>(kStoreCoinPacks)) {
        return ContentResult::failure(file + ": \"coins\" needs " + std::to_string(kStoreCoinPacks) +
                                      " packs, one per store product");
    }

    const engine::Value& types = read.value["tiritos"];
    if (types.getType() != Type::Array) {
        return ContentResult::failure(file + ": missing key \"tiritos\" (a list per shot type)");
    }
    if (types.asValueVector().size() != static_cast<size_t>(kShotTypeCount)) {
        return ContentResult::failure(file + ": \"tiritos\" needs " + std::to_string(kShotTypeCount) +
                                      " shot types");
    }
    std::vector<std::vector<Pack>> readTiritos;
    // Position in the file is identity: the outer index is the shot type and the inner one the
    // pack, so reordering entries changes which product a price belongs to.
    for (size_t t = 0; t < types.asValueVector().size(); ++t) {
        const engine::Value& packs = types.asValueVector()[t];
        const std::string where = file + ": tiritos[" + std::to_string(t) + "]";
        if (packs.getType() != Type::Array ||
            packs.asValueVector().size() != static_cast<size_t>(kPacksPerShotType)) {
            return ContentResult::failure(where + ": needs a list of " + std::to_string(kPacksPerShotType) +
                                          " packs");
        }
        std::vector<Pack> typePacks;
        for (size_t p = 0; p < packs.asValueVector().size(); ++p) {
            Pack pack;
            std::string error =
                readPack(packs.asValueVector()[p], where + "[" + std::to_string(p) + "]", pack);
            if (!error.empty()) {
                return ContentResult::failure(error);
            }
            typePacks.push_back(pack);
        }
        readTiritos.push_back(std::move(typePacks));
    }

    // Nothing can be refused from here on, so the three lists are replaced together.
    supernovas = std::move(readSupernovas);
    coins = std::move(readCoins);
    tiritos = std::move(readTiritos);
    return ContentResult::success();
}

// A price of 0 lies within the range given to readNumber, so a 0 from here does not by itself tell
// a free pack from an index out of range.
float Economy::getSupernovasPrice(int i) const {
    return i >= 0 && i < countSupernovas() ? supernovas[static_cast<size_t>(i)].price : 0.0f;
}

int Economy::getSupernovasQuantity(int i) const {
    return i >= 0 && i < countSupernovas() ? supernovas[static_cast<size_t>(i)].quantity : 0;
}

float Economy::getCoinsPrice(int i) const {
    return i >= 0 && i < countCoins() ? coins[static_cast<size_t>(i)].price : 0.0f;
}

int Economy::getCoinsQuantity(int i) const {
    return i >= 0 && i < countCoins() ? coins[static_cast<size_t>(i)].quantity : 0;
}

// The pointer leads into `tiritos` and stays valid only until load() replaces that list. Either
// index out of range gives null, which the two getters below turn into zero.
const Economy::Pack* Economy::tiritoPack(int type, int pack) const {
    if (type < 0 || static_cast<size_t>(type) >= tiritos.size()) {
        return nullptr;
    }
    const std::vector<Pack>& packs = tiritos[static_cast<size_t>(type)];
    return pack >= 0 && static_cast<size_t>(pack) < packs.size() ? &packs[static_cast<size_t>(pack)]
                                                                 : nullptr;
}

float Economy::getTiritoPrice(int type, int pack) const {
    const Pack* entry = tiritoPack(type, pack);
    return entry ? entry->price : 0.0f;
}

int Economy::getTiritoQuantity(int type, int pack) const {
    const Pack* entry = tiritoPack(type, pack);
    return entry ? entry->quantity : 0;
}

// Counts shot packs only, each judged alone against the full balance: with 500 coins, packs at
// 200, 400 and 600 count as 2, although the first two together cost 600. With nothing loaded the
// result is 0.
int Economy::getQuantityPurchasableProducts() const {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const float balance = static_cast<float>(store->getIntegerForKey(SettingsKeys::kCoins));
    int purchasable = 0;
    for (size_t t = 0; t < tiritos.size(); ++t) {
        const int type = static_cast<int>(t);
        // The standard ball is always unlimited; an unlimited type has nothing left to buy.
        if (type == 0 || store->getBoolForKey(SettingsKeys::tiritoDesbloqueado(type))) {
            continue;
        }
        for (size_t p = 0; p < tiritos[t].size() && p < static_cast<size_t>(kPacksPerShotType); ++p) {
            // This one pack is left out of the count whatever its price; the other packs of the
            // same type are still compared.
            if (type == kAlienType && static_cast<int>(p) == kUnlimitedPack) {
                continue;
            }
            if (balance >= tiritos[t][p].price) {
                ++purchasable;
            }
        }
    }
    return purchasable;
}

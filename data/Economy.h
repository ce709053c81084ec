// The shop's price lists, read once from "economy.plist": supernova packs and shot packs bought with
// coins, and the coin packs of the store.
#pragma once

#include "data/ContentResult.h"

#include <string>
#include <vector>

class Economy {
public:
    static constexpr const char* kFile = "economy.plist";
    static constexpr int kShotTypeCount = 6;
    static constexpr int kPacksPerShotType = 4;
    // Pack 3 of every type is the unlimited-shots pack.
    static constexpr int kUnlimitedPack = 3;
    // The alien ball (type 5) has no unlimited pack for sale.
    static constexpr int kAlienType = 5;
    // Prices are finite and from 0 to this; quantities from 0 to Balance::kCeiling.
    static constexpr double kMaxPrice = 1'000'000'000.0;
    // The store sells coin packs 0, 1 and 2 under these product suffixes.
    static constexpr int kStoreCoinPacks = 3;
    static constexpr const char* kCoinProductSuffixes[kStoreCoinPacks] = {"coinstier1", "coinstier2",
                                                                          "coinstier4"};

    struct Pack {
        // Coins to pay, or US dollars (for display only) for a coin pack.
        float price = 0.0f;
        int quantity = 0;
    };

    // The first call loads the file; if that fails the error is logged once and every list is empty.
    // Hosts call loadShared() first so that bad content stops the program.
    static Economy* sharedEconomy();
    static ContentResult loadShared();

    Economy() = default;
    // Checks the three lists and every pack's "price" and "quantity"; exactly six shot types of four packs
    // each, and at least the three coin packs of the store.
    ContentResult load(const std::string& file = kFile);

    // Callers pass indices within range; outside it the value reads 0.
    float getSupernovasPrice(int i) const;
    int getSupernovasQuantity(int i) const;
    int countSupernovas() const { return static_cast<int>(supernovas.size()); }
    float getCoinsPrice(int i) const;
    int getCoinsQuantity(int i) const;
    int countCoins() const { return static_cast<int>(coins.size()); }
    float getTiritoPrice(int type, int pack) const;
    // Shots received for packs 0 to 2; pack 3 grants unlimited shots instead.
    int getTiritoQuantity(int type, int pack) const;

    // Shot packs the player's coins can buy now: types with unlimited shots, type 0 and the alien's pack 3
    // are left out.
    int getQuantityPurchasableProducts() const;

private:
    const Pack* tiritoPack(int type, int pack) const;

    std::vector<Pack> supernovas;
    std::vector<Pack> coins;
    std::vector<std::vector<Pack>> tiritos;
};

// The player's coin and supernova totals in the settings store, added to without overflow: every gain and
// spending of coins or supernovas (play, shops, tally, menu, gifts) goes through here.
#pragma once

#include <cstdint>
#include <string>

class Balance {
public:
    // A total never passes this (nine digits, what every counter shows). A gain that would pass it is
    // credited up to it; a spending never takes a total below 0.
    static constexpr int kCeiling = 999'999'999;

    // `total + amount` held within [0, kCeiling], whatever either holds (a damaged store may hold anything).
    static int add(std::int64_t total, std::int64_t amount);

    // The stored totals, read within [0, kCeiling].
    static int coins();
    static int supernovas();
    // Adds `amount` (negative to spend) to the stored total, writes and flushes it, and returns the new
    // total.
    static int addCoins(std::int64_t amount);
    static int addSupernovas(std::int64_t amount);

private:
    static int read(const std::string& key);
    static int addTo(const std::string& key, std::int64_t amount);
};

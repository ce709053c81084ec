/*
 * Reads and changes the stored totals, passing each through add(), whose clamp keeps both what
 * callers see and what is written within [0, kCeiling]. A change reads the old total, adds, writes
 * and flushes before it returns.
 */
#include "data/Balance.h"

#include "data/SettingsKeys.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>

int Balance::add(std::int64_t total, std::int64_t amount) {
    // Both sides are clamped first, so the sum cannot overflow 64 bits either.
    const std::int64_t held = std::clamp<std::int64_t>(total, 0, kCeiling);
    const std::int64_t change =
        std::clamp<std::int64_t>(amount, -static_cast<std::int64_t>(kCeiling), kCeiling);
    // Spending 25 from 10 gives -15 and so 0; a caller that must refuse has to compare first.
    return static_cast<int>(std::clamp<std::int64_t>(held + change, 0, kCeiling));
}

int Balance::coins() {
    return read(SettingsKeys::kCoins);
}

int Balance::supernovas() {
    return read(SettingsKeys::kSupernovas);
}

int Balance::addCoins(std::int64_t amount) {
    return addTo(SettingsKeys::kCoins, amount);
}

int Balance::addSupernovas(std::int64_t amount) {
    return addTo(SettingsKeys::kSupernovas, amount);
}

int Balance::read(const std::string& key) {
    // Adding 0 applies the clamp without writing the corrected value back.
    return add(engine::UserDefault::getInstance()->getIntegerForKey(key), 0);
}

int Balance::addTo(const std::string& key, std::int64_t amount) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const int total = add(store->getIntegerForKey(key), amount);
    store->setIntegerForKey(key, total);
    store->flush();
    return total;
}

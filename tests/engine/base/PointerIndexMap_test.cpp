/*
 * Checks a map from pointers to indices, first by single calls and their return values, then by
 * running it side by side with std::unordered_map over a long random sequence.
 */
#include "engine/base/PointerIndexMap.h"

#include <gtest/gtest.h>
#include <random>
#include <unordered_map>

using engine::PointerIndexMap;

namespace {

TEST(PointerIndexMapTest, InsertFindEraseAndTheirRefusals) {
    int a = 0;
    int b = 0;
    PointerIndexMap map;
    EXPECT_EQ(map.find(&a), PointerIndexMap::kNotFound);
    EXPECT_TRUE(map.insert(&a, 7));
    EXPECT_FALSE(map.insert(&a, 9)) << "a key already there keeps its value";
    EXPECT_EQ(map.find(&a), 7u);
    EXPECT_FALSE(map.insert(nullptr, 1));
    EXPECT_FALSE(map.contains(nullptr));
    EXPECT_FALSE(map.erase(&b));
    EXPECT_TRUE(map.erase(&a));
    EXPECT_FALSE(map.contains(&a));
    EXPECT_EQ(map.size(), 0u);
}

// Many keys close together in memory share probe runs, so erasing from the middle of a run has to keep
// every key behind it reachable; checked against a standard map over a long mixed sequence.
TEST(PointerIndexMapTest, StaysInStepWithAStandardMapThroughGrowthAndErasesInsideProbeRuns) {
    constexpr int kKeys = 300;
    constexpr int kOperations = 20000;
    // Neighbouring bytes of one array give keys with consecutive addresses.
    static char pool[kKeys];
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pick(0, kKeys - 1);
    PointerIndexMap map(8);
    std::unordered_map<const void*, uint32_t> model;
    for (int step = 0; step < kOperations; ++step) {
        const void* key = &pool[pick(random)];
        // One step in three erases and the others insert, so about two thirds of the keys, some
        // 200 of 300, are present once the run settles. Both operations therefore meet present and
        // absent keys.
        if (random() % 3 == 0) {
            ASSERT_EQ(map.erase(key), model.erase(key) == 1) << "step " << step;
        } else {
            const auto value = static_cast<uint32_t>(step);
            // emplace leaves an existing value alone, as insert must, so both sides keep the step
            // at which the key was first added since its last erase.
            ASSERT_EQ(map.insert(key, value), model.emplace(key, value).second) << "step " << step;
        }
        ASSERT_EQ(map.size(), model.size());
        if (step % 97 == 0) {
            for (int k = 0; k < kKeys; ++k) {
                auto found = model.find(&pool[k]);
                ASSERT_EQ(map.find(&pool[k]),
                          found == model.end() ? PointerIndexMap::kNotFound : found->second)
                    << "key " << k << " at step " << step;
            }
        }
    }
    map.clear();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_FALSE(map.contains(&pool[0]));
}

} // namespace

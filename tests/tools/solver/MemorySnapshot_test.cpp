// The memory a candidate shot changes is put back: values on the heap and in the program's data, memory the
// heap grew by, pages first touched after the snapshot, while the scratch area keeps what was written to it.
// Between take() and restore() the tests only touch memory, never the test framework.
#include "tools/solver/MemorySnapshot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

int g_counter = 7;
// Never touched before the snapshot: its pages are not in memory until written.
char g_untouched[1 << 16];

} // namespace

class MemorySnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!MemorySnapshot::kSupported) {
            GTEST_SKIP() << "not under AddressSanitizer";
        }
        MemorySnapshot::prepareAllocator();
    }
};

TEST_F(MemorySnapshotTest, PutsBackTheHeapTheDataAndTheHeapsEnd) {
    auto* values = new std::vector<int>(1000, 1);
    MemorySnapshot snapshot;
    int* scratch = static_cast<int*>(snapshot.scratch(sizeof(int)));
    ASSERT_NE(scratch, nullptr);
    *scratch = 0;
    const void* endBefore = sbrk(0);
    const int* dataBefore = values->data();
    ASSERT_TRUE(snapshot.take());

    g_counter = 99;
    (*values)[10] = 5;
    // Grows past its capacity: the old block is freed and a larger one taken.
    values->resize(50000, 3);
    // A block larger than the heap had free: the heap's end moves.
    std::vector<char>* big = new std::vector<char>(8 << 20, 'x');
    *scratch = (*big)[0] + static_cast<int>(values->size());
    ASSERT_TRUE(snapshot.restore());

    EXPECT_EQ(g_counter, 7);
    EXPECT_EQ(values->size(), 1000u);
    EXPECT_EQ(values->data(), dataBefore);
    EXPECT_EQ((*values)[10], 1);
    EXPECT_EQ(sbrk(0), endBefore);
    EXPECT_EQ(*scratch, 'x' + 50000);
    EXPECT_GT(snapshot.pagesWritten(), 0u);
    delete values;
}

TEST_F(MemorySnapshotTest, PagesFirstTouchedSinceReadAsBefore) {
    MemorySnapshot snapshot;
    ASSERT_TRUE(snapshot.take());
    std::memset(g_untouched, 0x5a, sizeof g_untouched);
    ASSERT_TRUE(snapshot.restore());
    bool zero = true;
    for (char c : g_untouched) {
        zero = zero && c == 0;
    }
    EXPECT_TRUE(zero);
}

TEST_F(MemorySnapshotTest, TakenAgainItPutsBackTheLatestState) {
    MemorySnapshot snapshot;
    g_counter = 1;
    ASSERT_TRUE(snapshot.take());
    g_counter = 2;
    ASSERT_TRUE(snapshot.restore());
    EXPECT_EQ(g_counter, 1);
    g_counter = 3;
    ASSERT_TRUE(snapshot.take());
    g_counter = 4;
    ASSERT_TRUE(snapshot.restore());
    EXPECT_EQ(g_counter, 3);
    // And as often as it is asked.
    g_counter = 5;
    ASSERT_TRUE(snapshot.restore());
    EXPECT_EQ(g_counter, 3);
}

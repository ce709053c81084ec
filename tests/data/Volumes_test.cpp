/*
 * Checks how the stored music and effects volumes are turned into usable ones. Values are put
 * straight into the settings store and read through Volumes, which corrects what it returns and
 * leaves the store as it was.
 */
#include "data/Volumes.h"

#include "data/SettingsKeys.h"
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

class VolumesTest : public ::testing::Test {
protected:
    // The store is a single object shared by the tests, so it is reset before and after each one;
    // a leftover value would spoil the test for missing keys.
    void SetUp() override { store()->openInMemory(); }
    void TearDown() override { store()->openInMemory(); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
};

// What a damaged or hand-edited store may hold, and what every screen reads from it.
TEST_F(VolumesTest, AStoredVolumeReadsWithinZeroAndOneAndUnusableValuesReadFull) {
    // Finite values are clamped, so -40 gives 0 and 3e38 gives 1. Infinities and NaN mean full
    // volume, so minus infinity reads 1 and not 0: finiteness has to be decided before clamping.
    const struct Case {
        float stored;
        float read;
    } cases[] = {{0.0f, 0.0f}, {0.35f, 0.35f}, {1.0f, 1.0f}, {-0.2f, 0.0f}, {-40.0f, 0.0f},
                 {1.5f, 1.0f}, {3e38f, 1.0f},  {kNan, 1.0f}, {kInf, 1.0f},  {-kInf, 1.0f}};
    for (const Case& c : cases) {
        store()->setFloatForKey(SettingsKeys::kMusicVolume, c.stored);
        store()->setFloatForKey(SettingsKeys::kSoundVolume, c.stored);
        EXPECT_FLOAT_EQ(Volumes::music(), c.read) << c.stored;
        EXPECT_FLOAT_EQ(Volumes::effects(), c.read) << c.stored;
    }
}

TEST_F(VolumesTest, EachKeyIsReadForItsOwnVolume) {
    // Two different values, so reading the wrong key would show.
    store()->setFloatForKey(SettingsKeys::kMusicVolume, 0.25f);
    store()->setFloatForKey(SettingsKeys::kSoundVolume, 0.75f);
    EXPECT_FLOAT_EQ(Volumes::music(), 0.25f);
    EXPECT_FLOAT_EQ(Volumes::effects(), 0.75f);
}

// A screen opened before any first run wrote the volumes plays at full volume, not in silence.
TEST_F(VolumesTest, MissingVolumesReadFullAndReadingWritesNothing) {
    EXPECT_FLOAT_EQ(Volumes::music(), Volumes::kDefault);
    EXPECT_FLOAT_EQ(Volumes::effects(), Volumes::kDefault);
    EXPECT_FLOAT_EQ(Volumes::kDefault, 1.0f);
    EXPECT_FALSE(store()->hasKey(SettingsKeys::kMusicVolume));
    EXPECT_FALSE(store()->hasKey(SettingsKeys::kSoundVolume));

    // 4 would read as 1, yet the stored 4 must survive the read.
    store()->setFloatForKey(SettingsKeys::kMusicVolume, 4.0f);
    store()->setFloatForKey(SettingsKeys::kSoundVolume, kNan);
    Volumes::music();
    Volumes::effects();
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SettingsKeys::kMusicVolume), 4.0f);
    // NaN is unequal even to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(store()->getFloatForKey(SettingsKeys::kSoundVolume)));
}

} // namespace

#include "audio/MusicComposer.h"

#include "audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace assetgen {
namespace {

// The largest jump between neighbouring samples, and the jump across the loop point.
struct Jumps {
    double inside = 0;
    double seam = 0;
};

Jumps jumps(const AudioBuffer& b) {
    Jumps j;
    const size_t frames = b.frames();
    for (int c = 0; c < b.channels; ++c) {
        for (size_t i = 1; i < frames; ++i) {
            j.inside = std::max(j.inside, std::fabs(double(b.samples[i * b.channels + c]) -
                                                    b.samples[(i - 1) * b.channels + c]));
        }
        j.seam = std::max(j.seam, std::fabs(double(b.samples[c]) - b.samples[(frames - 1) * b.channels + c]));
    }
    return j;
}

TEST(MusicComposer, LoopEndRunsIntoItsStartWithoutAJump) {
    MusicComposer::Plan plan{"test", 6,  {{50, 57, 62}, {47, 54, 59}, {43, 55, 59}}, {74, 76, 78}, 3,
                             0.6,    0.4};
    const AudioBuffer music = MusicComposer::compose(plan);
    EXPECT_EQ(music.channels, 2);
    EXPECT_NEAR(music.seconds(), 6.0, 1e-3);
    const Jumps j = jumps(music);
    EXPECT_GT(j.inside, 0.0);
    // No step across the seam larger than the music's own steps: a click would be far larger.
    EXPECT_LE(j.seam, j.inside * 1.05);
}

TEST(Synth, LoopingBufferWrapsWhatRingsPastItsEnd) {
    // A bell struck just before the end of a loop must sound at its start.
    Synth loop(1.0, 1, true, "wrap");
    loop.bell(0.95, 880, 0.5, 0.2);
    const AudioBuffer b = loop.take();
    double early = 0;
    for (size_t i = 0; i < 4410; ++i) {
        early = std::max(early, std::fabs(double(b.samples[i])));
    }
    EXPECT_GT(early, 0.05);

    Synth once(1.0, 1, false, "wrap");
    once.bell(0.95, 880, 0.5, 0.2);
    const AudioBuffer c = once.take();
    for (size_t i = 0; i < 4410; ++i) {
        ASSERT_EQ(c.samples[i], 0.0f);
    }
}

} // namespace
} // namespace assetgen

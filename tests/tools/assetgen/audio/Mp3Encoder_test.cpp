#include "audio/Mp3Encoder.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <cmath>

namespace assetgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Decodes with libmpg123 and its default flags, the decoder the game's mixer plays MP3 through.
AudioBuffer decode(const std::vector<uint8_t>& mp3) {
    AudioBuffer out;
    mpg123_init();
    int error = 0;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (!h) {
        return out;
    }
    mpg123_format_none(h);
    mpg123_format(h, AudioBuffer::kSampleRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    mpg123_open_feed(h);
    std::vector<unsigned char> pcm(1 << 16);
    size_t got = 0;
    int status = mpg123_decode(h, mp3.data(), mp3.size(), pcm.data(), pcm.size(), &got);
    while (status != MPG123_ERR) {
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int encoding = 0;
            mpg123_getformat(h, &rate, &out.channels, &encoding);
        }
        const float* f = reinterpret_cast<const float*>(pcm.data());
        out.samples.insert(out.samples.end(), f, f + got / sizeof(float));
        if (status == MPG123_NEED_MORE && got == 0) {
            break;
        }
        status = mpg123_decode(h, nullptr, 0, pcm.data(), pcm.size(), &got);
    }
    mpg123_delete(h);
    return out;
}

// One second of a tone that makes whole cycles in it, so it loops; 300 Hz is no whole number of
// cycles in LAME's delay, so any lead-in shifts its phase visibly.
AudioBuffer loopTone(int channels) {
    AudioBuffer b;
    b.channels = channels;
    for (int i = 0; i < AudioBuffer::kSampleRate; ++i) {
        const float v = static_cast<float>(0.5 * std::sin(kTwoPi * 300.0 * i / AudioBuffer::kSampleRate));
        for (int c = 0; c < channels; ++c) {
            b.samples.push_back(v);
        }
    }
    return b;
}

TEST(Mp3Encoder, GaplessDecoderGetsBackTheLoopSampleForSample) {
    struct Case {
        int channels;
        int kbps;
    };
    for (const Case c : {Case{1, Mp3Encoder::kEffectKbps}, Case{2, Mp3Encoder::kMusicKbps}}) {
        SCOPED_TRACE(c.channels);
        const AudioBuffer in = loopTone(c.channels);
        std::string error;
        const AudioBuffer out = decode(Mp3Encoder::encode(in, c.kbps, error));
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_EQ(out.channels, c.channels);
        // No lead-in silence and no padding: a looping player repeats exactly the loop.
        ASSERT_EQ(out.frames(), in.frames());
        double worst = 0, largestStep = 0;
        for (size_t i = 0; i < out.samples.size(); ++i) {
            worst = std::max(worst, std::fabs(double(out.samples[i]) - in.samples[i]));
            if (i >= static_cast<size_t>(c.channels)) {
                largestStep =
                    std::max(largestStep, std::fabs(double(out.samples[i]) - out.samples[i - c.channels]));
            }
        }
        // In step with the input: a shift by the encoder's delay would be off by most of the amplitude.
        EXPECT_LT(worst, 0.06);
        // The end runs into the start no harder than the tone moves from one sample to the next.
        const size_t last = (out.frames() - 1) * c.channels;
        EXPECT_LE(std::fabs(double(out.samples[0]) - out.samples[last]), largestStep * 1.2);
    }
}

} // namespace
} // namespace assetgen

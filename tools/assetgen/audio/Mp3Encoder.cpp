/*
 * Turns interleaved float audio into one MP3 byte stream held in memory. LAME is configured first,
 * then fed blocks of up to 8192 frames split into left and right, then flushed, and last the
 * reserved first frame is overwritten with the finished tag. When start-up, the parameters or a
 * block fail, the caller gets an empty vector and a message in error; on success error is left
 * untouched.
 */
#include "audio/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>

namespace assetgen {

namespace {

constexpr int kChunkFrames = 8192;
// LAME's own rule for the worst-case output of one call.
int outputBound(int frames) {
    // For a full chunk of 8192 frames this gives 10240 + 7200 = 17440 bytes, which also covers the
    // final flush.
    return frames * 5 / 4 + 7200;
}
// Quality 5 is LAME's "good" speed/quality point; lower numbers are slower for little gain here.
constexpr int kQuality = 7;

} // namespace

std::vector<uint8_t> Mp3Encoder::encode(const AudioBuffer& audio, int kbps, std::string& error) {
    std::vector<uint8_t> out;
    lame_global_flags* gf = lame_init();
    if (!gf) {
        error = "LAME could not start";
        return out;
    }
    lame_set_in_samplerate(gf, AudioBuffer::kSampleRate);
    lame_set_out_samplerate(gf, AudioBuffer::kSampleRate);
    lame_set_num_channels(gf, audio.channels);
    lame_set_mode(gf, audio.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, kQuality);
    lame_set_bWriteVbrTag(gf, 1);
    lame_set_write_id3tag_automatic(gf, 0);
    // The settings above must be in place before this call, and encoding may start only after it
    // succeeds.
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        error = "LAME refused the encoding parameters";
        return out;
    }

    const int frames = static_cast<int>(audio.frames());
    std::vector<float> left(kChunkFrames), right(kChunkFrames);
    std::vector<unsigned char> buffer(static_cast<size_t>(outputBound(kChunkFrames)));
    for (int start = 0; start < frames; start += kChunkFrames) {
        const int n = std::min(kChunkFrames, frames - start);
        for (int i = 0; i < n; ++i) {
            const size_t at = static_cast<size_t>(start + i) * audio.channels;
            left[i] = std::clamp(audio.samples[at], -1.0f, 1.0f);
            // Mono input is copied to the right as well, so both pointers handed to LAME hold
            // valid samples.
            right[i] = audio.channels > 1 ? std::clamp(audio.samples[at + 1], -1.0f, 1.0f) : left[i];
        }
        const int written = lame_encode_buffer_ieee_float(gf, left.data(), right.data(), n, buffer.data(),
                                                          static_cast<int>(buffer.size()));
        if (written < 0) {
            lame_close(gf);
            error = "LAME failed while encoding";
            return {};
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // LAME keeps samples back between calls; without the flush the end of the sound would be
    // missing.
    const int tail = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
    if (tail > 0) {
        out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
    }
    // The first frame was reserved for the Info tag; it is known only now, once the length is.
    std::vector<unsigned char> tag(4096);
    const size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= out.size()) {
        std::memcpy(out.data(), tag.data(), tagSize);
    }
    lame_close(gf);
    return out;
}

} // namespace assetgen

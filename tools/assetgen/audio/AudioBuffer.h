// Samples of one sound or music track, interleaved floats in -1..1, before they are encoded.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

struct AudioBuffer {
    static constexpr int kSampleRate = 44100;

    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

} // namespace assetgen

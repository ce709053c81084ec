// Encodes a sound or a music track to constant-bitrate MP3 with LAME, deterministically, with the
// Info tag that tells gapless decoders the encoder delay, so loops meet without a click.
#pragma once

#include "audio/AudioBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class Mp3Encoder {
public:
    static constexpr int kEffectKbps = 96;
    static constexpr int kMusicKbps = 112;

    // Empty bytes and a message in `error` when LAME refuses the parameters.
    static std::vector<uint8_t> encode(const AudioBuffer& audio, int kbps, std::string& error);
};

} // namespace assetgen

// Calm space ambience for the six music tracks: slow additive pads over a chord cycle, a soft bass,
// sparse bell melodies and a breath of filtered noise, all periodic in the track's length so the
// end runs into the start without a seam.
#pragma once

#include "audio/AudioBuffer.h"

#include <string>
#include <vector>

namespace assetgen {

class MusicComposer {
public:
    struct Plan {
        std::string name; // seeds the melody
        double seconds = 64;
        // Chords as MIDI notes, evenly spread over the loop.
        std::vector<std::vector<int>> chords;
        // Melody notes are drawn from this scale (MIDI), about `density` notes per chord.
        std::vector<int> scale;
        double density = 3;
        double brightness = 0.6; // how much upper harmonic the pads carry
        double shimmer = 0.3; // level of the high airy layer
    };

    static AudioBuffer compose(const Plan& plan);
};

} // namespace assetgen

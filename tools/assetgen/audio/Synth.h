// A small additive and subtractive synthesizer: tones with sweeps and envelopes, filtered noise and
// FM bells, mixed into one buffer. A looping buffer wraps every write around its end, so whatever
// rings past the end sounds at the start and the loop meets itself without a seam.
#pragma once

#include "audio/AudioBuffer.h"
#include "core/SeededRandom.h"

#include <string>

namespace assetgen {

class Synth {
public:
    enum class Wave { Sine, Triangle, Saw, Square };

    struct Tone {
        double start = 0;
        double duration = 0.2;
        double f0 = 440;
        double f1 = 440; // exponential glide from f0 to f1 over the duration
        double amp = 0.5;
        double attack = 0.005;
        double decay = 0; // exponential decay time constant; 0 keeps the level until the release
        double release = 0.02;
        Wave wave = Wave::Sine;
        double pan = 0; // -1 left .. 1 right
        double vibratoHz = 0;
        double vibratoDepth = 0; // in semitones
        double tremoloHz = 0;
        double tremoloDepth = 0;
    };

    struct Noise {
        double start = 0;
        double duration = 0.2;
        double amp = 0.5;
        double attack = 0.002;
        double decay = 0;
        double release = 0.02;
        double lowpass0 = 8000; // cutoff glides from lowpass0 to lowpass1
        double lowpass1 = 8000;
        double highpass = 20;
        double pan = 0;
    };

    Synth(double seconds, int channels, bool loop, const std::string& seed);

    void tone(const Tone& t);
    void noise(const Noise& n);
    // Frequency-modulated bell: a bright strike that mellows as it decays.
    void bell(double start, double frequency, double amp, double decay, double pan = 0,
              double brightness = 1.0);
    // Scales the whole buffer so its loudest sample is `peak`.
    void normalize(double peak);
    AudioBuffer take() { return std::move(m_buffer); }

    static double note(int midi);
    // A table sine of a phase in cycles: cheap enough for minutes of pads.
    static double sineAt(double cycles);

private:
    void add(long frame, float left, float right);

    AudioBuffer m_buffer;
    long m_frames;
    bool m_loop;
    SeededRandom m_random;
};

} // namespace assetgen

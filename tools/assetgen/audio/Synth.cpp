/*
 * Renders tones, filtered noise and bells into one sample buffer, from which the effects and the
 * music layers are made. Each generator computes a mono value per frame, shapes it with envelope,
 * splits it by panGains and sends it to add, which mixes it in and decides what happens outside
 * the buffer. Calls accumulate, so normalize belongs after the last layer. Tones and bells draw no
 * random numbers; noise does, so its result depends on the seed and on the noise calls before it.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// One sine period; table lookups keep minutes of music cheap to synthesize.
const std::array<float, kTableSize + 1>& sineTable() {
    // Built on first use and shared from then on. The extra last entry lets index 4095 interpolate
    // towards the end of the period.
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) {
            t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        }
        return t;
    }();
    return table;
}

// Phase is in cycles, not radians: 0.25 gives 1. Using floor also folds negative phases correctly,
// so -0.25 reads the table at 0.75.
double sine(double phase) {
    const double p = (phase - std::floor(phase)) * kTableSize;
    const int i = static_cast<int>(p);
    const double f = p - i;
    const auto& t = sineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

double wave(Synth::Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
    case Synth::Wave::Sine:
        return sine(phase);
    case Synth::Wave::Triangle:
        // Rises from -1 at p = 0 to 1 at p = 0.5 and back. Unlike the other waves it does not
        // start at zero, so it needs an attack to begin without a step.
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Synth::Wave::Saw:
        // Three harmonics only: a soft saw that does not alias.
        return 0.6 * sine(phase) + 0.3 * sine(2 * phase) + 0.2 * sine(3 * phase);
    case Synth::Wave::Square:
        return 0.8 * sine(phase) + 0.27 * sine(3 * phase) + 0.16 * sine(5 * phase);
    }
    return 0;
}

// Multiplies a linear attack, an exponential decay and a linear release. Decay is timed from the
// end of the attack: with attack 0.01 and decay 0.12 the level is 0.37 at 0.13 s. A decay of 0
// holds the level, and an attack or release of 0 switches that ramp off.
double envelope(double t, double duration, double attack, double decay, double release) {
    if (t < 0 || t >= duration) {
        return 0;
    }
    double e = attack > 0 && t < attack ? t / attack : 1.0;
    if (decay > 0) {
        e *= std::exp(-(t - std::min(t, attack)) / decay);
    }
    const double untilEnd = duration - t;
    if (release > 0 && untilEnd < release) {
        e *= untilEnd / release;
    }
    return e;
}

// Equal-power panning, scaled so that the centre gives 1 on both sides and a hard side gives about
// 1.41 and 0.
void panGains(double pan, float& left, float& right) {
    const double a = (std::clamp(pan, -1.0, 1.0) + 1) * 0.25 * 3.141592653589793;
    left = static_cast<float>(std::cos(a) * 1.4142135);
    right = static_cast<float>(std::sin(a) * 1.4142135);
}

} // namespace

// At least one frame is kept even for zero seconds, so the modulo in add has a nonzero divisor.
Synth::Synth(double seconds, int channels, bool loop, const std::string& seed)
    : m_frames(std::max(1L, std::lround(seconds * AudioBuffer::kSampleRate))), m_loop(loop), m_random(seed) {
    m_buffer.channels = channels;
    m_buffer.samples.assign(static_cast<size_t>(m_frames) * channels, 0.0f);
}

double Synth::sineAt(double cycles) {
    return sine(cycles);
}

double Synth::note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void Synth::add(long frame, float left, float right) {
    if (m_loop) {
        // In a loop of 44100 frames, 44150 lands on 50. C++ leaves a negative remainder for
        // negative frames, so -1 needs the addition to become 44099.
        frame %= m_frames;
        if (frame < 0) {
            frame += m_frames;
        }
    } else if (frame < 0 || frame >= m_frames) {
        return;
    }
    const size_t at = static_cast<size_t>(frame) * m_buffer.channels;
    if (m_buffer.channels == 1) {
        // Halving the sum gives a centred sound the same level in mono as on each stereo side.
        m_buffer.samples[at] += 0.5f * (left + right);
    } else {
        m_buffer.samples[at] += left;
        m_buffer.samples[at + 1] += right;
    }
}

void Synth::tone(const Tone& t) {
    const double rate = AudioBuffer::kSampleRate;
    const long first = std::lround(t.start * rate);
    const long count = std::lround(t.duration * rate);
    float gl, gr;
    panGains(t.pan, gl, gr);
    double phase = 0;
    // The glide is even in musical pitch, so f0 and f1 must both be above zero.
    const double logRatio = std::log(t.f1 / t.f0);
    for (long i = 0; i < count; ++i) {
        const double time = i / rate;
        double f = logRatio == 0 ? t.f0 : t.f0 * std::exp(logRatio * time / t.duration);
        if (t.vibratoDepth > 0) {
            f *= std::pow(2.0, t.vibratoDepth / 12.0 * sine(t.vibratoHz * time));
        }
        // Phase is summed step by step because f changes; multiplying f by time would make the
        // wave jump during glides and vibrato.
        phase += f / rate;
        double v = wave(t.wave, phase) * t.amp * envelope(time, t.duration, t.attack, t.decay, t.release);
        if (t.tremoloDepth > 0) {
            v *= 1 - t.tremoloDepth * 0.5 * (1 + sine(t.tremoloHz * time));
        }
        add(first + i, static_cast<float>(v * gl), static_cast<float>(v * gr));
    }
}

void Synth::noise(const Noise& n) {
    const double rate = AudioBuffer::kSampleRate;
    const long first = std::lround(n.start * rate);
    const long count = std::lround(n.duration * rate);
    float gl, gr;
    panGains(n.pan, gl, gr);
    double low1 = 0, low2 = 0, highState = 0, lastIn = 0;
    const double highAlpha = 1.0 / (1.0 + kTwoPi * n.highpass / rate);
    const bool sweep = n.lowpass0 != n.lowpass1;
    // Computed once for a fixed cutoff; only a sweep pays for new coefficients on each frame.
    double a = 1.0 - std::exp(-kTwoPi * n.lowpass0 / rate);
    for (long i = 0; i < count; ++i) {
        const double time = i / rate;
        if (sweep) {
            // Moves by equal ratios: from 800 to 6000 Hz the halfway cutoff is about 2190 Hz.
            const double cutoff = n.lowpass0 * std::pow(n.lowpass1 / n.lowpass0, time / n.duration);
            a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
        }
        const double white = m_random.unit() * 2 - 1;
        // Two one-pole low-passes make a gentle 12 dB slope; a one-pole high-pass removes rumble.
        low1 += a * (white - low1);
        low2 += a * (low1 - low2);
        highState = highAlpha * (highState + low2 - lastIn);
        lastIn = low2;
        const double v = highState * n.amp * 2.5 * envelope(time, n.duration, n.attack, n.decay, n.release);
        add(first + i, static_cast<float>(v * gl), static_cast<float>(v * gr));
    }
}

void Synth::bell(double start, double frequency, double amp, double decay, double pan, double brightness) {
    const double rate = AudioBuffer::kSampleRate;
    const long first = std::lround(start * rate);
    // After six decay times about 0.25 percent of the level is left, and the release in envelope
    // takes that to zero.
    const double duration = decay * 6;
    const long count = std::lround(duration * rate);
    float gl, gr;
    panGains(pan, gl, gr);
    constexpr double kModRatio = 3.5;
    for (long i = 0; i < count; ++i) {
        const double time = i / rate;
        const double env = envelope(time, duration, 0.002, decay, 0.05);
        // The modulation fades about three times faster than the loudness, so a bright strike
        // settles into a purer tone. Brightness 0 leaves just the sine and its octave.
        const double index = 2.2 * brightness * std::exp(-time / (decay * 0.35));
        const double mod = index * sine(frequency * kModRatio * time);
        const double v =
            amp * env * (sine(frequency * time + mod / kTwoPi) + 0.25 * sine(2 * frequency * time));
        add(first + i, static_cast<float>(v * gl), static_cast<float>(v * gr));
    }
}

void Synth::normalize(double peak) {
    float highest = 0;
    for (float s : m_buffer.samples) {
        highest = std::max(highest, std::fabs(s));
    }
    // A silent buffer stays as it is, which avoids a division by zero.
    if (highest <= 0) {
        return;
    }
    const float scale = static_cast<float>(peak / highest);
    for (float& s : m_buffer.samples) {
        s *= scale;
    }
}

} // namespace assetgen

#include "audio/MusicComposer.h"

#include "audio/Synth.h"
#include "core/SeededRandom.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Music sits well under the effects (which peak near -3 dBFS): about -8 dBFS at its loudest.
constexpr double kPeak = 0.4;
constexpr int kHarmonics = 3;

// Raised-cosine weight of chord `index` at loop position t (0..1): neighbouring chords cross-fade
// and the weights of all chords sum to one everywhere, the wrap included.
double chordWeight(double t, int index, int count) {
    const double centre = (index + 0.5) / count;
    double d = std::fabs(t - centre);
    d = std::min(d, 1.0 - d) * count; // distance in chord lengths, wrapping around the loop
    if (d >= 1.0) {
        return 0;
    }
    return 0.5 * (1 + Synth::sineAt(0.25 + d / 2)); // cos(pi d), from the table
}

struct Voice {
    double left = 0, right = 0;
    double breathe = 0, breathePhase = 0;
    double stepA = 0, stepB = 0; // cycles per frame of the voice and its detuned twin
    const std::vector<float>* table = nullptr;
};

constexpr int kPadTableSize = 4096;

// One period of the pad's waveform, the fundamental and two softer harmonics, built once per plan.
const std::vector<float>* padTable(double brightness) {
    thread_local std::vector<float> table;
    thread_local double builtFor = -1;
    if (builtFor != brightness) {
        table.assign(kPadTableSize + 1, 0.0f);
        for (int i = 0; i <= kPadTableSize; ++i) {
            double v = 0;
            for (int h = 1; h <= kHarmonics; ++h) {
                v += (h == 1 ? 1.0 : brightness / (h * h)) * std::sin(kTwoPi * h * i / kPadTableSize);
            }
            table[i] = static_cast<float>(v);
        }
        builtFor = brightness;
    }
    return &table;
}

inline double lookup(const std::vector<float>* table, double cycles) {
    const double p = (cycles - std::floor(cycles)) * kPadTableSize;
    const int i = static_cast<int>(p);
    const double f = p - i;
    return (*table)[i] + ((*table)[i + 1] - (*table)[i]) * f;
}

} // namespace

AudioBuffer MusicComposer::compose(const Plan& plan) {
    const long frames = std::lround(plan.seconds * AudioBuffer::kSampleRate);
    // Every pad frequency is rounded to whole cycles per loop, so each oscillator closes on itself.
    auto loopFrequency = [&](double f) { return std::round(f * plan.seconds) / plan.seconds; };
    const int chordCount = static_cast<int>(plan.chords.size());

    AudioBuffer out;
    out.channels = 2;
    out.samples.assign(static_cast<size_t>(frames) * 2, 0.0f);

    // Pads: each chord note with its harmonics, slowly breathing, spread across the stereo field. A
    // chord sounds only over the two chord lengths its weight covers.
    const double rate = AudioBuffer::kSampleRate;
    for (int c = 0; c < chordCount; ++c) {
        const std::vector<int>& chord = plan.chords[c];
        std::vector<Voice> voices;
        for (size_t v = 0; v < chord.size(); ++v) {
            Voice voice;
            const double pan = chord.size() > 1 ? -0.6 + 1.2 * v / (chord.size() - 1) : 0;
            voice.left = std::cos((pan + 1) * 0.25 * 3.141592653589793);
            voice.right = std::sin((pan + 1) * 0.25 * 3.141592653589793);
            voice.breathe = std::max(1.0, std::round(plan.seconds / (7.0 + v * 2.3))) / frames;
            voice.breathePhase = v / kTwoPi;
            const double base = loopFrequency(Synth::note(chord[v]));
            // A detuned twin makes the pad shimmer; both still close on the loop.
            voice.stepA = base / rate;
            voice.stepB = (base + (1.0 + v % 2) / plan.seconds) / rate;
            voice.table = padTable(plan.brightness);
            voices.push_back(std::move(voice));
        }
        const double bassStep = loopFrequency(Synth::note(chord.front() - 12)) / rate;
        const long length = frames / chordCount;
        const long first = c * length - length / 2 - 1;
        for (long k = 0; k < 2 * length + 3; ++k) {
            long i = first + k;
            i = ((i % frames) + frames) % frames;
            const double t = static_cast<double>(i) / frames;
            const double w = chordWeight(t, c, chordCount);
            if (w <= 0) {
                continue;
            }
            double left = 0, right = 0;
            for (Voice& voice : voices) {
                const double level = 0.7 + 0.3 * Synth::sineAt(voice.breathe * i + voice.breathePhase);
                const double value =
                    level * (lookup(voice.table, voice.stepA * i) + lookup(voice.table, voice.stepB * i));
                left += value * voice.left;
                right += value * voice.right;
            }
            const double bass = 0.09 / 0.05 * Synth::sineAt(bassStep * i);
            out.samples[static_cast<size_t>(i) * 2] += static_cast<float>(0.05 * w * (left + bass));
            out.samples[static_cast<size_t>(i) * 2 + 1] += static_cast<float>(0.05 * w * (right + bass));
        }
    }

    // Bells and air are drawn by the looping synthesizer, whose writes wrap around the end.
    Synth layer(plan.seconds, 2, true, plan.name);
    SeededRandom rng(plan.name);
    const double chordLength = plan.seconds / chordCount;
    for (int c = 0; c < chordCount; ++c) {
        const int notes = std::max(1, static_cast<int>(std::lround(plan.density * (0.7 + 0.6 * rng.unit()))));
        for (int n = 0; n < notes; ++n) {
            const double at = c * chordLength + chordLength * (n + 0.2 * rng.unit()) / notes;
            const int pitch = plan.scale[static_cast<size_t>(rng.below(static_cast<int>(plan.scale.size())))];
            layer.bell(at, Synth::note(pitch), 0.08 + 0.04 * rng.unit(), 0.9 + 0.8 * rng.unit(),
                       rng.range(-0.7, 0.7), 0.5);
        }
    }
    // Airy noise in overlapping windows: hann halves sum to a constant, so the air never pumps.
    const double window = 4.0;
    for (double at = 0; at < plan.seconds; at += window / 2) {
        layer.noise({.start = at,
                     .duration = window,
                     .amp = 0.02 * plan.shimmer,
                     .attack = window / 2,
                     .release = window / 2,
                     .lowpass0 = 2500,
                     .lowpass1 = 2500,
                     .highpass = 900,
                     .pan = rng.range(-0.5, 0.5)});
    }
    const AudioBuffer air = layer.take();
    for (size_t i = 0; i < out.samples.size(); ++i) {
        out.samples[i] += air.samples[i];
    }

    float highest = 0;
    for (float s : out.samples) {
        highest = std::max(highest, std::fabs(s));
    }
    if (highest > 0) {
        for (float& s : out.samples) {
            s *= static_cast<float>(kPeak / highest);
        }
    }
    return out;
}

} // namespace assetgen

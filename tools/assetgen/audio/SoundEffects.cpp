/*
 * Builds each sound effect as a short recipe: size a Synth, layer bells, tones and filtered noise
 * into it, then pass it to finish for scaling and hand-over. Layers add up in one buffer, so amp
 * values count only relative to each other, and the loudness that leaves is set by the peak given
 * to finish. Writes past the end of a one-shot Synth are dropped, while the two looping recipes
 * pass true and wrap around. Designated initializers must keep the field order of Tone and Noise,
 * or the code does not compile.
 */
#include "audio/SoundEffects.h"

#include "audio/Synth.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr double kPeak = 0.8;
using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Wave = Synth::Wave;

// Scaling comes before take, so the returned buffer already has its loudest sample at peak. A
// quiet recipe is raised just as a loud one is lowered.
AudioBuffer finish(Synth& s, double peak = kPeak) {
    s.normalize(peak);
    return s.take();
}

// A major arpeggio of bells from `root`, one note every `step` seconds.
void arpeggio(Synth& s, double start, int root, const int* intervals, int count, double step, double amp,
              double decay) {
    // Pan steps by 0.2 from left to right: with seven notes it runs from -0.7 to 0.5. In a mono
    // Synth the pan only lowers the outer notes a little.
    for (int i = 0; i < count; ++i) {
        s.bell(start + i * step, Synth::note(root + intervals[i]), amp, decay, (i - count / 2.0) * 0.2);
    }
}

} // namespace

// Weight stretches every layer but the noise tick, and the buffer with them: 0.12 s at weight 0,
// 0.24 s at weight 1. A bell lasts six times its decay, so the main one would run 0.15 s at weight
// 0 and the buffer end cuts its faint tail.
AudioBuffer SoundEffects::glassClick(const std::string& seed, double pitch, double weight) {
    Synth s(0.12 + 0.12 * weight, 1, false, seed);
    s.bell(0, pitch, 0.6, 0.025 + 0.03 * weight, 0, 1.4);
    // The second bell sits a fifth above the first and dies sooner, so the strike starts richer
    // than it ends.
    s.bell(0, pitch * 1.5, 0.3, 0.018 + 0.02 * weight, 0, 1.0);
    // The low body of the hit falls from a quarter to a sixth of the pitch, 300 to 200 Hz for a
    // pitch of 1200. Its amp is proportional to weight, so it vanishes at weight 0.
    s.tone({.start = 0,
            .duration = 0.06 + 0.06 * weight,
            .f0 = pitch / 4,
            .f1 = pitch / 6,
            .amp = 0.25 * weight,
            .attack = 0.001,
            .decay = 0.02 + 0.02 * weight});
    s.noise({.start = 0,
             .duration = 0.02,
             .amp = 0.35,
             .attack = 0.0005,
             .decay = 0.004,
             .lowpass0 = 9000,
             .lowpass1 = 4000,
             .highpass = 1500});
    return finish(s, 0.7);
}

// A larger size makes the knock longer, duller and deeper. The tone falls from 190 to 70 Hz at
// size 0 and from 90 to 40 Hz at size 1. Size must stay below 1.625, where the first cutoff, 2600
// - 1600 * size, reaches zero and the geometric sweep in noise breaks down.
AudioBuffer SoundEffects::rockKnock(const std::string& seed, double size) {
    Synth s(0.2 + 0.25 * size, 1, false, seed);
    s.noise({.start = 0,
             .duration = 0.15 + 0.2 * size,
             .amp = 0.8,
             .attack = 0.001,
             .decay = 0.03 + 0.05 * size,
             .lowpass0 = 2600 - 1600 * size,
             .lowpass1 = 500,
             .highpass = 60});
    s.tone({.start = 0,
            .duration = 0.15 + 0.2 * size,
            .f0 = 190 - 100 * size,
            .f1 = 70 - 30 * size,
            .amp = 0.7,
            .attack = 0.001,
            .decay = 0.04 + 0.05 * size});
    return finish(s);
}

// Both launches share the same whoosh and rising tone, but their different seeds give different
// noise. The perfect one doubles the buffer to 0.9 s to leave room for its bells.
AudioBuffer SoundEffects::launch(bool perfect) {
    Synth s(perfect ? 0.9 : 0.45, 1, false, perfect ? "DisparoPerfecto" : "DisparoNormal");
    s.noise({.start = 0,
             .duration = 0.4,
             .amp = 0.7,
             .attack = 0.04,
             .decay = 0.12,
             .lowpass0 = 800,
             .lowpass1 = 6000,
             .highpass = 300});
    s.tone({.start = 0,
            .duration = 0.3,
            .f0 = 260,
            .f1 = 700,
            .amp = 0.35,
            .attack = 0.01,
            .decay = 0.12,
            .wave = Wave::Triangle});
    if (perfect) {
        // Notes 84, 88 and 91 form a rising major chord, each bell a little softer and longer than
        // the one before. Their tails are cut where the buffer ends.
        s.bell(0.05, Synth::note(84), 0.5, 0.18);
        s.bell(0.12, Synth::note(88), 0.45, 0.2);
        s.bell(0.19, Synth::note(91), 0.4, 0.25);
    }
    return finish(s);
}

AudioBuffer SoundEffects::stretch() {
    Synth s(1.2, 1, false, "LanzandoTirito");
    // The glide is geometric, so halfway through, at 0.6 s, the pitch is about 275 Hz and not the
    // 300 Hz of a straight line. The slow attack and the release keep both ends from clicking.
    s.tone({.start = 0,
            .duration = 1.2,
            .f0 = 180,
            .f1 = 420,
            .amp = 0.4,
            .attack = 0.15,
            .release = 0.2,
            .wave = Wave::Saw,
            .vibratoHz = 6,
            .vibratoDepth = 0.15});
    s.noise({.start = 0,
             .duration = 1.2,
             .amp = 0.15,
             .attack = 0.3,
             .release = 0.3,
             .lowpass0 = 600,
             .lowpass1 = 2400,
             .highpass = 200});
    return finish(s, 0.6);
}

AudioBuffer SoundEffects::chargeLoop() {
    // One second that repeats: every modulation makes whole cycles in it.
    Synth s(1.0, 1, true, "CargaEnergia");
    // The carriers must also fit whole cycles into the second, as 110, 330 and 880 Hz do; 110.5 Hz
    // would end half a cycle off and click at the seam. Zero attack and release avoid a dip in
    // level there.
    s.tone({.start = 0,
            .duration = 1.0,
            .f0 = 110,
            .f1 = 110,
            .amp = 0.45,
            .attack = 0,
            .release = 0,
            .wave = Wave::Saw,
            .tremoloHz = 8,
            .tremoloDepth = 0.35});
    s.tone({.start = 0,
            .duration = 1.0,
            .f0 = 330,
            .f1 = 330,
            .amp = 0.2,
            .attack = 0,
            .release = 0,
            .tremoloHz = 4,
            .tremoloDepth = 0.6});
    s.tone({.start = 0,
            .duration = 1.0,
            .f0 = 880,
            .f1 = 880,
            .amp = 0.06,
            .attack = 0,
            .release = 0,
            .tremoloHz = 16,
            .tremoloDepth = 0.8});
    return finish(s, 0.5);
}

AudioBuffer SoundEffects::appear() {
    Synth s(0.9, 1, false, "ApareceTirito");
    static const int up[] = {0, 7, 12, 16, 19};
    // Root, fifth, octave, then the third and fifth above it: notes 72, 79, 84, 88 and 91, all
    // struck within 0.2 s.
    arpeggio(s, 0, 72, up, 5, 0.05, 0.4, 0.12);
    // Attack and release each fill half of the duration, so the hiss swells to its middle and
    // fades with no steady part.
    s.noise({.start = 0,
             .duration = 0.4,
             .amp = 0.2,
             .attack = 0.2,
             .release = 0.2,
             .lowpass0 = 3000,
             .lowpass1 = 9000,
             .highpass = 2000});
    return finish(s, 0.6);
}

AudioBuffer SoundEffects::portal() {
    Synth s(0.8, 1, false, "Portal");
    // This tone falls while the next one rises, and the two cross near 510 Hz about 0.28 s in.
    // Both end before the 0.8 s buffer does, so their releases are heard in full.
    s.tone({.start = 0,
            .duration = 0.7,
            .f0 = 900,
            .f1 = 220,
            .amp = 0.45,
            .attack = 0.01,
            .release = 0.3,
            .vibratoHz = 18,
            .vibratoDepth = 1.2});
    s.tone({.start = 0.05,
            .duration = 0.6,
            .f0 = 300,
            .f1 = 1200,
            .amp = 0.25,
            .attack = 0.05,
            .release = 0.3,
            .wave = Wave::Triangle,
            .vibratoHz = 11,
            .vibratoDepth = 0.8});
    return finish(s);
}

AudioBuffer SoundEffects::suction() {
    Synth s(1.4, 1, false, "AgujeroNegroSuccion");
    // The cutoff climbs from 300 to 2500 Hz while the tone below rises from 60 to 140 Hz, so the
    // pull seems to tighten as it goes on.
    s.noise({.start = 0,
             .duration = 1.4,
             .amp = 0.6,
             .attack = 0.5,
             .release = 0.4,
             .lowpass0 = 300,
             .lowpass1 = 2500,
             .highpass = 80});
    // A tremolo depth of 0.4 swings the level between 0.6 and 1 of its envelope, seven times a
    // second.
    s.tone({.start = 0,
            .duration = 1.4,
            .f0 = 60,
            .f1 = 140,
            .amp = 0.5,
            .attack = 0.4,
            .release = 0.4,
            .tremoloHz = 7,
            .tremoloDepth = 0.4});
    return finish(s, 0.7);
}

AudioBuffer SoundEffects::swallow() {
    Synth s(0.5, 1, false, "AgujeroNegroDesaparece");
    // The pitch drops more than three octaves in 0.45 s. That is three decay times, so the tone
    // has faded to about 5 percent when it stops.
    s.tone({.start = 0, .duration = 0.45, .f0 = 340, .f1 = 40, .amp = 0.8, .attack = 0.005, .decay = 0.15});
    s.noise({.start = 0,
             .duration = 0.2,
             .amp = 0.4,
             .attack = 0.002,
             .decay = 0.05,
             .lowpass0 = 1500,
             .lowpass1 = 200,
             .highpass = 40});
    return finish(s);
}

AudioBuffer SoundEffects::ringCollapse() {
    Synth s(1.8, 1, false, "AbsorcionTroya");
    // Pitch and noise cutoff fall together, and the 9 Hz tremolo makes about 15 pulses over the
    // 1.7 s.
    s.tone({.start = 0,
            .duration = 1.7,
            .f0 = 660,
            .f1 = 130,
            .amp = 0.5,
            .attack = 0.02,
            .release = 0.5,
            .wave = Wave::Triangle,
            .tremoloHz = 9,
            .tremoloDepth = 0.5});
    s.noise({.start = 0,
             .duration = 1.6,
             .amp = 0.2,
             .attack = 0.1,
             .release = 0.6,
             .lowpass0 = 6000,
             .lowpass1 = 600,
             .highpass = 400});
    return finish(s, 0.7);
}

AudioBuffer SoundEffects::cosmicAbsorption() {
    Synth s(3.0, 2, false, "AbsorcionSideral");
    // The two noise layers draw successive values from the same generator, so left and right carry
    // different noise and sound wide. Swapping or adding noise calls changes the samples of the
    // ones after them.
    s.noise({.start = 0,
             .duration = 3.0,
             .amp = 0.6,
             .attack = 1.2,
             .release = 0.8,
             .lowpass0 = 5000,
             .lowpass1 = 250,
             .highpass = 40,
             .pan = -0.3});
    s.noise({.start = 0,
             .duration = 3.0,
             .amp = 0.6,
             .attack = 1.2,
             .release = 0.8,
             .lowpass0 = 4000,
             .lowpass1 = 300,
             .highpass = 40,
             .pan = 0.3});
    // The sinking tone shares the release of the noise, so all three layers fade out together at 3
    // s.
    s.tone({.start = 0, .duration = 3.0, .f0 = 220, .f1 = 45, .amp = 0.5, .attack = 0.8, .release = 0.8});
    return finish(s);
}

// Two noise bursts on opposite sides, the right one 10 ms later and slower to decay, give the
// blast width. The peak of 0.9 is the highest used by these recipes.
AudioBuffer SoundEffects::explosion() {
    Synth s(3.5, 2, false, "ExplosionSideral");
    s.noise({.start = 0,
             .duration = 3.4,
             .amp = 1.0,
             .attack = 0.005,
             .decay = 0.7,
             .lowpass0 = 7000,
             .lowpass1 = 180,
             .highpass = 25,
             .pan = -0.25});
    s.noise({.start = 0.01,
             .duration = 3.4,
             .amp = 1.0,
             .attack = 0.005,
             .decay = 0.8,
             .lowpass0 = 6000,
             .lowpass1 = 160,
             .highpass = 25,
             .pan = 0.25});
    // A drop from 70 to 28 Hz adds the weight; it ends at 2.5 s and leaves the last second to the
    // noise.
    s.tone({.start = 0, .duration = 2.5, .f0 = 70, .f1 = 28, .amp = 0.9, .attack = 0.003, .decay = 0.6});
    return finish(s, 0.9);
}

AudioBuffer SoundEffects::scoreChime(int step) {
    // Each combo step lifts the chime by a whole tone; the fifth adds a third note on top.
    Synth s(0.9, 1, false, "PuntajeGanado" + std::to_string(step));
    // Step counts from 1: step 1 gives root 72, step 5 gives 80.
    const int root = 72 + 2 * (step - 1);
    s.bell(0, Synth::note(root), 0.5, 0.18);
    s.bell(0.07, Synth::note(root + 4), 0.45, 0.2);
    // From step 5 on, two more bells complete the major chord and its octave: 80, 84, 87 and 92 at
    // step 5.
    if (step >= 5) {
        s.bell(0.14, Synth::note(root + 7), 0.45, 0.25);
        s.bell(0.21, Synth::note(root + 12), 0.4, 0.3);
    }
    return finish(s, 0.7);
}

AudioBuffer SoundEffects::starPop(int which) {
    Synth s(1.0, 1, false, "PuntajeBolita" + std::to_string(which));
    static const int notes[] = {79, 83, 86};
    // Out-of-range values are clamped to the nearest note, so 7 plays 86 like 2 does. The seed
    // above uses the unclamped value, so the noise may still differ.
    const int n = notes[std::min(2, std::max(0, which))];
    s.bell(0, Synth::note(n), 0.55, 0.25, 0, 1.3);
    // An octave above and 20 ms late, this softer bell adds a glint after the main strike.
    s.bell(0.02, Synth::note(n + 12), 0.25, 0.15);
    s.noise({.start = 0,
             .duration = 0.25,
             .amp = 0.15,
             .attack = 0.001,
             .decay = 0.06,
             .lowpass0 = 12000,
             .lowpass1 = 8000,
             .highpass = 5000});
    return finish(s, 0.75);
}

AudioBuffer SoundEffects::scoreLost() {
    Synth s(0.7, 1, false, "PuntajePerdido");
    // The first note sags by a semitone, and the second starts at 0.22 s, 30 ms before the first
    // ends. That overlap falls inside the 0.05 s release, so there is no gap between them.
    s.tone({.start = 0,
            .duration = 0.25,
            .f0 = Synth::note(67),
            .f1 = Synth::note(66),
            .amp = 0.5,
            .attack = 0.01,
            .release = 0.05,
            .wave = Wave::Square});
    s.tone({.start = 0.22,
            .duration = 0.45,
            .f0 = Synth::note(63),
            .f1 = Synth::note(58),
            .amp = 0.5,
            .attack = 0.01,
            .release = 0.25,
            .wave = Wave::Square});
    return finish(s, 0.6);
}

AudioBuffer SoundEffects::countingLoop() {
    // Half a second holding five ticks 0.1 s apart, so the loop keeps the beat across its seam.
    Synth s(0.5, 1, true, "SumandoPuntaje");
    // Ticks start at 0, 0.1, 0.2, 0.3 and 0.4 s and the last is over by 0.44 s. The next pass then
    // begins exactly one beat after it. A new loop length must stay a multiple of the spacing.
    for (int i = 0; i < 5; ++i) {
        s.tone({.start = i * 0.1,
                .duration = 0.04,
                .f0 = 1900,
                .f1 = 1700,
                .amp = 0.5,
                .attack = 0.001,
                .decay = 0.01,
                .release = 0.01});
    }
    return finish(s, 0.5);
}

AudioBuffer SoundEffects::pause(bool resume) {
    Synth s(0.5, 1, false, resume ? "PauseReanudar" : "Pause");
    // The same two notes serve both cases: rising 76 to 83 on resume, falling 83 to 76 on pause.
    const int a = resume ? 76 : 83, b = resume ? 83 : 76;
    s.bell(0, Synth::note(a), 0.5, 0.12);
    s.bell(0.09, Synth::note(b), 0.5, 0.15);
    return finish(s, 0.6);
}

AudioBuffer SoundEffects::victory() {
    Synth s(2.6, 2, false, "Victoria");
    static const int up[] = {0, 4, 7, 12, 16, 19, 24};
    // Seven bells climb two octaves, the last one at 0.54 s, just before the held chord enters at
    // 0.6 s.
    arpeggio(s, 0, 67, up, 7, 0.09, 0.45, 0.3);
    // The chord has the same root as the bells, an octave lower. Low notes lean left and high ones
    // right: 55 gets pan -0.25, 67 gets 0.35.
    for (int n : {55, 59, 62, 67}) {
        s.tone({.start = 0.6,
                .duration = 1.9,
                .f0 = Synth::note(n),
                .f1 = Synth::note(n),
                .amp = 0.18,
                .attack = 0.3,
                .release = 0.9,
                .wave = Wave::Saw,
                .pan = (n - 60) * 0.05,
                .vibratoHz = 5,
                .vibratoDepth = 0.06});
    }
    return finish(s);
}

AudioBuffer SoundEffects::youLose() {
    Synth s(1.6, 1, false, "YouLose");
    static const int down[] = {67, 63, 60};
    // Each note lasts 0.3 s but the next comes after 0.22 s, so they overlap by 80 ms and the fall
    // sounds joined.
    for (int i = 0; i < 3; ++i) {
        s.tone({.start = i * 0.22,
                .duration = 0.3,
                .f0 = Synth::note(down[i]),
                .f1 = Synth::note(down[i]),
                .amp = 0.45,
                .attack = 0.01,
                .release = 0.1,
                .wave = Wave::Triangle});
    }
    // Starts at 3 * 0.22 s, in step with the loop above, and slides down seven semitones. It ends
    // at 1.56 s, inside the buffer.
    s.tone({.start = 0.66,
            .duration = 0.9,
            .f0 = Synth::note(55),
            .f1 = Synth::note(48),
            .amp = 0.55,
            .attack = 0.01,
            .release = 0.5,
            .wave = Wave::Saw,
            .vibratoHz = 5,
            .vibratoDepth = 0.3});
    return finish(s);
}

AudioBuffer SoundEffects::nextLevel() {
    Synth s(1.1, 1, false, "SiguienteNivel");
    static const int up[] = {0, 4, 7, 12, 16};
    // A major chord with its octave and the third above, at notes 72 to 88. The last bell starts
    // at 0.32 s and would ring for 1.2 s, so the 1.1 s buffer bounds its tail.
    arpeggio(s, 0, 72, up, 5, 0.08, 0.45, 0.2);
    return finish(s, 0.7);
}

AudioBuffer SoundEffects::enterLevel() {
    Synth s(0.9, 1, false, "IngresarNivel");
    // Only root, fifth and octave (79, 86, 91), with no third, so the figure sounds open, neither
    // major nor minor.
    static const int up[] = {0, 7, 12};
    arpeggio(s, 0, 79, up, 3, 0.07, 0.5, 0.2);
    s.noise({.start = 0,
             .duration = 0.5,
             .amp = 0.25,
             .attack = 0.1,
             .release = 0.3,
             .lowpass0 = 1200,
             .lowpass1 = 7000,
             .highpass = 400});
    return finish(s, 0.7);
}

AudioBuffer SoundEffects::enterGalaxy() {
    Synth s(1.6, 2, false, "IngresarGalaxia");
    s.noise({.start = 0,
             .duration = 1.2,
             .amp = 0.4,
             .attack = 0.5,
             .release = 0.5,
             .lowpass0 = 500,
             .lowpass1 = 6000,
             .highpass = 200});
    // The chord swells for 0.5 s while the noise fades, so one hands over to the other. Pan is
    // symmetrical at the outer notes: -0.48 for 62 and 0.48 for 74.
    for (int n : {62, 66, 69, 74}) {
        s.tone({.start = 0.2,
                .duration = 1.3,
                .f0 = Synth::note(n),
                .f1 = Synth::note(n),
                .amp = 0.16,
                .attack = 0.5,
                .release = 0.6,
                .wave = Wave::Saw,
                .pan = (n - 68) * 0.08});
    }
    // An octave above the top note of the chord, struck once the chord has reached full level.
    s.bell(0.7, Synth::note(86), 0.4, 0.3);
    return finish(s);
}

AudioBuffer SoundEffects::sparkle() {
    Synth s(1.4, 2, false, "MireQueLindo");
    for (int i = 0; i < 8; ++i) {
        // Stepping by 5 modulo 17 scatters the pitches without repeats: 84, 89, 94, 99, 87, 92,
        // 97, 85. Even bells go left and odd ones right.
        s.bell(i * 0.07, Synth::note(84 + (i * 5) % 17), 0.3, 0.2, (i % 2 ? 0.5 : -0.5));
    }
    return finish(s, 0.7);
}

AudioBuffer SoundEffects::tambourine(int variant) {
    Synth s(0.35, 1, false, "pandero" + std::to_string(variant));
    // A skin tap and a cluster of inharmonic jingles; each variant a little brighter and longer.
    s.noise({.start = 0,
             .duration = 0.05,
             .amp = 0.5,
             .attack = 0.001,
             .decay = 0.01,
             .lowpass0 = 2500,
             .lowpass1 = 1200,
             .highpass = 150});
    const double jingle[] = {5200, 6900, 8300, 9700};
    for (int i = 0; i < 4; ++i) {
        // Variant 0 lowers the jingles by 4 percent, 1 keeps them as listed and 2 raises them by 4
        // percent. The 2 ms stagger keeps them from striking as one. Up to variant 2 all layers
        // fit the 0.35 s buffer; from 3 on their ends are cut.
        s.tone({.start = 0.002 * i,
                .duration = 0.25 + 0.04 * variant,
                .f0 = jingle[i] * (0.96 + 0.04 * variant),
                .f1 = jingle[i] * (0.96 + 0.04 * variant),
                .amp = 0.12,
                .attack = 0.001,
                .decay = 0.04 + 0.015 * variant,
                .tremoloHz = 45,
                .tremoloDepth = 0.7});
    }
    s.noise({.start = 0,
             .duration = 0.25 + 0.04 * variant,
             .amp = 0.35,
             .attack = 0.001,
             .decay = 0.05 + 0.01 * variant,
             .lowpass0 = 14000,
             .lowpass1 = 10000,
             .highpass = 5000});
    return finish(s, 0.7);
}

} // namespace assetgen

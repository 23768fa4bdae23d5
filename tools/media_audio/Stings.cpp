/*
 * Synthesises the win and loss stings and the button click by mixing short layers into one buffer
 * at set times in seconds. Two voices carry the tunes: a detuned saw pair for victory, a softer
 * triangle and saw for defeat. Room and finishing come last, on the whole mix. A cue hands the
 * same rng to its noisy helpers in turn, so reordering those calls can change how it sounds for a
 * given seed.
 */
#include "Stings.h"

#include <algorithm>
#include <cmath>

#include "Adsr.h"
#include "CueKit.h"
#include "Oscillator.h"
#include "SvFilter.h"

using Shape = Oscillator::Shape;
using Mode = SvFilter::Mode;

// Two saws about 10 cents apart beat slowly against each other; the different starting phases keep
// their edges from lining up at the attack.
Mono Stings::brass(double note, double held, double velocity) {
    const Adsr amp(0.02, 0.25, 0.75, 0.45);
    const double hz = Dsp::midi_to_hz(note);
    Oscillator a(Shape::SAW, 0.0), b(Shape::SAW, 0.37);
    SvFilter filter(Mode::LOW, 800.0, 1.1);
    Mono out(Dsp::samples_for(amp.length(held)));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        if (i % 16 == 0) {
            // The cutoff falls as the note rings: at velocity 0.9 it starts at 4140 Hz and settles
            // towards 1800. It is set on sample 0, so the constructor's 800 is never heard, and
            // then only every 16 samples to save work.
            filter.set(1800.0 + 2600.0 * velocity * std::exp(-t / 0.12), 1.1);
        }
        const double raw = 0.5 * (a.next(hz * 1.003) + b.next(hz * 0.997));
        out[i] = filter.process(raw) * amp.level(t, held) * velocity;
    }
    return out;
}

Mono Stings::reed(double note, double held, double bend) {
    const Adsr amp(0.08, 0.3, 0.8, 0.7);
    Oscillator tri(Shape::TRIANGLE), saw(Shape::SAW, 0.21);
    SvFilter filter(Mode::LOW, 1300.0, 0.8);
    Mono out(Dsp::samples_for(amp.length(held)));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        // The pitch starts to drop halfway through the held time: with a bend of 0.35 and 1.2
        // seconds held, it is 0.175 semitones down at 1.2 seconds and keeps falling after that.
        // The lower bound keeps a zero `held` from dividing by zero.
        const double sag = bend * std::max(0.0, (t - held * 0.5) / std::max(held, 0.01));
        // The vibrato grows to its full 0.12 semitones over the first half second, so the attack
        // stays in tune.
        const double vibrato = 0.12 * std::min(t / 0.5, 1.0) * std::sin(Dsp::TAU * 4.5 * t);
        const double hz = Dsp::midi_to_hz(note + vibrato - sag);
        out[i] = filter.process(tri.next(hz) + 0.25 * saw.next(hz)) * amp.level(t, held);
    }
    return out;
}

Mono Stings::victory(Rng& rng) {
    // G4 C5 E5 G5, then a held C major chord with a bell on every note and sparkle on top.
    struct Step {
        double at, note, held;
    };
    const Step motif[] = {{0.0, 67.0, 0.1}, {0.12, 72.0, 0.1}, {0.24, 76.0, 0.1}, {0.36, 79.0, 0.2}};
    Mono out;
    for (const Step& s : motif) {
        Mono note = brass(s.note, s.held, 0.9);
        Dsp::mix_at(out, note, s.at, 0.5);
        Mono bell =
            CueKit::ring(rng, 0.5, Dsp::midi_to_hz(s.note + 12.0), {{1.0, 1.0, 0.4}, {3.0, 0.2, 0.2}});
        Dsp::mix_at(out, bell, s.at, 0.12);
    }
    const double chord_at = 0.62;
    // C is sounded in three octaves (60, 72, 84), and five voices at 0.3 replace the motif's
    // single one at 0.5.
    for (double note : {72.0, 76.0, 79.0, 84.0, 60.0}) {
        Mono held = brass(note, 1.1, 1.0);
        Dsp::mix_at(out, held, chord_at, 0.3);
    }
    Mono timpani = CueKit::glide(Shape::SINE, 0.9, 140.0, 130.8, 0.05);
    CueKit::attack_decay(timpani, 0.002, 0.85);
    Dsp::mix_at(out, timpani, chord_at, 0.6);
    Mono sparkle = CueKit::crackle(rng, 1.2, 40.0, 5000.0);
    CueKit::swell(sparkle, 0.2, 1.0);
    Dsp::mix_at(out, sparkle, chord_at, 0.3);
    CueKit::room(out, 0.6, 0.3, 0.3, 0.8);
    CueKit::finish(out, 0.15);
    return out;
}

Mono Stings::defeat(Rng& rng) {
    // E4 D4 C4 falling to a long A3 that sags, over a dark A minor chord.
    struct Step {
        double at, note, held;
    };
    const Step line[] = {{0.0, 64.0, 0.3}, {0.36, 62.0, 0.3}, {0.72, 60.0, 0.3}, {1.08, 57.0, 1.2}};
    Mono out;
    for (const Step& s : line) {
        // Only the last note, held for 1.2 seconds, passes the test and sags.
        Mono note = reed(s.note, s.held, s.held > 1.0 ? 0.35 : 0.0);
        Dsp::mix_at(out, note, s.at, 0.5);
    }
    // Kept in its own buffer so the low-pass and swell below shape the chord without touching the
    // melody already in `out`.
    Mono chord;
    for (double note : {45.0, 52.0, 60.0}) {
        Mono pad = CueKit::sweep(Shape::SAW, 2.2, Dsp::midi_to_hz(note), Dsp::midi_to_hz(note - 0.2));
        Dsp::mix_into(chord, pad, 0, 0.3);
    }
    CueKit::lowpass(chord, 600.0, 0.8);
    CueKit::swell(chord, 0.5, 1.7);
    Dsp::mix_at(out, chord, 1.0, 0.6);
    // 55 Hz is an A, an octave under the chord's lowest note, and it enters at 1.08 with the long
    // A of the tune.
    Mono low = CueKit::glide(Shape::SINE, 1.6, 55.0, 52.0, 0.3);
    CueKit::attack_decay(low, 0.01, 1.5);
    Dsp::mix_at(out, low, 1.08, 0.4);
    Mono air = CueKit::swept_noise(rng, 1.8, Mode::BAND, 1200.0, 300.0, 2.0);
    CueKit::swell(air, 0.4, 1.4);
    Dsp::mix_at(out, air, 1.0, 0.1);
    CueKit::room(out, 0.75, 0.6, 0.35, 1.0);
    CueKit::finish(out, 0.2);
    return out;
}

Mono Stings::button(Rng& rng) {
    // Soft and short: a muted tick with a tiny rounded tone under it.
    Mono tick = CueKit::white_noise(rng, 0.008);
    CueKit::bandpass(tick, 2200.0, 1.5);
    CueKit::attack_decay(tick, 0.0003, 0.006);
    Mono tone = CueKit::glide(Shape::SINE, 0.045, 1500.0, 1150.0, 0.01);
    CueKit::attack_decay(tone, 0.0015, 0.035);
    // The layers are passed by address, so both buffers must still be alive here.
    Mono out = CueKit::layer({{&tick, 1.5}, {&tone, 0.5}});
    CueKit::lowpass(out, 6000.0);
    CueKit::finish(out, 0.008);
    return out;
}

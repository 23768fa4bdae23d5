/*
 * Renders single notes into fresh mono buffers, one sample at a time. The sustained voices mostly
 * shape themselves with an Adsr, which sets both the buffer length and the level at each moment;
 * the struck ones use exponential decays and end in a short fade. Bell and electric piano share
 * one frequency-modulation routine and differ mainly in its settings. Oscillators, filters and
 * phases are local to each call, so notes don't affect one another, except that the voices with
 * noise draw from the caller's generator and so depend on the order of calls.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

#include "Adsr.h"
#include "Oscillator.h"
#include "SvFilter.h"

using Shape = Oscillator::Shape;
using Mode = SvFilter::Mode;

Mono Instruments::pad(double note, double held, double brightness) {
    const Adsr amp(0.9, 1.0, 0.85, 1.6);
    const double hz = Dsp::midi_to_hz(note);
    Oscillator a(Shape::SAW, 0.0), b(Shape::SAW, 0.33), c(Shape::SAW, 0.71);
    SvFilter filter(Mode::LOW, 900.0, 0.8);
    // Brightness moves the centre of the cutoff from 500 to 2700 Hz, and the slow sine below
    // swings it by 35 percent either way. At 0.5 the centre is 1600 Hz and the swing runs from
    // 1040 to 2160 Hz.
    const double base_cutoff = 500.0 + 2200.0 * Dsp::clamp01(brightness);
    Mono out(Dsp::samples_for(amp.length(held)));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        // One sweep takes nearly five seconds, so a new cutoff every 32 samples is fine enough.
        // Sample 0 is included, so the constructor's 900 Hz is replaced before any sound passes.
        if (i % 32 == 0) {
            filter.set(base_cutoff * (1.0 + 0.35 * std::sin(Dsp::TAU * 0.21 * t)), 0.8);
        }
        // The outer saws sit about 7 cents below and above the note. At 220 Hz each drifts against
        // the middle one a little under once a second.
        const double raw = (a.next(hz * 0.9958) + b.next(hz) + c.next(hz * 1.0042)) / 3.0;
        out[i] = filter.process(raw) * amp.level(t, held);
    }
    return out;
}

// Phases are counted in cycles and `index` is the peak phase swing in radians. `index_decay` and
// `amp_decay` are time constants in seconds used as divisors, so they must be above zero. As the
// depth decays the sidebands die away, and the note ends close to a plain sine.
Mono Instruments::fm_voice(double note, double seconds, double ratio, double index, double index_decay,
                           double amp_decay, double attack) {
    const double hz = Dsp::midi_to_hz(note);
    Mono out(Dsp::samples_for(seconds));
    double carrier = 0.0;
    double modulator = 0.0;
    // A zero attack would make the first sample's ramp 0/0, hence the floor.
    const double a = std::max(attack, 1e-4);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        const double depth = index * std::exp(-t / index_decay);
        const double env = std::min(t / a, 1.0) * std::exp(-t / amp_decay);
        out[i] = std::sin(Dsp::TAU * carrier + depth * std::sin(Dsp::TAU * modulator)) * env;
        carrier += hz / Dsp::SAMPLE_RATE;
        modulator += hz * ratio / Dsp::SAMPLE_RATE;
        // Dropping whole cycles leaves the sines unchanged and keeps the phases small, so long
        // notes lose no precision.
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
    }
    Dsp::fade_out(out, 0.05);
    return out;
}

Mono Instruments::bell(double note, double velocity) {
    // A ratio of 3.5 puts sidebands between the harmonics of the note, which gives the metallic
    // colour. Velocity counts twice, in the modulation depth and in the level, so a soft note is
    // duller as well as quieter.
    Mono out = fm_voice(note, 2.6, 3.5, 2.2 * velocity, 0.5, 0.8, 0.002);
    Dsp::scale(out, velocity);
    return out;
}

Mono Instruments::epiano(double note, double held, double velocity) {
    // The extra 0.6 s is five of the damper's 0.12 s time constants, enough to bring the release
    // down to under one percent.
    const double length = held + 0.6;
    Mono body = fm_voice(note, length, 1.0, 1.3 * velocity, 0.35, 1.3, 0.002);
    Mono tine = fm_voice(note, 0.25, 14.0, 0.8, 0.03, 0.06, 0.0005);
    for (size_t i = 0; i < body.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        // The damper comes down when the key is let go.
        const double release = t < held ? 1.0 : std::exp(-(t - held) / 0.12);
        body[i] = (body[i] + (i < tine.size() ? 0.25 * tine[i] : 0.0)) * release * velocity;
    }
    Dsp::fade_out(body, 0.02);
    return body;
}

Mono Instruments::saw_bass(double note, double held, double velocity, double cutoff_hz) {
    const Adsr amp(0.003, 0.15, 0.7, 0.05);
    const double hz = Dsp::midi_to_hz(note);
    Oscillator saw(Shape::SAW), sub(Shape::SINE);
    SvFilter filter(Mode::LOW, cutoff_hz, 1.6);
    Mono out(Dsp::samples_for(amp.length(held)));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        if (i % 8 == 0) {
            // The cutoff starts at up to five times its resting value and falls back to it. With
            // 200 Hz and velocity 1 it opens at 1000 Hz and is near 494 Hz after 0.06 s.
            filter.set(cutoff_hz * (1.0 + 4.0 * velocity * std::exp(-t / 0.06)), 1.6);
        }
        const double raw = saw.next(hz) * 0.7 + sub.next(hz) * 0.6;
        // Saturating before the envelope keeps the grit constant while the note fades; after it,
        // quiet tails would turn clean.
        out[i] = std::tanh(1.5 * filter.process(raw)) * amp.level(t, held) * velocity;
    }
    return out;
}

Mono Instruments::round_bass(double note, double held, double velocity) {
    const Adsr amp(0.01, 0.4, 0.8, 0.25);
    const double hz = Dsp::midi_to_hz(note);
    Oscillator tri(Shape::TRIANGLE), sine(Shape::SINE);
    SvFilter filter(Mode::LOW, 700.0, 0.7);
    Mono out(Dsp::samples_for(amp.length(held)));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        out[i] = filter.process(0.6 * tri.next(hz) + 0.7 * sine.next(hz)) * amp.level(t, held) * velocity;
    }
    return out;
}

Mono Instruments::square_lead(double note, double held, double velocity) {
    const Adsr amp(0.008, 0.2, 0.7, 0.18);
    Oscillator square(Shape::SQUARE, 0.0, 0.4), octave(Shape::SAW, 0.5);
    SvFilter filter(Mode::LOW, 3200.0, 1.0);
    Mono out(Dsp::samples_for(amp.length(held)));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        // Added to the note number, so the depth is 0.2 semitone at any pitch. It is zero until
        // 0.25 s and full from 0.55 s.
        const double vibrato = 0.2 * Dsp::clamp01((t - 0.25) / 0.3) * std::sin(Dsp::TAU * 5.5 * t);
        const double hz = Dsp::midi_to_hz(note + vibrato);
        square.set_pulse_width(0.4 + 0.1 * std::sin(Dsp::TAU * 0.7 * t));
        const double raw = square.next(hz) + 0.2 * octave.next(hz * 2.0);
        out[i] = filter.process(raw) * amp.level(t, held) * velocity * 0.6;
    }
    return out;
}

Mono Instruments::flute(Rng& rng, double note, double held, double velocity) {
    const Adsr amp(0.07, 0.2, 0.85, 0.25);
    Oscillator sine(Shape::SINE), octave(Shape::SINE, 0.25);
    // The breath band stays an octave above the written note and ignores the vibrato.
    SvFilter breath(Mode::BAND, Dsp::midi_to_hz(note) * 2.0, 2.0);
    Mono out(Dsp::samples_for(amp.length(held)));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        const double vibrato = 0.13 * Dsp::clamp01((t - 0.3) / 0.4) * std::sin(Dsp::TAU * 5.0 * t);
        const double hz = Dsp::midi_to_hz(note + vibrato);
        // Breath starts at three times its settled strength, 0.75 against 0.25, for the puff at
        // the onset.
        const double air = breath.process(rng.randf_range(-1.0, 1.0)) * (0.25 + 0.5 * std::exp(-t / 0.08));
        out[i] = (sine.next(hz) + 0.18 * octave.next(2.0 * hz) + air) * amp.level(t, held) * velocity;
    }
    return out;
}

Mono Instruments::string_stab(double note, double held, double velocity) {
    const Adsr amp(0.006, 0.18, 0.45, 0.12);
    const double hz = Dsp::midi_to_hz(note);
    Oscillator a(Shape::SAW, 0.1), b(Shape::SAW, 0.6);
    SvFilter filter(Mode::LOW, 2500.0, 0.9);
    Mono out(Dsp::samples_for(amp.length(held)));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        if (i % 16 == 0) {
            // Falls from 4400 Hz towards 1400 Hz, passing about 2500 Hz at 0.08 s.
            filter.set(1400.0 + 3000.0 * std::exp(-t / 0.08), 0.9);
        }
        out[i] =
            filter.process(0.5 * (a.next(hz * 1.004) + b.next(hz * 0.996))) * amp.level(t, held) * velocity;
    }
    return out;
}

Mono Instruments::marimba(Rng& rng, double note, double velocity) {
    const double hz = Dsp::midi_to_hz(note);
    Mono out(Dsp::samples_for(0.9));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        const double fundamental = std::sin(Dsp::TAU * hz * t) * std::exp(-t / 0.28);
        const double fourth = 0.35 * std::sin(Dsp::TAU * hz * 3.93 * t) * std::exp(-t / 0.05);
        const double tenth = 0.12 * std::sin(Dsp::TAU * hz * 9.7 * t) * std::exp(-t / 0.015);
        // Random numbers are drawn only during the first 4 ms, while the click lasts.
        const double mallet = t < 0.004 ? rng.randf_range(-1.0, 1.0) * (1.0 - t / 0.004) * 0.3 : 0.0;
        out[i] = (fundamental + fourth + tenth + mallet) * std::min(t / 0.0008, 1.0) * velocity;
    }
    Dsp::fade_out(out, 0.05);
    return out;
}

Mono Instruments::pluck(double note, double velocity, double brightness) {
    const double hz = Dsp::midi_to_hz(note);
    Oscillator pulse(Shape::SQUARE, 0.0, 0.3);
    SvFilter filter(Mode::LOW, 800.0, 1.4);
    Mono out(Dsp::samples_for(0.5));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        if (i % 8 == 0) {
            filter.set(600.0 + 5000.0 * Dsp::clamp01(brightness) * std::exp(-t / 0.05), 1.4);
        }
        out[i] = filter.process(pulse.next(hz)) * std::exp(-t / 0.14) * std::min(t / 0.002, 1.0) * velocity;
    }
    Dsp::fade_out(out, 0.04);
    return out;
}

Mono Instruments::boing(double note, double velocity) {
    const double hz = Dsp::midi_to_hz(note);
    Oscillator sine(Shape::SINE);
    Mono out(Dsp::samples_for(0.45));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        // The pitch rises from the note towards an octave above it, with a wobble of up to 8
        // percent that dies away.
        const double spring = 1.0 + 1.0 * (1.0 - std::exp(-t / 0.05)) +
                              0.08 * std::sin(Dsp::TAU * 11.0 * t) * std::exp(-t / 0.2);
        out[i] = sine.next(hz * spring) * std::exp(-t / 0.15) * std::min(t / 0.003, 1.0) * velocity;
    }
    Dsp::fade_out(out, 0.05);
    return out;
}

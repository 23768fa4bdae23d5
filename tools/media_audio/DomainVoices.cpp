/*
 * Synthesises two long cues, each arranged around a fixed opening time. Voices and other lead-in
 * sounds build toward that time, and the impact sounds are layered with it as their start. Both
 * are then given a room and closed by CueKit::finish. All parts draw from the one Rng passed in,
 * so reordering, adding or removing a part that draws changes the parts after it for the same
 * seed.
 */
#include "DomainVoices.h"

#include <algorithm>
#include <cmath>

#include "CueKit.h"
#include "Oscillator.h"
#include "SvFilter.h"

using Shape = Oscillator::Shape;
using Mode = SvFilter::Mode;

Mono DomainVoices::sung(Rng& rng, double seconds, double from_note, double to_note, double glide_seconds,
                        Vowel vowel) {
    // A random starting phase keeps stacked voices from lining up into a single louder sawtooth.
    Oscillator glottis(Shape::SAW, rng.randf());
    SvFilter f1(Mode::BAND, vowel.f1, 6.0);
    SvFilter f2(Mode::BAND, vowel.f2, 8.0);
    SvFilter f3(Mode::BAND, vowel.f3, 10.0);
    Mono out(Dsp::samples_for(seconds));
    const double vibrato_rate = rng.randf_range(4.6, 5.6);
    const double vibrato_phase = rng.randf() * Dsp::TAU;
    const double glide = std::max(glide_seconds, 0.01);
    double drift = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        const double x = std::min(t / glide, 1.0);
        // The smoothstep curve has zero slope at both ends, so the glide leaves and lands without
        // a kink. A quarter of the way through, it has covered about 16% of the interval; after
        // the glide the note holds.
        const double note = from_note + (to_note - from_note) * (x * x * (3.0 - 2.0 * x));
        // Vibrato fades in, as a singer's does.
        const double vibrato =
            0.18 * std::min(t / 0.6, 1.0) * std::sin(Dsp::TAU * vibrato_rate * t + vibrato_phase);
        // This is a leaky random walk: each sample keeps 0.9995 of the drift, which is forgotten
        // over roughly 2000 samples, 45 ms. It typically wanders about 0.03 of a semitone, and
        // without the leak it would stray without limit.
        drift = drift * 0.9995 + rng.randf_range(-1.0, 1.0) * 0.0015;
        // Vibrato and drift are added in semitones before the conversion, so they sound equally
        // deep on low and high notes.
        const double hz = Dsp::midi_to_hz(note + vibrato + drift);
        // A little noise beside the sawtooth adds breath.
        const double source = glottis.next(hz) + rng.randf_range(-0.08, 0.08);
        // The three formant filters run side by side on the same source. Chained one after
        // another, they would remove each other's bands.
        out[i] = f1.process(source) + 0.55 * f2.process(source) + 0.3 * f3.process(source);
    }
    return out;
}

// Sings each note with two voices detuned by 0.08 semitone either way, which beat slowly against
// each other, about 4 times a second at 440 Hz. Both start lift semitones low and slide up to the
// note. The gain is shared by note count, not voice count: four notes give 0.25 per voice. With no
// notes the result is empty.
Mono DomainVoices::choir(Rng& rng, double seconds, const std::vector<double>& notes, double lift,
                         double glide_seconds, Vowel vowel) {
    Mono out;
    for (double note : notes) {
        for (double detune : {-0.08, 0.08}) {
            Mono voice = sung(rng, seconds, note - lift + detune, note + detune, glide_seconds, vowel);
            Dsp::mix_into(out, voice, 0, 1.0 / static_cast<double>(notes.size()));
        }
    }
    return out;
}

// A sine whose pitch drops quickly makes the drum head, and band-limited noise the stick. Only the
// noise varies from hit to hit.
Mono DomainVoices::taiko(Rng& rng) {
    Mono skin = CueKit::glide(Shape::SINE, 0.6, 125.0, 58.0, 0.05);
    CueKit::attack_decay(skin, 0.001, 0.5);
    Mono slap = CueKit::white_noise(rng, 0.08);
    CueKit::bandpass(slap, 300.0, 1.0);
    CueKit::attack_decay(slap, 0.0005, 0.07);
    Mono out = CueKit::layer({{&skin, 1.0}, {&slap, 1.0}});
    Dsp::saturate(out, 1.5);
    return out;
}

Mono DomainVoices::veyl_domain(Rng& rng) {
    const double open = VEYL_OPENING;
    const double total = open + 2.1;
    // A choir on "ah" rising a whole tone into a D major seventh.
    Mono voices = choir(rng, total, {62.0, 66.0, 69.0, 73.0}, 2.0, open - 0.2, Vowel{800.0, 1150.0, 2900.0});
    for (size_t i = 0; i < voices.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        // Both branches equal 1 at the opening, so the peak falls exactly there. Halfway to it the
        // gain is about 0.33, and one second after it about 0.2. The choir's slide ends 0.2 s
        // earlier, so the final chord is in tune at the peak.
        const double env = t < open ? std::pow(t / open, 1.6) : std::exp(-(t - open) * 1.6);
        voices[i] *= env;
    }
    // Glitter that climbs and thickens toward the opening.
    Mono glitter;
    const int pings = 24;
    for (int k = 0; k < pings; ++k) {
        const double x = static_cast<double>(k) / pings;
        // The eased curve packs the pings closer together: the first gap is about 0.12 s and the
        // last about 0.008 s. They run from 0.25 s to just under 1.75 s, all before the opening.
        const double when = 0.25 + (open - 0.3) * (1.0 - (1.0 - x) * (1.0 - x));
        // The pitch climbs toward two octaves above 1200 Hz, with up to 3% of random detuning.
        const double hz = 1200.0 * std::pow(4.0, x) * rng.randf_range(0.97, 1.03);
        Mono ping = CueKit::ring(rng, 0.3, hz, {{1.0, 1.0, 0.25}, {2.0, 0.3, 0.15}});
        Dsp::mix_at(glitter, ping, when, 0.08 + 0.1 * x);
    }
    Mono wash = CueKit::swept_noise(rng, open, Mode::BAND, 2000.0, 7000.0, 1.2);
    // Rise and fall add up to the buffer's length, so the wash peaks 50 ms before the opening and
    // is gone when the bloom enters.
    CueKit::swell(wash, open - 0.05, 0.05);
    // The bloom: a bright chord, a sub and a bell that rings on.
    Mono bloom;
    for (double note : {50.0, 57.0, 62.0, 66.0, 69.0, 76.0}) {
        // Equal start and end pitches make the sweep a steady tone.
        Mono tone = CueKit::sweep(Shape::SAW, 2.0, Dsp::midi_to_hz(note), Dsp::midi_to_hz(note));
        Dsp::mix_into(bloom, tone, 0, 0.16);
    }
    CueKit::lowpass_sweep(bloom, 6000.0, 1200.0, 0.9);
    CueKit::attack_decay(bloom, 0.01, 1.9);
    Mono sub = CueKit::glide(Shape::SINE, 1.8, 70.0, 34.0, 0.2);
    CueKit::attack_decay(sub, 0.003, 1.7);
    Mono bell = CueKit::ring(rng, 2.0, Dsp::midi_to_hz(86.0),
                             {{1.0, 0.6, 1.8}, {2.0, 0.3, 1.4}, {3.0, 0.2, 1.0}, {4.17, 0.1, 0.7}});
    // Entries without a start time begin at zero; the last three wait for the opening, so changing
    // the constant moves them together with the envelopes above.
    Mono out = CueKit::layer({{&voices, 1.0},
                              {&glitter, 1.0},
                              {&wash, 0.12},
                              {&bloom, 0.9, open},
                              {&sub, 1.0, open},
                              {&bell, 0.4, open}});
    CueKit::room(out, 0.8, 0.3, 0.4, 1.0);
    CueKit::finish(out, 0.2);
    return out;
}

Mono DomainVoices::morrak_domain(Rng& rng) {
    const double open = MORRAK_OPENING;
    const double total = open + 2.3;
    // Low voices on "oh" around a minor second that never resolves.
    Mono voices = choir(rng, total, {38.0, 45.0, 50.0, 51.0}, 0.0, 0.1, Vowel{450.0, 800.0, 2830.0});
    for (size_t i = 0; i < voices.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        // The voices start at 0.3 of full level, present from the beginning, and reach 1 at the
        // opening. The fade-in below removes the step this would leave at the first sample.
        const double env = t < open ? 0.3 + 0.7 * std::pow(t / open, 1.3) : std::exp(-(t - open) * 1.3);
        voices[i] *= env;
    }
    Dsp::fade_in(voices, 0.3);
    // Shrine drums gathering speed into the opening.
    Mono drums;
    // The gaps shrink from 0.9 s to 0.09 s, and the last beat lands 50 ms before the opening at
    // 2.3 s.
    const double beats[] = {0.0, 0.9, 1.45, 1.8, 2.02, 2.16, 2.25};
    // The bound must match the number of beats. Gains climb from 0.45 to 0.93.
    for (int i = 0; i < 7; ++i) {
        Mono hit = taiko(rng);
        Dsp::mix_at(drums, hit, beats[i], 0.45 + 0.08 * i);
    }
    Mono shrine_bell = CueKit::ring(rng, 3.0, 196.0,
                                    {{1.0, 0.6, 3.0}, {2.76, 0.4, 2.2}, {5.4, 0.25, 1.5}, {8.9, 0.12, 0.9}});
    Mono undertow = CueKit::sweep(Shape::SAW, open, 36.7, 36.7);
    CueKit::lowpass(undertow, 300.0);
    // As with the wash in the other cue, rise plus fall fills the buffer and the drone clears out
    // just before the impact.
    CueKit::swell(undertow, open - 0.05, 0.05);
    // The opening: a great gong, a boom, a tritone blare and a crunch.
    Mono gong = CueKit::ring(rng, 2.3, 82.0,
                             {{1.0, 0.5, 3.5},
                              {1.48, 0.45, 3.0},
                              {2.1, 0.4, 2.6},
                              {2.67, 0.35, 2.2},
                              {3.4, 0.3, 1.8},
                              {4.9, 0.2, 1.2},
                              {6.3, 0.12, 0.9}});
    Mono low = CueKit::glide(Shape::SINE, 2.0, 60.0, 27.0, 0.3);
    CueKit::attack_decay(low, 0.003, 1.9);
    Mono blare;
    for (double note : {38.0, 44.0, 50.0}) {
        // Each tone sags by 0.4 semitone over its length, so the blare sinks as it dies.
        Mono tone = CueKit::sweep(Shape::SAW, 2.1, Dsp::midi_to_hz(note), Dsp::midi_to_hz(note - 0.4));
        Dsp::mix_into(blare, tone, 0, 0.3);
    }
    CueKit::lowpass_sweep(blare, 3000.0, 400.0, 1.2);
    CueKit::attack_decay(blare, 0.02, 2.0);
    Mono crunch = CueKit::swept_noise(rng, 0.5, Mode::LOW, 6000.0, 200.0, 0.9);
    CueKit::attack_decay(crunch, 0.001, 0.45);
    Mono out = CueKit::layer({{&voices, 1.0},
                              {&drums, 1.0},
                              {&shrine_bell, 0.2},
                              {&undertow, 0.35},
                              {&gong, 0.5, open},
                              {&low, 1.0, open},
                              {&blare, 0.4, open},
                              {&crunch, 0.5, open}});
    // Saturation precedes the room so that it thickens the dry mix only. It lifts quiet samples by
    // about 1.58 times, which would also raise the reverb tail if the order were swapped.
    Dsp::saturate(out, 1.4);
    CueKit::room(out, 0.85, 0.4, 0.4, 1.2);
    CueKit::finish(out, 0.25);
    return out;
}

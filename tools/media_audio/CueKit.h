// The sound designer's toolbox for one-shot cues: noise bursts through moving
// filters, pitch glides, inharmonic rings, crackle, envelopes and a small room.
// Every random choice draws from the Rng it is handed, so a seed fixes the cue.
#pragma once

#include <vector>

#include "Dsp.h"
#include "Oscillator.h"
#include "SvFilter.h"
#include "core/Rng.h"

class CueKit {
  public:
    struct Partial {
        double ratio;  // of the base frequency
        double level;  // linear
        double decay;  // seconds for the partial to fall by about 60 dB
    };

    static Mono silence(double seconds);
    static Mono white_noise(Rng& rng, double seconds);
    // Noise through a filter whose cutoff glides exponentially from `from_hz` to `to_hz`.
    static Mono swept_noise(Rng& rng, double seconds, SvFilter::Mode mode, double from_hz, double to_hz,
                            double q);
    // A tone whose pitch falls (or rises) exponentially from `from_hz` toward `to_hz` with time constant
    // `tau`.
    static Mono glide(Oscillator::Shape shape, double seconds, double from_hz, double to_hz, double tau);
    // A tone whose pitch moves linearly in octaves from `from_hz` to `to_hz` over its whole length.
    static Mono sweep(Oscillator::Shape shape, double seconds, double from_hz, double to_hz);
    // Inharmonic partials with their own decays: bells, blades, metal.
    static Mono ring(Rng& rng, double seconds, double base_hz, const std::vector<Partial>& partials);
    // Random tiny clicks, `per_second` of them on average, each a few milliseconds of bright noise.
    static Mono crackle(Rng& rng, double seconds, double per_second, double brightness_hz);

    // Envelopes applied in place.
    static void attack_decay(Mono& sound, double attack, double decay_to_silence);
    static void swell(Mono& sound, double rise, double fall);  // slow rise, then fall, both curved
    static void tremolo(Mono& sound, double rate_hz, double depth);

    static void lowpass(Mono& sound, double cutoff_hz, double q = 0.707);
    static void highpass(Mono& sound, double cutoff_hz, double q = 0.707);
    static void bandpass(Mono& sound, double centre_hz, double q);
    // A filter sweep in place, exponential from `from_hz` to `to_hz` over the sound.
    static void lowpass_sweep(Mono& sound, double from_hz, double to_hz, double q);

    // A short, bright room: the cue sounds placed rather than dry.
    static void room(Mono& sound, double size, double damping, double wet, double tail_seconds);
    // Reverses in place: a swell into a hit.
    static void reverse(Mono& sound);
    // Sums layers with their gains and start times into one sound.
    struct Layer {
        const Mono* sound;
        double gain;
        double start = 0.0;
    };
    static Mono layer(const std::vector<Layer>& layers);
    // Closes a finished cue: trims trailing near-silence and fades the last milliseconds.
    static void finish(Mono& sound, double fade_seconds = 0.02);

  private:
    // Runs the sound through one filter in place, fixed or with its cutoff gliding exponentially.
    static void _filter(Mono& sound, SvFilter::Mode mode, double cutoff_hz, double q);
    static void _filter_sweep(Mono& sound, SvFilter::Mode mode, double from_hz, double to_hz, double q);
};

// Loudness matching: sounds are measured through the ear-weighting curve
// broadcasters use (a high-shelf lift and a bass roll-off), then brought to a
// target level under a peak ceiling, with a soft knee for the few peaks above it.
#pragma once

#include "Dsp.h"
#include "Stereo.h"

class Loudness {
  public:
    struct Result {
        double gain_db = 0.0;
        double limited_peaks = 0;  // share of samples the soft knee touched
    };

    // Loudness of the loudest window, in dB relative to a full-scale sine's weighting.
    static double loudest_window(const Mono& sound, double window_seconds);
    // Loudness of a whole stereo track, quiet stretches included.
    static double average(const Stereo& track);

    // Brings a cue's loudest window to `target_db`; peaks stop at `ceiling_db`.
    static Result normalise(Mono& sound, double target_db, double ceiling_db, double window_seconds);
    static Result normalise(Stereo& track, double target_db, double ceiling_db);

    // Memoryless, so it keeps a loop seamless: unity below the knee, then a tanh bend up to the ceiling.
    static double soft_limit(double sample, double ceiling);

  private:
    static Mono weighted(const Mono& sound);
    static double apply_gain_and_limit(Mono& channel, double gain, double ceiling);
};

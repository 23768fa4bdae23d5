// Loudness matching: sounds are measured through the ear-weighting curve
// broadcasters use (a high-shelf lift and a bass roll-off), then brought to a
// target level under a peak ceiling. The few peaks above it are turned down by
// a smooth gain that looks ahead of them and lets go slowly, so their shape is
// kept: a bending knee would flatten their tops into a buzz.
#pragma once

#include <vector>

#include "Dsp.h"
#include "Stereo.h"

class Loudness {
  public:
    struct Result {
        double gain_db = 0.0;
        double limited_peaks = 0;  // share of samples the limiter turned down
    };

    // Loudness of the loudest window, in dB relative to a full-scale sine's weighting.
    static double loudest_window(const Mono& sound, double window_seconds);
    // Loudness of a whole stereo track, quiet stretches included.
    static double average(const Stereo& track);

    // Peaks may go this far over the ceiling before the limiter takes them back:
    // enough for a transient to keep its snap.
    static constexpr double PUSH_DB = 3.0;

    // Brings a cue's loudest window to `target_db`; peaks stop at `ceiling_db`, and the
    // gain never puts one more than `push_db` over it.
    static Result normalise(Mono& sound, double target_db, double ceiling_db, double window_seconds,
                            double push_db = PUSH_DB);
    static Result normalise(Stereo& track, double target_db, double ceiling_db);

    // Looks this far ahead of (and behind) a peak, and lets go of it this slowly.
    static constexpr double LOOKAHEAD_SECONDS = 0.0015;
    static constexpr double RELEASE_SECONDS = 0.04;

    // Multiplies the channels (one, or a linked pair) by `gain` and turns every peak
    // above `ceiling` down with a smooth gain curve; on a loop the curve runs round the
    // end, so the seam stays clean. Returns the share of samples turned down.
    static double apply_gain_and_limit(std::vector<Mono*> channels, double gain, double ceiling, bool loop);

  private:
    static Mono weighted(const Mono& sound);
};

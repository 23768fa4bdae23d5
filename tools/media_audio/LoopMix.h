// The mixing desk of a music track: voices are placed on a timeline one loop
// long plus a tail, sent to a shared reverb and echo, and at the end the tail
// is folded back onto the start so the last sample runs into the first.
#pragma once

#include <optional>

#include "Dsp.h"
#include "Stereo.h"

class LoopMix {
  public:
    struct Send {
        double reverb = 0.0;
        double delay = 0.0;
    };
    struct Effects {
        double reverb_size = 0.7;
        double reverb_damping = 0.4;
        double reverb_width = 1.0;
        double reverb_return = 1.0;
        double delay_seconds = 0.375;
        double delay_feedback = 0.35;
        double delay_tone_hz = 3500.0;
        double delay_return = 0.5;
    };

    LoopMix(double loop_seconds, double tail_seconds);

    // Places a voice; start times past the loop wrap round, so a pattern may run over its end.
    // pan runs from -1 (left) to 1 (right).
    void add(const Mono& voice, double start_seconds, double gain, double pan, Send send);
    void add(const Mono& voice, double start_seconds, double gain, double pan) {
        add(voice, start_seconds, gain, pan, Send{0.0, 0.0});
    }
    // Adds a voice that was rendered straight onto the timeline (a long drone or riser).
    void add_bed(const Stereo& bed, double gain);

    // Runs the effects, folds the tail and returns exactly one loop, starting at the quietest
    // sample of its first few milliseconds (see `quiet_start`).
    Stereo finish(const Effects& effects) const;

    double loop_seconds() const { return _loop_seconds; }
    size_t loop_samples() const { return _loop_samples; }

    // Turns a loop round so it starts where both channels are nearest zero within `search`
    // samples of the top. An encoder starts a file from silence, so a start on a near-zero
    // sample keeps the wrap from end to start clean once compressed; a few milliseconds of
    // shift are far below what the beat can show.
    static void quiet_start(Stereo& loop, size_t search);

  private:
    static void fold(Mono& channel, size_t loop_samples);

    double _loop_seconds;
    size_t _loop_samples;
    Stereo _dry;
    Mono _reverb_send;
    Mono _delay_send;
};

// Places notes and hits on a track's loop by bar and beat instead of seconds,
// with optional swing on the off sixteenths.
#pragma once

#include <vector>

#include "LoopMix.h"
#include "Score.h"

class Arranger {
  public:
    Arranger(double bpm, int bars, double tail_seconds, int beats_per_bar = 4);

    // Whether `bar` lies in the part from `first` up to (not including) `end`.
    static bool in_part(int bar, int first, int end) { return bar >= first && bar < end; }

    double beat_seconds() const { return _beat; }
    int bars() const { return _bars; }
    double at(double bar, double beat) const;
    void set_swing(double amount) { _swing = amount; }

    void place(const Mono& voice, double bar, double beat, double gain, double pan, LoopMix::Send send = {});
    // Renders and places every note of a phrase that starts at (bar, beat);
    // `render(midi, seconds_held)` makes one note.
    template <class Render>
    void phrase(const std::vector<Score::Note>& notes, double bar, double beat, double gain, double pan,
                LoopMix::Send send, Render render) {
        for (const Score::Note& n : notes) {
            place(render(n.midi, n.length * _beat), bar, beat + n.beat, gain, pan, send);
        }
    }

    // Shapes a bed rendered `overlap` samples longer than the loop so that, once its
    // end wraps onto its start, the two cross-fade with no seam.
    static void shape_for_wrap(Mono& bed, size_t loop_samples, size_t overlap);
    size_t loop_samples() const { return _mix.loop_samples(); }

    Stereo finish(const LoopMix::Effects& effects) const { return _mix.finish(effects); }

  private:
    double _beat;
    int _bars;
    int _beats_per_bar;
    double _swing = 0.0;
    LoopMix _mix;
};

// The melodic voices of the music tracks. Each renders one note to a buffer
// that the track places on its timeline: pads, bells, electric piano, basses,
// leads, a flute, string stabs, marimba and plucks.
#pragma once

#include "Dsp.h"
#include "core/Rng.h"

class Instruments {
  public:
    // Slow detuned saws under a breathing low-pass; `brightness` 0..1 opens the filter.
    static Mono pad(double note, double held, double brightness);
    // A glassy bell from two-operator frequency modulation.
    static Mono bell(double note, double velocity);
    // A tine piano: a sine modulated by its own pitch, with a bright strike.
    static Mono epiano(double note, double held, double velocity);
    // A driving bass: saw plus sub under a plucked filter envelope.
    static Mono saw_bass(double note, double held, double velocity, double cutoff_hz);
    // A soft round bass: triangle and sine.
    static Mono round_bass(double note, double held, double velocity);
    // A square lead with delayed vibrato.
    static Mono square_lead(double note, double held, double velocity);
    // A breathy flute: sine with a touch of its octave and filtered breath.
    static Mono flute(Rng& rng, double note, double held, double velocity);
    // A short string-section chord hit (one note of it).
    static Mono string_stab(double note, double held, double velocity);
    // A wooden bar: fundamental, its fourth and tenth partials and a mallet click.
    static Mono marimba(Rng& rng, double note, double velocity);
    // A plucked pulse with a quick filter snap.
    static Mono pluck(double note, double velocity, double brightness);
    // A cartoon boing: a sine springing up in pitch and wobbling.
    static Mono boing(double note, double velocity);

  private:
    static Mono fm_voice(double note, double seconds, double ratio, double index, double index_decay,
                         double amp_decay, double attack);
};

// Attack, decay, sustain and release, evaluated at any time of a note, so a
// voice can be rendered in one pass without keeping envelope state.
#pragma once

class Adsr {
  public:
    Adsr(double attack, double decay, double sustain, double release);

    // Level at `t` seconds after the note starts; the key is let go at `held`.
    double level(double t, double held) const;
    // How long the note sounds in all, release included.
    double length(double held) const { return held + _release; }

  private:
    double held_level(double t) const;

    double _attack;
    double _decay;
    double _sustain;
    double _release;
};

// The result stings and the menu click: a bright rising fanfare for a win, a
// falling minor line for a loss, and a short soft click for buttons.
#pragma once

#include "Dsp.h"
#include "core/Rng.h"

class Stings {
  public:
    static Mono victory(Rng& rng);
    static Mono defeat(Rng& rng);
    static Mono button(Rng& rng);

  private:
    // A brassy note: detuned saws whose filter opens on the attack.
    static Mono brass(double note, double held, double velocity);
    // A soft reed for the sad line: triangle and a little saw, slow vibrato, falling at the end.
    static Mono reed(double note, double held, double bend);
};

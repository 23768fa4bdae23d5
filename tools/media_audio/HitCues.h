// Battle cues for bodies meeting bodies: punches, blocks, deflections, the
// black flash and the arena fighters' melee strikes. Each is short, with a
// low body for weight, a noise crack for contact and its own colour on top.
#pragma once

#include "Dsp.h"
#include "core/Rng.h"

class HitCues {
  public:
    static Mono punch(Rng& rng);
    static Mono user_punch(Rng& rng);
    static Mono user_heavy_punch(Rng& rng);
    static Mono guard(Rng& rng);
    static Mono parry(Rng& rng);
    static Mono flash_impact(Rng& rng);
    static Mono black_flash(Rng& rng);
    static Mono user_rennoa_counter(Rng& rng);
    static Mono user_garvo_clap(Rng& rng);
    static Mono user_holvard_light(Rng& rng);
    static Mono user_holvard_heavy(Rng& rng);

  private:
    // A sine that drops in pitch as it dies: the chest of every hit.
    static Mono thump(double seconds, double from_hz, double to_hz, double tau, double decay);
    static Mono noise_tick(Rng& rng, double seconds, double highpass_hz, double decay);
};

// Battle cues for techniques and weapons: the pull of blue, the blast of red,
// the fusion beam, blades, fire, healing, domains and the arena fighters'
// swings and cuts. Projectiles are pitched sweeps, domains low booms, heals
// shimmering chords, swings filtered whooshes.
#pragma once

#include "Dsp.h"
#include "core/Rng.h"

class TechniqueCues {
  public:
    static Mono blue(Rng& rng);
    static Mono red(Rng& rng);
    static Mono purple(Rng& rng);
    static Mono slash(Rng& rng);
    static Mono fire(Rng& rng);
    static Mono heal(Rng& rng);
    static Mono domain(Rng& rng);
    static Mono user_morrak_dismantle(Rng& rng);
    static Mono user_world_slash(Rng& rng);
    static Mono user_weapon_swing_1(Rng& rng);
    static Mono user_weapon_swing_2(Rng& rng);
    static Mono user_weapon_swing_3(Rng& rng);
    static Mono user_weapon_switch(Rng& rng);

  private:
    static Mono whoosh(Rng& rng, double seconds, double from_hz, double to_hz, double q, double rise);
    static Mono boom(double seconds, double from_hz, double to_hz, double tau);
};

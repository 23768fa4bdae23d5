// Drums for the music tracks, built from noise and pitched sines. Every hit
// draws fresh noise from the kit's own seeded Rng, so repeats differ a little
// the way real hits do, yet a track renders the same every time.
#pragma once

#include <array>
#include <cstdint>

#include "Dsp.h"
#include "core/Rng.h"

class DrumKit {
  public:
    explicit DrumKit(uint64_t seed);

    // `punch` 0..1: from a soft heartbeat to a driving club kick.
    Mono kick(double punch);
    Mono snare(double tone_hz, double snappy);
    Mono hat(bool open);
    Mono clap();
    Mono tom(double hz);
    Mono shaker();
    Mono rim();
    Mono cowbell();
    Mono cymbal(double seconds);

  private:
    Mono noise(double seconds);
    // The metal of hats and cymbals: equal square waves at `pitches_hz` times `multiplier`.
    static Mono _square_metal(double seconds, const std::array<double, 6>& pitches_hz, double multiplier);

    Rng _rng;
};

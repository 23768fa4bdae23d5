// The two domain-naming voices. Each swells through the fighter's naming time
// and blooms exactly when the domain opens, so a voice started part-way
// through a chant still lands its climax on the opening: a rising bright choir
// for the first fixed fighter, a low shrine choir and drums for the second.
#pragma once

#include <vector>

#include "Dsp.h"
#include "core/Rng.h"

class DomainVoices {
  public:
    // When the domain opens, seconds into each voice; these match the fighters' naming times.
    static constexpr double VEYL_OPENING = 1.8;
    static constexpr double MORRAK_OPENING = 2.3;

    static Mono veyl_domain(Rng& rng);
    static Mono morrak_domain(Rng& rng);

  private:
    struct Vowel {
        double f1, f2, f3;
    };
    // One sung voice: a sawtooth glottis through three formants, with vibrato and a
    // little random drift in pitch so a chord of them sounds like people.
    static Mono sung(Rng& rng, double seconds, double from_note, double to_note, double glide_seconds,
                     Vowel vowel);
    static Mono choir(Rng& rng, double seconds, const std::vector<double>& notes, double lift,
                      double glide_seconds, Vowel vowel);
    static Mono taiko(Rng& rng);
};

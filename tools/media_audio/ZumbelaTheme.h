// "meme_zumbela": playful and bouncy, built on drums. F major, an octave-
// jumping bass, marimba tunes, a pulse lead, toms, claps, cowbell and the
// odd cartoon boing, with a little swing on the sixteenths. Two and a half
// minutes a round: verses and choruses twice, a bridge in the minor chords,
// the tune on a new voice and the hook lifted a whole tone.
#pragma once

#include "Stereo.h"

class ZumbelaTheme {
  public:
    static constexpr double BPM = 126.0;
    static constexpr int BARS = 80;

    static Stereo render();
};

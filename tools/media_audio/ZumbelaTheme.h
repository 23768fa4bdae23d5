// "meme_zumbela": playful and bouncy, built on drums. F major, an octave-
// jumping bass, marimba tunes, a pulse lead, toms, claps, cowbell and the
// odd cartoon boing, with a little swing on the sixteenths.
#pragma once

#include "Stereo.h"

class ZumbelaTheme {
  public:
    static constexpr double BPM = 126.0;
    static constexpr int BARS = 34;

    static Stereo render();
};

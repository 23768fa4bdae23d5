// "mistway": moody and unhurried. A minor with a Dorian colour, electric
// piano chords over a fog of filtered noise, half-time drums, a round bass
// and a breathy flute. Two tunes, a bell interlude, a bridge of minor
// sevenths on the electric piano, the tunes again with bells trailing, and a
// quiet coda: two and a half minutes before it comes round.
#pragma once

#include "Stereo.h"

class MistwayTheme {
  public:
    static constexpr double BPM = 92.0;
    static constexpr int BARS = 60;

    static Stereo render();
};

// "mistway": moody and unhurried. A minor with a Dorian colour, electric
// piano chords over a fog of filtered noise, half-time drums, a round bass
// and a breathy flute; a bell interlude echoes in the middle.
#pragma once

#include "Stereo.h"

class MistwayTheme {
  public:
    static constexpr double BPM = 92.0;
    static constexpr int BARS = 24;

    static Stereo render();
};

// The default battle song "tideglass": driving and tense. E minor with the
// raised seventh's bite, a galloping sixteenth bass, four-on-the-floor drums,
// syncopated string stabs and a square lead. Two and a half minutes before it
// comes round: verses and choruses, two breakdowns, a half-time bridge, a
// snare-roll build into a chorus lifted a whole tone, and a solo.
#pragma once

#include "Stereo.h"

class TideglassTheme {
  public:
    static constexpr double BPM = 148.0;
    static constexpr int BARS = 96;

    static Stereo render();
};

// The default battle song "tideglass": driving and tense. E minor with the
// raised seventh's bite, a galloping sixteenth bass, four-on-the-floor drums,
// syncopated string stabs and a square lead, with a breakdown before the
// second half.
#pragma once

#include "Stereo.h"

class TideglassTheme {
  public:
    static constexpr double BPM = 148.0;
    static constexpr int BARS = 40;

    static Stereo render();
};

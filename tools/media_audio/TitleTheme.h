// The menu theme "tessaril": calm and wide. Slow pads in D major with a
// Lydian lift, a glass-bell arpeggio, a flute that enters after the
// introduction and a heartbeat of soft percussion in the second half.
#pragma once

#include "Stereo.h"

class TitleTheme {
  public:
    static constexpr double BPM = 72.0;
    static constexpr int BARS = 20;

    static Stereo render();
};

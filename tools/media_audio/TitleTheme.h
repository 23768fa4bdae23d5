// The menu theme "tessaril": calm and wide. Slow pads in D major with a
// Lydian lift and a glass-bell arpeggio; a flute sings two tunes, the bells
// take a third alone, then both tunes return over a soft heartbeat, the
// electric piano answering. About two and a half minutes a round.
#pragma once

#include "Stereo.h"

class TitleTheme {
  public:
    static constexpr double BPM = 72.0;
    static constexpr int BARS = 46;

    static Stereo render();
};

// The training floors' bosses as round badges on clear backgrounds, shown in
// the boss node of the route map: the rooted curse of the forest, the
// patchwork shape-shifter of the station and the molten curse of the depths.
// Also the prequel guardian spirit that hovers behind its fighter.
#pragma once

#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class BossArt {
  public:
    static constexpr int SIZE = 256;
    static PixelBuffer verdis(Studio& studio, Rng& rng);
    static PixelBuffer vesk(Studio& studio, Rng& rng);
    static PixelBuffer tormac(Studio& studio, Rng& rng);
    // 540 x 480, clear, fading out below.
    static PixelBuffer guardian_spirit(Studio& studio, Rng& rng);
};

// The summoned combatant in action, three poses side by side on one clear
// sheet (the views cut it into equal thirds): 0 the sweeping blade, 1 the
// rush, 2 the stomp. Each stands with its feet at 65 % of the cell height.
#pragma once

#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class QuorvathPoses {
  public:
    static constexpr int CELL = 384;
    static PixelBuffer sheet(Studio& studio, Rng& rng);
};

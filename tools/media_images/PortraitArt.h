// Square portraits: the fighter's bust over its backdrop, the face in the
// upper middle (the battle disc samples a circle around 38 % down) and the
// shoulders filling the lower edge, so the same picture works as a round
// avatar, a battle disc and a cropped hero band.
#pragma once

#include "FighterLook.h"
#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class PortraitArt {
  public:
    static constexpr int SIZE = 512;
    static PixelBuffer paint(Studio& studio, Rng& rng, const FighterLook& look);
};

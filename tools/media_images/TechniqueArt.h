// The battle sprites of techniques, on clear backgrounds so the views can
// spin, stretch and fade them: the blue pull, the red blast, the purple
// fusion, the black flash, the space slash, the fire arrow, the adaptation
// wheel and its model slash.
#pragma once

#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class TechniqueArt {
  public:
    static PixelBuffer blue(Studio& studio, Rng& rng);
    static PixelBuffer red(Studio& studio, Rng& rng);
    static PixelBuffer purple(Studio& studio, Rng& rng);
    static PixelBuffer black_flash(Studio& studio, Rng& rng);
    static PixelBuffer world_cut(Studio& studio, Rng& rng);
    static PixelBuffer fire_arrow(Studio& studio, Rng& rng);
    static PixelBuffer adaptation_wheel(Studio& studio, Rng& rng);
    static PixelBuffer adaptation_slash(Studio& studio, Rng& rng);

    // Shared with posters and trial art: a technique orb of any size drawn into `target`.
    static void orb(Studio& studio, PixelBuffer& target, Vec2d center, double radius, const char* kind,
                    Rng& rng);
};

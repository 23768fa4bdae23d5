// Creatures seen from the side on clear backgrounds, facing right with their
// feet on the bottom edge (the views mirror them to face left and raise them
// out of the ground from the head down): the six shadow shikigami, drawn in
// ink with violet rim light and pale eyes.
#pragma once

#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class CreatureArt {
  public:
    static PixelBuffer dog(Studio& studio, Rng& rng);
    static PixelBuffer nue(Studio& studio, Rng& rng);
    static PixelBuffer toad(Studio& studio, Rng& rng);
    static PixelBuffer serpent(Studio& studio, Rng& rng);
    static PixelBuffer rabbits(Studio& studio, Rng& rng);
    static PixelBuffer elephant(Studio& studio, Rng& rng);

  private:
    // Ink body, violet rim, a glowing eye at each point of `eyes`.
    static PixelBuffer _finish(Studio& studio, PixelBuffer body, const std::vector<Vec2d>& eyes,
                               double eye_radius);
};

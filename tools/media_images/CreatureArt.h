// Creatures seen from the side on clear backgrounds, facing right and standing
// on the bottom of the picture (the views mirror them to face left and raise
// them out of the ground from the head down): the six shadow shikigami, drawn
// in ink with violet rim light, pale ritual lines and pale eyes. Each is
// fitted inside its picture with a clear margin on every side, so no edge of
// the image ever cuts an ear, a wing or a tail.
#pragma once

#include <functional>
#include <vector>

#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class CreatureArt {
  public:
    // Clear pixels kept between a creature and every edge of its picture.
    static constexpr double PADDING = 10.0;

    static PixelBuffer dog(Studio& studio, Rng& rng);
    static PixelBuffer nue(Studio& studio, Rng& rng);
    static PixelBuffer toad(Studio& studio, Rng& rng);
    static PixelBuffer serpent(Studio& studio, Rng& rng);
    static PixelBuffer rabbits(Studio& studio, Rng& rng);
    static PixelBuffer elephant(Studio& studio, Rng& rng);

  private:
    using Draw = std::function<void(Canvas&, Rng&)>;
    // Draws the creature scaled and placed to stand inside the padding, then finishes it.
    static PixelBuffer _fitted(Studio& studio, int width, int height, uint64_t seed, const Draw& draw,
                               const std::vector<Vec2d>& eyes, double eye_radius);
    // Ink body, violet rim, a glowing eye at each point of `eyes`.
    static PixelBuffer _finish(PixelBuffer body, const std::vector<Vec2d>& eyes, double eye_radius);
};

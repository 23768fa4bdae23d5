// The meme brawl's six characters: battle sprites on clear backgrounds at the
// shapes the meme view draws them (a bust, a lazy blob, two round badges, a
// tall executioner, a ghostly blob), the executioner with its sword, and an
// opaque card picture of each for the selection cards and the opening.
#pragma once

#include <string>

#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class MemeArt {
  public:
    static constexpr int COUNT = 6;
    static constexpr int CARD_WIDTH = 480;
    static constexpr int CARD_HEIGHT = 400;

    // Character keys in menu order.
    static const char* key(int index);
    // Pixel size of a character's battle sprite (twice its world size).
    static Vec2d sprite_size(int index);
    static PixelBuffer sprite(Studio& studio, Rng& rng, int index);
    static PixelBuffer awakened(Studio& studio, Rng& rng);
    static PixelBuffer card(Studio& studio, Rng& rng, int index);
};

// The floors battles are fought on, seen from above and stretched over the
// arena (3:4, like the 2400 x 3200 world): the technique duel's courtyard,
// the two domain backdrops, the ruins, the three training floors and the meme
// brawl's ring. The middle stays calm so the fight drawn over it reads.
#pragma once

#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class StageArt {
  public:
    static constexpr int WIDTH = 768;
    static constexpr int HEIGHT = 1024;

    static PixelBuffer courtyard(Studio& studio, Rng& rng);
    static PixelBuffer void_domain(Studio& studio, Rng& rng);
    static PixelBuffer shrine_domain(Studio& studio, Rng& rng);
    static PixelBuffer ruins(Studio& studio, Rng& rng);
    static PixelBuffer forest(Studio& studio, Rng& rng);
    static PixelBuffer station(Studio& studio, Rng& rng);
    static PixelBuffer volcano(Studio& studio, Rng& rng);
    static PixelBuffer meme_ring(Studio& studio, Rng& rng);
};

// Victory posters: the winner large over a burst of its own light, its
// emblem, speed lines and its name in brush lettering with a "胜" seal. The
// arena's posters are 720 x 1160 (shown across the canvas, 1740 high); the
// technique duel's two fill the whole canvas and keep its lower part quiet
// for the time line and buttons laid over it. The second fixed fighter's
// poster carries a speech bubble exactly where the game blanks it and writes
// the farewell.
#pragma once

#include "FighterLook.h"
#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class PosterArt {
  public:
    static constexpr int ARENA_WIDTH = 720;
    static constexpr int ARENA_HEIGHT = 1160;
    static constexpr int DUEL_WIDTH = 720;
    static constexpr int DUEL_HEIGHT = 1560;

    static PixelBuffer arena(Studio& studio, Rng& rng, const FighterLook& look);
    static PixelBuffer duel_veyl(Studio& studio, Rng& rng);
    static PixelBuffer duel_morrak(Studio& studio, Rng& rng);

  private:
    struct Layout {
        int width;
        int height;
        Vec2d head;
        double scale;
        double title_y;    // baseline of the name
        double fade_from;  // where the lower shade starts
    };
    static void _burst(Studio& studio, PixelBuffer& p, Rng& rng, const FighterLook& look,
                       const Layout& layout);
    static PixelBuffer _compose(Studio& studio, Rng& rng, const FighterLook& look, const Layout& layout);
    static void _flourish(Studio& studio, PixelBuffer& p, Rng& rng, const FighterLook& look,
                          const Layout& layout);
    static void _title(Studio& studio, PixelBuffer& p, const FighterLook& look, const Layout& layout);
};

// The front end's pictures: the moonlit title cover (with the start and sound
// controls drawn where the title screen's hotspots lie), the four mode
// entrance pictures, the mode poster the roster screen borrows a corner of,
// and the two wide hero cards of the roster screen.
#pragma once

#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class MenuArt {
  public:
    // The cover fills canvas (0, 160, 1080, 1759); drawn at two thirds of that.
    static constexpr int COVER_WIDTH = 720;
    static constexpr int COVER_HEIGHT = 1173;
    // Mode pictures fill the 984 x 1600 panel; drawn at five eighths of it.
    static constexpr int MODE_WIDTH = 615;
    static constexpr int MODE_HEIGHT = 1000;
    static constexpr int CARD_WIDTH = 960;
    static constexpr int CARD_HEIGHT = 540;

    static PixelBuffer title_cover(Studio& studio, Rng& rng);
    static PixelBuffer vostrel_entrance(Studio& studio, Rng& rng);
    static PixelBuffer arena_entrance(Studio& studio, Rng& rng);
    static PixelBuffer training_entrance(Studio& studio, Rng& rng);
    static PixelBuffer meme_entrance(Studio& studio, Rng& rng);
    static PixelBuffer mode_poster(Studio& studio, Rng& rng);
    static PixelBuffer veyl_card(Studio& studio, Rng& rng);
    static PixelBuffer jaxtel_card(Studio& studio, Rng& rng);

    // Where the title screen's hotspots fall on the cover, in cover pixels.
    static Rect2 start_control();
    static Rect2 sound_control();
};

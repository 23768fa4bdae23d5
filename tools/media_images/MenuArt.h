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
    // The cover is scaled to cover the title screen's cover rectangle (1080 x
    // 1919 canvas pixels); painted at two thirds of that, so it is scaled by
    // 1.5 and nothing of it is cut away but a third of a pixel.
    static constexpr int COVER_WIDTH = 720;
    static constexpr int COVER_HEIGHT = 1280;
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
    // A canvas rectangle of the title screen in cover pixels, for the cover scaled to cover its rectangle.
    static Rect2 on_cover(const Rect2& canvas);
};

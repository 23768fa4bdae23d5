// The title screen's fixed places, in canvas pixels: the cover picture's
// rectangle and the two invisible hotspots laid over it. The cover is painted
// so that, scaled to cover its rectangle, its drawn start plate and sound disc
// lie under these hotspots; the picture's generator and its test read them here.
#pragma once

#include "engine/base/Rect2.h"

struct TitleLayout {
    static constexpr Rect2 COVER{0.0, 160.0, 1080.0, 1919.0};
    static constexpr Rect2 START_HOTSPOT{115.0, 1700.0, 850.0, 176.0};
    static constexpr Rect2 SOUND_HOTSPOT{925.0, 193.0, 125.0, 125.0};
};

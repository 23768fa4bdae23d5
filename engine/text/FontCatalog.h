// The game's fonts, made on first use and shared for the whole run: the
// sans-serif UI font covering Simplified Chinese, whose static weights stand
// in for a weight axis, and the brush-calligraphy display face.
#pragma once

#include <array>
#include <memory>

#include "engine/text/Font.h"
#include "engine/text/FontLocator.h"

class FontCatalog {
  public:
    // The UI font at the static weight nearest to `weight` (100 to 900).
    static std::shared_ptr<Font> ui_font(int weight = 400);
    // The brush face, falling back to the bold UI face for characters it lacks.
    static std::shared_ptr<Font> brush_font();
    // Nothing when no file of that weight (or no brush face) was found at all.
    static std::shared_ptr<FontFace> ui_face(int weight);
    static std::shared_ptr<FontFace> brush_face();

    static int nearest_weight(int weight);
    static const FontLocator& locator();

    static constexpr std::array<int, 7> UI_WEIGHTS{100, 300, 350, 400, 500, 700, 900};
    static constexpr const char* UI_FAMILY = "Noto Sans CJK SC";
};

// The one look of the game's pictures: deep navy grounds, the first fixed
// fighter's cyan, the second's crimson and gold for accents, with the ink and
// paper tones every picture shares.
#pragma once

#include "engine/base/Color.h"

struct ArtPalette {
    static constexpr Color NIGHT = Color{0.024f, 0.039f, 0.094f};         // 060a18
    static constexpr Color NAVY = Color{0.039f, 0.078f, 0.188f};          // 0a1430
    static constexpr Color NAVY_MID = Color{0.075f, 0.141f, 0.290f};      // 13244a
    static constexpr Color NAVY_LIGHT = Color{0.192f, 0.290f, 0.478f};    // 314a7a
    static constexpr Color CYAN = Color{0.420f, 0.792f, 1.0f};            // 6bcaff
    static constexpr Color CYAN_PALE = Color{0.776f, 0.937f, 1.0f};       // c6efff
    static constexpr Color CRIMSON = Color{1.0f, 0.349f, 0.478f};         // ff597a
    static constexpr Color CRIMSON_DEEP = Color{0.592f, 0.090f, 0.208f};  // 971735
    static constexpr Color GOLD = Color{1.0f, 0.824f, 0.478f};            // ffd27a
    static constexpr Color GOLD_DEEP = Color{0.745f, 0.545f, 0.227f};     // be8b3a
    static constexpr Color VIOLET = Color{0.737f, 0.514f, 1.0f};          // bc83ff
    static constexpr Color INK = Color{0.020f, 0.027f, 0.063f};           // 050710
    static constexpr Color PAPER = Color{1.0f, 0.965f, 0.910f};           // fff6e8
};

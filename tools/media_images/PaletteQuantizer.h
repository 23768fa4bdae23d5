// Cuts a picture down to at most 256 colours (median cut over the pixels,
// alpha included) so it can be stored as an indexed PNG: flat-shaded art
// loses nothing visible and the files shrink to a third or less.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class PaletteQuantizer {
  public:
    struct Result {
        std::vector<std::array<uint8_t, 4>> palette;  // RGBA entries
        std::vector<uint8_t> indices;                 // one per pixel
    };
    // `rgba` holds straight-alpha pixels; `colours` is at most 256.
    static Result quantize(const std::vector<uint8_t>& rgba, int colours = 256);
};

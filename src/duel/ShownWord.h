// A word or phrase a match can show the player, with the kind of effect that
// carries it ("notice" for the banner), so a view can rasterise its glyphs
// before the fight needs them. A text with numbers in it is its printf
// pattern ("黑闪 ×%lld").
#pragma once

#include <string_view>

struct ShownWord {
    std::string_view kind;
    std::string_view text;
};

// The two roster fighters of an arena battle by roster index: side 0 is the
// player's pick, side 1 the opponent's.
#pragma once

#include <array>

using ArenaChoices = std::array<int, 2>;

// Which drawing draws a roster fighter: the family in its roster row picks
// it, as the family picks its rules' module. Families without a drawing of
// their own get the neutral one.
#pragma once

#include <string_view>

#include "fighters/FighterFamily.h"

class FighterDrawing;

class FighterDrawingTable {
  public:
    static const FighterDrawing& of(FighterFamily family);
    // The drawing of a fighter id; the neutral one for an id the roster does not list.
    static const FighterDrawing& for_fighter(std::string_view id);
    static const FighterDrawing& neutral();
};

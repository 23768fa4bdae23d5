// One row of the roster table: a fighter's id (the definition's id, which
// every rule keyed by fighter reads), where its definition and portrait are,
// its display name, its slot in the selection grid and the module family that
// serves it.
#pragma once

#include <optional>
#include <string_view>

#include "fighters/FighterFamily.h"

struct RosterEntry {
    int index = 0;
    std::string_view id;
    std::string_view data_path;  // under the game's root, without the extension
    std::string_view display_name;
    std::string_view portrait;     // art key under the game's root, without the extension
    std::optional<int> grid_slot;  // none for a second form, which shares its first form's slot
    FighterFamily family = FighterFamily::veyl;
};

// One trial of the catalogue: the id used everywhere (match, screen nodes,
// its art under assets/menu/trials/ and its section in the achievements
// file), its name (also the achievement it unlocks), the side the human must
// play (or CHOICE_SIDE when the player picks), and its rules and goal texts.
#pragma once

#include <string_view>

struct TrialEntry {
    static constexpr int CHOICE_SIDE = -1;

    std::string_view id;
    std::string_view name;
    int side = 0;
    std::string_view rules;
    std::string_view goal;

    bool side_is_choice() const { return side != 0 && side != 1; }
};

// What the technique-duel pad's buttons mean for each fixed fighter, found by
// the fighter's id in the roster table: the technique each aimed button casts,
// the titles the buttons wear, and the fighter's own ways of pressing them
// (held chants and the purple modes of the first, the cleave on the press, the
// held space slash and the two side buttons of the second). The pad reads
// these rows instead of asking which fighter it serves.
#pragma once

#include <string_view>

class DuelV2Match;

struct DuelV2PadProfile {
    std::string_view fighter_id;

    // Technique keys of the aimed buttons. An empty ultimate key means the
    // fighter's current purple mode.
    std::string_view blue_key;
    std::string_view red_key;
    std::string_view ultimate_key;
    std::string_view fire_key;

    // Titles of the two technique buttons and the ultimate (empty: the
    // display name of the ultimate's technique), and the red button's note
    // (one %s for the cost).
    std::string_view blue_title;
    std::string_view red_title;
    std::string_view ultimate_title;
    std::string_view red_note;

    // Holding blue, red or the chanted purple chants them.
    bool chants = false;
    // The ultimate follows the purple-mode row; its self-centred "super" is
    // previewed on the fighter and never snapped to a range.
    bool purple_modes = false;
    // The punch's captions follow the style of the next punch.
    bool styled_punch = false;
    // The red button casts on the press, without aiming.
    bool red_on_press = false;
    // The ultimate is the space slash: it casts only once held for its
    // technique's hold time, and stays locked until the summon has adapted.
    bool space_slash = false;
    // The amplification and fire buttons, and the F key.
    bool side_buttons = false;
    // A cast of this key that goes through says so.
    std::string_view released_key;
    std::string_view released_notice;

    static const DuelV2PadProfile VEYL;
    static const DuelV2PadProfile MORRAK;

    // The row of a fighter id: the first fixed fighter's for its own id, the
    // second's for every other (the pad is only made for those two).
    static const DuelV2PadProfile& for_fighter(std::string_view id);
    static const DuelV2PadProfile& of(const DuelV2Match& battle, int side);
};

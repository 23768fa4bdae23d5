/*
 * Defines the two constant rows of pad behaviour and picks one by fighter id. `of` reads the id
 * from the fighter on the given side and passes it to `for_fighter`; both return references to
 * these shared rows, so nothing is copied.
 */
#include "duel/v2/ui/DuelV2PadProfile.h"

#include "duel/SkillKeys.h"
#include "duel/v2/DuelV2Match.h"
#include "duel/v2/ui/DuelV2PadWords.h"
#include "fighters/FighterRoster.h"
#include "fighters/morrak/MorrakKeys.h"
#include "fighters/veyl/VeylKeys.h"

// Designated initialisers must keep the struct's field order. The fields are views, so the text
// behind them must outlive the row, as string literals do.
const DuelV2PadProfile DuelV2PadProfile::VEYL{
    .fighter_id = FighterRoster::VEYL_ID,
    .blue_key = VeylKeys::BLUE,
    .red_key = VeylKeys::RED,
    .ultimate_key = "",
    .fire_key = SkillKeys::SUPER,
    .blue_title = "苍",
    .red_title = "赫",
    .ultimate_title = "",
    .red_note = DuelV2PadWords::AIMED_COST,
    .chants = true,
    .purple_modes = true,
    .styled_punch = true,
    .red_on_press = false,
    .space_slash = false,
    .side_buttons = false,
    .released_key = "",
    .released_notice = "",
};

// The released key equals the blue key, so the release notice belongs to that button's cast;
// change the two together.
const DuelV2PadProfile DuelV2PadProfile::MORRAK{
    .fighter_id = FighterRoster::MORRAK_ID,
    .blue_key = MorrakKeys::DISMANTLE,
    .red_key = MorrakKeys::CLEAVE,
    .ultimate_key = MorrakKeys::WORLD,
    .fire_key = MorrakKeys::SUPER,
    .blue_title = "解",
    .red_title = "捌",
    .ultimate_title = DuelV2PadWords::WORLD_SLASH,
    .red_note = DuelV2PadWords::CLOSE_CUT_COST,
    .chants = false,
    .purple_modes = false,
    .styled_punch = false,
    .red_on_press = true,
    .space_slash = true,
    .side_buttons = true,
    .released_key = MorrakKeys::DISMANTLE,
    .released_notice = "解 · 已释放",
};

const DuelV2PadProfile& DuelV2PadProfile::for_fighter(std::string_view id) {
    return id == VEYL.fighter_id ? VEYL : MORRAK;
}

const DuelV2PadProfile& DuelV2PadProfile::of(const DuelV2Match& battle, int side) {
    return for_fighter(battle.fighter(side).definition.id);
}

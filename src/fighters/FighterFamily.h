// Which module serves a roster fighter: the two fixed fighters, the adaptive
// and the delayed-punch fighters, and the arena's mechanics modules. A closed
// set the rules define, with its one table of words for logs and docs.
#pragma once

#include <optional>
#include <string_view>

#include "core/WordTable.h"

enum class FighterFamily {
    veyl,          // the first fixed fighter
    morrak,        // the second fixed fighter, with its summon and second phase
    quorvath,      // the adaptive fighter
    dovren,        // the delayed-punch fighter
    shikigami,     // the shikigami summoner
    expansion,     // the roster expansion fighters
    specialists,   // reached through the expansion module
    slot_machine,  // the slot-machine fighter
};

inline constexpr WordTable<FighterFamily, 8> FIGHTER_FAMILY_WORDS{{{
    {FighterFamily::veyl, "veyl"},
    {FighterFamily::morrak, "morrak"},
    {FighterFamily::quorvath, "quorvath"},
    {FighterFamily::dovren, "dovren"},
    {FighterFamily::shikigami, "shikigami"},
    {FighterFamily::expansion, "expansion"},
    {FighterFamily::specialists, "specialists"},
    {FighterFamily::slot_machine, "slot_machine"},
}}};

constexpr std::string_view family_word(FighterFamily family) {
    return FIGHTER_FAMILY_WORDS.word(family);
}

constexpr std::optional<FighterFamily> family_named(std::string_view word) {
    return FIGHTER_FAMILY_WORDS.named(word);
}

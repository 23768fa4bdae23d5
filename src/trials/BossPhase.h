// Which scripted cast of a boss trial runs: none, the challenger's opening
// purple, its unlimited finisher or the dead line's world finisher. A closed
// set with its one table of words; the trial match's `boss_cast` keeps the word.
#pragma once

#include <string_view>

#include "core/WordTable.h"

enum class BossPhase { none, opening, unlimited, world };

inline constexpr WordTable<BossPhase, 4> BOSS_PHASE_WORDS{{{
    {BossPhase::none, ""},
    {BossPhase::opening, "opening"},
    {BossPhase::unlimited, "unlimited"},
    {BossPhase::world, "world"},
}}};

constexpr std::string_view boss_phase_word(BossPhase phase) {
    return BOSS_PHASE_WORDS.word(phase);
}

constexpr BossPhase boss_phase_named(std::string_view word) {
    return BOSS_PHASE_WORDS.named(word).value_or(BossPhase::none);
}

// Which scripted cast of a boss trial runs: none, the challenger's opening
// purple, its unlimited finisher or the dead line's world finisher. A closed
// set with its one table of words; the trial match's `boss_cast` keeps the word.
#pragma once

#include <array>
#include <string_view>

enum class BossPhase { none, opening, unlimited, world };

struct BossPhaseName {
    BossPhase phase;
    std::string_view word;
};

inline constexpr std::array<BossPhaseName, 4> BOSS_PHASE_NAMES{{
    {BossPhase::none, ""},
    {BossPhase::opening, "opening"},
    {BossPhase::unlimited, "unlimited"},
    {BossPhase::world, "world"},
}};

constexpr std::string_view boss_phase_word(BossPhase phase) {
    for (const BossPhaseName& name : BOSS_PHASE_NAMES) {
        if (name.phase == phase) {
            return name.word;
        }
    }
    return {};
}

constexpr BossPhase boss_phase_named(std::string_view word) {
    for (const BossPhaseName& name : BOSS_PHASE_NAMES) {
        if (name.word == word) {
            return name.phase;
        }
    }
    return BossPhase::none;
}

// Which multiplier of a side (or of the summon) the brief sets: health,
// damage, energy or the share taken off its cooldowns. A closed set with its
// one table of words, which the brief speaks in.
#pragma once

#include <optional>
#include <string_view>

#include "core/WordTable.h"

enum class ScaleKey { health, damage, energy, cooldown };

inline constexpr WordTable<ScaleKey, 4> SCALE_KEY_WORDS{{{
    {ScaleKey::health, "health"},
    {ScaleKey::damage, "damage"},
    {ScaleKey::energy, "energy"},
    {ScaleKey::cooldown, "cooldown"},
}}};

constexpr std::optional<ScaleKey> scale_key_named(std::string_view word) {
    return SCALE_KEY_WORDS.named(word);
}

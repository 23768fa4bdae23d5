// Which multiplier of a side (or of the summon) the brief sets: health,
// damage, energy or the share taken off its cooldowns. A closed set with its
// one table of words, which the brief speaks in.
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class ScaleKey { health, damage, energy, cooldown };

struct ScaleKeyName {
    ScaleKey key;
    std::string_view word;
};

inline constexpr std::array<ScaleKeyName, 4> SCALE_KEY_NAMES{{
    {ScaleKey::health, "health"},
    {ScaleKey::damage, "damage"},
    {ScaleKey::energy, "energy"},
    {ScaleKey::cooldown, "cooldown"},
}};

constexpr std::optional<ScaleKey> scale_key_named(std::string_view word) {
    for (const ScaleKeyName& name : SCALE_KEY_NAMES) {
        if (name.word == word) {
            return name.key;
        }
    }
    return std::nullopt;
}

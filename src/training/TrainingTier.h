// How hard a training battle is: a normal fight, an elite, a floor's boss or
// the hidden final fight. A closed set with its one table of words.
#pragma once

#include <optional>
#include <string_view>

#include "core/WordTable.h"

enum class TrainingTier { normal, elite, boss, hidden };

inline constexpr WordTable<TrainingTier, 4> TRAINING_TIER_WORDS{{{
    {TrainingTier::normal, "normal"},
    {TrainingTier::elite, "elite"},
    {TrainingTier::boss, "boss"},
    {TrainingTier::hidden, "hidden"},
}}};

constexpr std::string_view training_tier_word(TrainingTier value) {
    return TRAINING_TIER_WORDS.word(value);
}

// None for a word that names no value.
constexpr std::optional<TrainingTier> training_tier_named(std::string_view word) {
    return TRAINING_TIER_WORDS.named(word);
}

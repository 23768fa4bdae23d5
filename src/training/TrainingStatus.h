// Where a training run stands: no run yet, on the route, lost, all three
// floors passed (the hidden fight is offered), or over. A closed set with its
// one table of words, which the save file keeps.
#pragma once

#include <optional>
#include <string_view>

#include "core/WordTable.h"

enum class TrainingStatus { fresh, active, failed, cleared, complete };

inline constexpr WordTable<TrainingStatus, 5> TRAINING_STATUS_WORDS{{{
    {TrainingStatus::fresh, "new"},
    {TrainingStatus::active, "active"},
    {TrainingStatus::failed, "failed"},
    {TrainingStatus::cleared, "cleared"},
    {TrainingStatus::complete, "complete"},
}}};

constexpr std::string_view training_status_word(TrainingStatus value) {
    return TRAINING_STATUS_WORDS.word(value);
}

// None for a word that names no value.
constexpr std::optional<TrainingStatus> training_status_named(std::string_view word) {
    return TRAINING_STATUS_WORDS.named(word);
}

// Which number of a technique the brief tunes: its reach, its damage, its
// cooldown or its timing. A closed set with its one table of words, which the
// brief and the match's configuration speak in.
#pragma once

#include <optional>
#include <string_view>

#include "core/WordTable.h"

enum class TuningField { range, damage, cooldown, timing };

inline constexpr WordTable<TuningField, 4> TUNING_FIELD_WORDS{{{
    {TuningField::range, "range"},
    {TuningField::damage, "damage"},
    {TuningField::cooldown, "cooldown"},
    {TuningField::timing, "timing"},
}}};

constexpr std::optional<TuningField> tuning_field_named(std::string_view word) {
    return TUNING_FIELD_WORDS.named(word);
}

// Which number of a technique the brief tunes: its reach, its damage, its
// cooldown or its timing. A closed set with its one table of words, which the
// brief and the match's configuration speak in.
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class TuningField { range, damage, cooldown, timing };

struct TuningFieldName {
    TuningField field;
    std::string_view word;
};

inline constexpr std::array<TuningFieldName, 4> TUNING_FIELD_NAMES{{
    {TuningField::range, "range"},
    {TuningField::damage, "damage"},
    {TuningField::cooldown, "cooldown"},
    {TuningField::timing, "timing"},
}};

constexpr std::optional<TuningField> tuning_field_named(std::string_view word) {
    for (const TuningFieldName& name : TUNING_FIELD_NAMES) {
        if (name.word == word) {
            return name.field;
        }
    }
    return std::nullopt;
}

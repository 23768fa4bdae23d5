// The style of the first fixed fighter's punch: plain, blue (a pull), red (a
// push) or a black flash. A closed set of its rules with its one table of
// words; the fighter's `current_punch_style` and the punch effects keep the word.
#pragma once

#include <string_view>

#include "core/WordTable.h"

enum class PunchStyle { plain, blue, red, flash };

inline constexpr WordTable<PunchStyle, 4> PUNCH_STYLE_WORDS{{{
    {PunchStyle::plain, "plain"},
    {PunchStyle::blue, "blue"},
    {PunchStyle::red, "red"},
    {PunchStyle::flash, "flash"},
}}};

constexpr std::string_view punch_style_word(PunchStyle style) {
    return PUNCH_STYLE_WORDS.word(style);
}

// An unknown word is a plain punch.
constexpr PunchStyle punch_style_named(std::string_view word) {
    return PUNCH_STYLE_WORDS.named(word).value_or(PunchStyle::plain);
}

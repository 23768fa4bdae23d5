// The style of the first fixed fighter's punch: plain, blue (a pull), red (a
// push) or a black flash. A closed set of its rules with its one table of
// words; the fighter's `current_punch_style` and the punch effects keep the word.
#pragma once

#include <array>
#include <string_view>

enum class PunchStyle { plain, blue, red, flash };

struct PunchStyleName {
    PunchStyle style;
    std::string_view word;
};

inline constexpr std::array<PunchStyleName, 4> PUNCH_STYLE_NAMES{{
    {PunchStyle::plain, "plain"},
    {PunchStyle::blue, "blue"},
    {PunchStyle::red, "red"},
    {PunchStyle::flash, "flash"},
}};

constexpr std::string_view punch_style_word(PunchStyle style) {
    for (const PunchStyleName& name : PUNCH_STYLE_NAMES) {
        if (name.style == style) {
            return name.word;
        }
    }
    return "plain";
}

// An unknown word is a plain punch.
constexpr PunchStyle punch_style_named(std::string_view word) {
    for (const PunchStyleName& name : PUNCH_STYLE_NAMES) {
        if (name.word == word) {
            return name.style;
        }
    }
    return PunchStyle::plain;
}

// The selection screen's card copy of one roster fighter: a line of theirs in
// corner brackets, three short tags naming their signature moves, a summary
// of two sentences on two lines, and fallback descriptions for techniques
// whose data carries none.
#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

struct CharacterCopy {
    std::string_view quote;
    std::array<std::string_view, 3> tags;
    std::string_view summary;
    // Technique id to the description shown when the technique has none of its own.
    std::vector<std::pair<std::string_view, std::string_view>> skills;

    // The fallback description of a technique, or "" when there is none.
    std::string_view skill(std::string_view id) const {
        for (const auto& [key, text] : skills) {
            if (key == id) {
                return text;
            }
        }
        return {};
    }
};

// The one table of words of a closed set the rules define (an enum class):
// each value with the word that the data, the views and the records use for
// it. A word the table does not know reads as nothing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

template <typename Value, size_t Count>
struct WordTable {
    struct Entry {
        Value value;
        std::string_view word;
    };
    std::array<Entry, Count> entries;

    constexpr std::string_view word(Value value) const {
        for (const Entry& entry : entries) {
            if (entry.value == value) {
                return entry.word;
            }
        }
        return {};
    }
    constexpr std::optional<Value> named(std::string_view word) const {
        for (const Entry& entry : entries) {
            if (entry.word == word) {
                return entry.value;
            }
        }
        return std::nullopt;
    }
};

// Whether shipped text is written in Chinese, as every player-facing name and
// description of the game is.
#pragma once

#include <string>

// True when the text holds at least one CJK ideograph. In UTF-8 each of them
// starts with a byte from 0xE4 to 0xE9.
inline bool has_chinese(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xE4 && byte <= 0xE9) {
            return true;
        }
    }
    return false;
}

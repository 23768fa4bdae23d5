// UTF-8 to code points and back. Text in the game is UTF-8 throughout; the
// text engine works on code points so Chinese characters are one unit each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Utf8 {
  public:
    // Malformed bytes decode to U+FFFD, one per bad byte, so bad text still lays out.
    static std::u32string decode(std::string_view text);
    static std::string encode(std::u32string_view text);
    static void append(std::string& out, char32_t code_point);

    static constexpr char32_t REPLACEMENT = 0xFFFD;
};

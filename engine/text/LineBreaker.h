// Splits a run of code points into lines. Chinese may break between any two
// characters, Latin only at spaces; a word wider than the line is broken
// inside; closing punctuation never starts a line and opening punctuation
// never ends one. Line feeds (and CR LF, and lone CR) always break.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// One line: code points [begin, end) of the input. Trailing spaces and the
// line break itself lie between visible_end and end and are not drawn.
struct LineSpan {
    size_t begin = 0;
    size_t visible_end = 0;
    size_t end = 0;
    double width = 0.0;  // of the visible part
};

class LineBreaker {
  public:
    // `advances` holds one width per code point. Without a width only the
    // line breaks in the text split it.
    static std::vector<LineSpan> break_lines(std::u32string_view text, const std::vector<double>& advances,
                                             std::optional<double> max_width);

    static bool is_line_feed(char32_t cp) { return cp == U'\n' || cp == U'\r'; }
    static bool is_space(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }
    // Characters that may be broken before or after, as Chinese text is.
    static bool is_ideographic(char32_t cp);
    static bool is_closing(char32_t cp);
    static bool is_opening(char32_t cp);
    // May a line end after text[i] (so that text[i + 1] starts the next)?
    static bool can_break_after(std::u32string_view text, size_t i);
};

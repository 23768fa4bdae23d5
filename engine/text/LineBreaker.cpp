/*
 * Splits text into lines by scanning it from each line's start, adding up widths and remembering
 * the latest position where a break is allowed. When a visible character overflows, the line ends
 * at that position, or inside the word if there was none. The next scan starts at the end of the
 * previous line, so the spans cover the text without gaps. can_break_after() holds the punctuation
 * and space rules.
 */
#include "engine/text/LineBreaker.h"

#include <algorithm>

namespace {

// Straight quotes are listed here only, so can_break_after() offers no break in front of one.
constexpr std::u32string_view CLOSING =
    U"，。、．：；！？）］｝〕〉》」』】〙〗〟’”…‥・·～ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
    U",.;:!?)]}%'\"％‰℃°¢﹐﹑﹒﹔﹕﹖﹗﹚﹜﹞｡､";
constexpr std::u32string_view OPENING = U"（［｛〔〈《「『【〘〖〝‘“([{$£¥＄￡￥﹙﹛﹝｢";

bool in(std::u32string_view set, char32_t cp) {
    return set.find(cp) != std::u32string_view::npos;
}

// A possible line end: `end` is where the next line would start, while visible_end and width leave
// out trailing spaces.
struct Candidate {
    size_t end = 0;
    size_t visible_end = 0;
    double width = 0.0;
};

}  // namespace

bool LineBreaker::is_ideographic(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) ||    // radicals, CJK punctuation, kana, ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) ||    // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||    // compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) ||    // compatibility forms
           (cp >= 0xFF00 && cp <= 0xFFEF) ||    // full-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF) ||  // extension planes
           (cp >= 0x2460 && cp <= 0x27BF);      // circled numbers, shapes, dingbats
}

bool LineBreaker::is_closing(char32_t cp) {
    return in(CLOSING, cp);
}
bool LineBreaker::is_opening(char32_t cp) {
    return in(OPENING, cp);
}

// The order of tests matters: punctuation and spaces are settled before the ideographic ranges,
// which contain full-width punctuation and U+3000 too. In "ab cd" the only inner break is after
// the space; in "中，文" it is after the comma.
bool LineBreaker::can_break_after(std::u32string_view text, size_t i) {
    if (i + 1 >= text.size()) {
        return true;
    }
    const char32_t here = text[i], next = text[i + 1];
    if (is_closing(next) || is_opening(here) || is_line_feed(next)) {
        return false;
    }
    if (is_space(next)) {
        return false;  // the break goes after the whole run of spaces
    }
    if (is_space(here)) {
        return true;
    }
    return is_ideographic(here) || is_ideographic(next);
}

std::vector<LineSpan> LineBreaker::break_lines(std::u32string_view text, const std::vector<double>& advances,
                                               std::optional<double> max_width) {
    // Missing or negative advances count as zero.
    const auto advance = [&](size_t i) { return i < advances.size() ? std::max(0.0, advances[i]) : 0.0; };
    const bool wrap = max_width.has_value();
    const double limit = wrap ? std::max(0.0, *max_width) : 0.0;
    std::vector<LineSpan> lines;

    size_t start = 0;
    while (true) {
        double width = 0.0, visible_width = 0.0;
        size_t visible_end = start;
        std::optional<Candidate> best;
        size_t i = start;
        bool finished = false;
        LineSpan line;
        for (;; ++i) {
            // Also reached at once for empty text, which therefore gives one empty line.
            if (i >= text.size()) {
                line = {start, visible_end, text.size(), visible_width};
                finished = true;
                break;
            }
            const char32_t cp = text[i];
            if (is_line_feed(cp)) {
                const size_t after =
                    (cp == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ? i + 2 : i + 1;
                line = {start, visible_end, after, visible_width};
                break;
            }
            const double w = advance(i);
            // Spaces never trigger a wrap, so they may run past the limit at a line's end. The
            // test below also needs i > start, which puts at least one character on each line and
            // keeps the loop moving even at width zero; 1e-9 absorbs rounding in the sum.
            const bool space = is_space(cp);
            // A character that does not fit ends the line at the last break before it.
            if (wrap && !space && i > start && width + w > limit + 1e-9) {
                // Characters after the break are scanned again for the next line. With widths of
                // 10 and a limit of 45, "ab cdef" overflows at d, so the first line is "ab" with
                // width 20 and the next starts at c.
                if (best) {
                    line = {start, best->visible_end, best->end, best->width};
                } else {
                    // No break fits: break inside the word, letting closing punctuation hang.
                    size_t end = i;
                    // The hanging punctuation is included, so this width can exceed the limit.
                    double hang_width = visible_width;
                    while (end < text.size() && is_closing(text[end])) {
                        hang_width += advance(end);
                        ++end;
                    }
                    line = {start, end, end, hang_width};
                }
                break;
            }
            width += w;
            // Spaces add to `width` at once but reach visible_width only when a visible character
            // follows.
            if (!space) {
                visible_width = width;
                visible_end = i + 1;
            }
            // Later candidates replace earlier ones, so a wrapped line is as long as the rules
            // allow.
            if (wrap && can_break_after(text, i)) {
                best = Candidate{i + 1, visible_end, visible_width};
            }
        }
        lines.push_back(line);
        if (finished) {
            break;
        }
        start = line.end;
        // Hanging punctuation can use up the text, and no empty line should follow it. After a
        // final line feed the loop runs once more and adds the empty last line.
        if (start >= text.size() && !is_line_feed(text.back())) {
            break;
        }
    }
    return lines;
}

// Line breaking of Chinese, Latin and mixed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/FontCatalog.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

// Lines as the visible text of each, every character one unit wide.
std::vector<std::string> wrap_units(const std::string& text, std::optional<double> width) {
    // Breaking counts code points, not bytes, so the advances and the begin and visible_end of a
    // line all index cps. With an advance of 1.0 per character, a width of 3.0 means room for
    // three characters.
    const std::u32string cps = Utf8::decode(text);
    const std::vector<double> advances(cps.size(), 1.0);
    std::vector<std::string> out;
    for (const auto& line : LineBreaker::break_lines(cps, advances, width)) {
        // The slice stops at visible_end, not end, so spaces swallowed by a break stay out: "ab
        // cd" at width 2.0 gives "ab" and "cd".
        out.push_back(
            Utf8::encode(std::u32string_view(cps).substr(line.begin, line.visible_end - line.begin)));
    }
    return out;
}

// A width of nullopt turns wrapping off, which leaves line feeds and carriage returns as the
// causes of a break.
struct WrapCase {
    const char* name;
    std::string text;
    std::optional<double> width;
    std::vector<std::string> lines;
};

class WrapTable : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTable, BreaksWhereTheRulesAllow) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(wrap_units(c.text, c.width), c.lines) << c.name;
}

// The case name becomes part of the test name, so it must be unique and hold just letters, digits
// and underscores. To work out an expected result, count characters: in "使用Tessaril吧" at 9.0, 使用
// and Tessaril need 2 + 8 = 10, so the break falls before the word, and the word with 吧 then fills
// exactly 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTable,
    ::testing::Values(
        WrapCase{"chinese_any_pair", "试炼选择开始", 2.0, {"试炼", "选择", "开始"}},
        WrapCase{"closing_punct_pulls_previous_char", "你好，世界", 2.0, {"你", "好，", "世界"}},
        WrapCase{"full_stop_never_leads", "一二三。四五", 3.0, {"一二", "三。四", "五"}},
        WrapCase{"opening_punct_stays_with_next", "他说「好」", 3.0, {"他说", "「好」"}},
        WrapCase{"latin_at_spaces", "hello big world", 9.0, {"hello big", "world"}},
        WrapCase{"spaces_do_not_count_at_line_end", "ab   cd", 2.0, {"ab", "cd"}},
        WrapCase{"word_wider_than_line_breaks_inside", "abcdefghij", 4.0, {"abcd", "efgh", "ij"}},
        WrapCase{"latin_word_not_split_among_chinese", "使用Tessaril吧", 9.0, {"使用", "Tessaril吧"}},
        WrapCase{"number_with_unit", "用时12.5秒完成", 5.0, {"用时", "12.5秒", "完成"}},
        WrapCase{"percent_sticks_to_number", "倍率100%", 5.0, {"倍率", "100%"}},
        WrapCase{"line_feed", "第一行\n第二行", std::nullopt, {"第一行", "第二行"}},
        WrapCase{"crlf_and_lone_cr", "达成条件\r\n击败\r对手", std::nullopt, {"达成条件", "击败", "对手"}},
        WrapCase{"trailing_line_feed_gives_empty_line", "完成\n", std::nullopt, {"完成", ""}},
        WrapCase{"empty_text_is_one_empty_line", "", 3.0, {""}},
        WrapCase{"no_wrap_keeps_long_line", "一二三四五六", std::nullopt, {"一二三四五六"}},
        WrapCase{"zero_width_still_progresses", "一二三", 0.0, {"一", "二", "三"}},
        WrapCase{"closing_run_hangs_when_nothing_else_fits", "好！！", 1.0, {"好！！"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineBreaker, NoLineStartsWithClosingPunctuationAtAnyWidth) {
    const std::string text = "维尔获胜！决战用时，再战一次：寻找下一次黑闪的时机。「领域」展开、咒力耗尽？";
    const std::u32string cps = Utf8::decode(text);
    const std::vector<double> advances(cps.size(), 1.0);
    for (double width = 2.0; width <= 12.0; width += 1.0) {
        const auto lines = LineBreaker::break_lines(cps, advances, width);
        // Starts at 1 because both checks concern the break between line i - 1 and line i. The
        // text has no spaces or line feeds, so visible_end - 1 is the last character before that
        // break.
        for (size_t i = 1; i < lines.size(); ++i) {
            EXPECT_FALSE(LineBreaker::is_closing(cps[lines[i].begin])) << "width " << width << " line " << i;
            EXPECT_FALSE(LineBreaker::is_opening(cps[lines[i - 1].visible_end - 1])) << "width " << width;
        }
        // Nothing is lost or repeated.
        size_t next = 0;
        for (const auto& line : lines) {
            EXPECT_EQ(line.begin, next);
            next = line.end;
        }
        // The loop compares each begin with the end before it; this last check catches characters
        // dropped after the final line.
        EXPECT_EQ(next, cps.size());
    }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    EXPECT_EQ(Utf8::decode("a\xff"
                           "b"),
              (std::u32string{U'a', Utf8::REPLACEMENT, U'b'}));
    // The first two bytes of a three-byte sequence give one replacement per byte, not one for the
    // whole fragment.
    EXPECT_EQ(Utf8::decode("\xe4\xbd"), (std::u32string{Utf8::REPLACEMENT, Utf8::REPLACEMENT}));
    EXPECT_EQ(Utf8::decode("\xc0\xaf"), (std::u32string{Utf8::REPLACEMENT, Utf8::REPLACEMENT}));  // overlong
    // The round trip covers sequences of one byte (the spaces), three bytes and four bytes (𠀀,
    // U+20000).
    EXPECT_EQ(Utf8::encode(Utf8::decode("泰萨瑞 ✓ 𠀀")), "泰萨瑞 ✓ 𠀀");
}

// With the real font: widths of the wrapped lines never pass the limit unless
// a single unbreakable piece is wider.
TEST(TextLayoutWrap, WrappedLinesFitTheWidth) {
    const auto font = FontCatalog::ui_font(500);
    ASSERT_TRUE(font->valid());
    const std::string text = "生命和伤害按相同倍率调整双方，保留角色基础差异与试炼规则。HP 100 / MP 50";
    for (const double width : {120.0, 200.0, 333.0, 500.0}) {
        TextLayoutOptions options;
        options.wrap_width = width;
        const TextLayout layout(font, 29.0, text, options);
        // More than one line proves that wrapping took place, without which the width checks below
        // would say little.
        ASSERT_GT(layout.lines().size(), 1u) << width;
        for (const auto& line : layout.lines()) {
            // The small allowance absorbs rounding in summed floating-point advances.
            EXPECT_LE(line.width, width + 1e-6) << width;
        }
        // The box takes the wrap width itself, even when its widest line is narrower.
        EXPECT_DOUBLE_EQ(layout.box_width(), width);
    }
}

}  // namespace

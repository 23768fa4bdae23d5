// Measurement, line metrics, faces and alignment of laid-out text.
#include <gtest/gtest.h>

#include "engine/text/FontCatalog.h"
#include "engine/text/TextLayout.h"

namespace {

// Measures text with the catalogue's fonts, then checks which faces get picked and where a layout
// puts its lines and glyphs. Widths come from a table of cases run through one parameterised test,
// with bounds written in ems so that they hold at whatever size the case uses. The remaining tests
// fetch a font themselves and compare results with its own metrics, or with the fact that a
// Chinese glyph is one em wide, which makes exact positions predictable.
struct MeasureCase {
    const char* name;
    std::string text;
    double size;
    // Expected width as a multiple of the size (Chinese glyphs are one em wide).
    double ems_low;
    // Equal bounds demand an exact width, as for pure Chinese text; digits and Latin letters get a
    // range because their advances depend on the face.
    double ems_high;
};

class MeasureTable : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureTable, WidthFollowsTheCharacters) {
    const auto& c = GetParam();
    const auto font = FontCatalog::ui_font(500);
    // A font without faces measures everything as 0, which would let the empty-text case pass for
    // the wrong reason.
    ASSERT_TRUE(font->valid());
    const double width = font->string_width(c.text, c.size);
    EXPECT_GE(width, c.ems_low * c.size) << c.name;
    EXPECT_LE(width, c.ems_high * c.size) << c.name;
}

// In the two-line case the first line is 1 em and the second 5, so at size 20 the width is 100:
// the widest line, not the sum. The last argument names each case in the test output, and
// GoogleTest needs those names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasureTable,
    ::testing::Values(MeasureCase{"four_hanzi", "战斗暂停", 40.0, 4.0, 4.0},
                      MeasureCase{"hanzi_and_fullwidth_punct", "局势已冻结。", 30.0, 6.0, 6.0},
                      MeasureCase{"digits_are_narrow", "1000", 40.0, 1.6, 2.6},
                      MeasureCase{"mixed", "决战用时  12.5 秒", 30.0, 7.0, 8.5},
                      MeasureCase{"latin_heading", "TESSARIL · MUSIC", 25.0, 7.0, 10.5},
                      MeasureCase{"widest_line_counts", "短\n很长的一行", 20.0, 5.0, 5.0},
                      MeasureCase{"empty", "", 30.0, 0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMeasure, HeightCountsLinesAndSpacing) {
    const auto font = FontCatalog::ui_font(500);
    const double lh = font->line_height(30.0);
    EXPECT_GT(lh, 30.0);
    EXPECT_DOUBLE_EQ(font->measure("一", 30.0).y, lh);
    // Spacing goes between lines, not after the last one, so three lines have two gaps of 6.
    EXPECT_DOUBLE_EQ(font->measure("一\n二\n三", 30.0, 6.0).y, 3 * lh + 2 * 6.0);
    const auto m = font->line_metrics(30.0);
    EXPECT_GT(m.ascent, m.descent);
}

TEST(TextMeasure, SizesThatCannotDrawMeasureAsNothing) {
    const auto font = FontCatalog::ui_font(500);
    EXPECT_EQ(font->measure("你好", 0.0).x, 0.0);
    EXPECT_EQ(font->measure("你好", -5.0).x, 0.0);
    EXPECT_EQ(font->measure("你好", std::nan("")).x, 0.0);
    // A font with no faces at all must also measure as zero and, below, give an empty layout
    // rather than fail.
    const Font empty({});
    EXPECT_EQ(empty.measure("你好", 30.0).x, 0.0);
    EXPECT_TRUE(
        TextLayout(std::make_shared<Font>(std::vector<std::shared_ptr<FontFace>>{}), 30, "你好").empty());
}

TEST(TextFaces, WeightsPickDistinctStaticFaces) {
    EXPECT_EQ(FontCatalog::nearest_weight(500), 500);
    EXPECT_EQ(FontCatalog::nearest_weight(750), 700);
    EXPECT_EQ(FontCatalog::nearest_weight(900), 900);
    const auto body = FontCatalog::ui_face(500), heading = FontCatalog::ui_face(750),
               bold = FontCatalog::ui_face(900);
    ASSERT_TRUE(body && heading && bold);
    // Comparing the pointers shows that the three weights are separate face objects, not one face
    // handed out under several weights.
    EXPECT_NE(body.get(), heading.get());
    EXPECT_NE(heading.get(), bold.get());
    EXPECT_EQ(body->family_name(), FontCatalog::UI_FAMILY);
}

TEST(TextFaces, BrushFaceFallsBackForMissingGlyphs) {
    const auto brush = FontCatalog::brush_font();
    ASSERT_TRUE(brush->valid());
    ASSERT_TRUE(FontCatalog::brush_face());
    EXPECT_EQ(brush->face_for(U'试'), FontCatalog::brush_face().get());
    // The brush face has no check mark; the sans-serif draws it.
    EXPECT_NE(brush->face_for(U'✓'), FontCatalog::brush_face().get());
    // Being some other face isn't enough: the fallback must really hold the glyph, or the text
    // would show a missing-character box.
    EXPECT_TRUE(brush->face_for(U'✓')->has_glyph(U'✓'));
}

TEST(TextFaces, EmboldeningWidensAdvance) {
    const auto font = FontCatalog::brush_font();
    const auto bold = font->with_embolden(0.6);
    EXPECT_GT(bold->advance(U'试', 62), font->advance(U'试', 62));
    // A space has no strokes to thicken, so emboldening must leave its advance alone.
    EXPECT_EQ(bold->advance(U' ', 62), font->advance(U' ', 62));
}

struct AlignCase {
    HorizontalAlignment align;
    double expected_x;  // for a 100-wide line in a 300-wide box
};

TEST(TextLayoutAlign, LinesAlignInTheBox) {
    const auto font = FontCatalog::ui_font(500);
    // The 100-wide line leaves 200 spare in the box: none of it goes before the line on the left,
    // half when centred, all of it on the right.
    for (const auto& c :
         {AlignCase{HorizontalAlignment::LEFT, 0.0}, AlignCase{HorizontalAlignment::CENTER, 100.0},
          AlignCase{HorizontalAlignment::RIGHT, 200.0}}) {
        TextLayoutOptions options;
        options.align = c.align;
        options.box_width = 300.0;
        const TextLayout layout(font, 50.0, "一二", options);  // two ems: 100 wide
        ASSERT_EQ(layout.lines().size(), 1u);
        EXPECT_DOUBLE_EQ(layout.lines()[0].width, 100.0);
        EXPECT_DOUBLE_EQ(layout.lines()[0].x, c.expected_x);
        // The pen position already includes the line's offset, so code that uses glyph pens must
        // not add the line's x again.
        EXPECT_DOUBLE_EQ(layout.glyphs()[0].pen.x, c.expected_x);
    }
}

TEST(TextLayoutGlyphs, SpacesAndLineFeedsMakeNoGlyphsAndBaselinesStep) {
    const auto font = FontCatalog::ui_font(500);
    TextLayoutOptions options;
    options.line_spacing = 10.0;
    const TextLayout layout(font, 30.0, "甲 乙\n丙", options);
    // Five characters but three glyphs, so glyph indices don't match text indices: glyph 2 is the
    // character after the line feed, and its pen sits on the second baseline.
    ASSERT_EQ(layout.glyphs().size(), 3u);
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_DOUBLE_EQ(layout.lines()[0].baseline, layout.ascent());
    // One step down is a full line height plus the extra spacing, counted from the first baseline,
    // which itself lies one ascent below the top.
    EXPECT_DOUBLE_EQ(layout.lines()[1].baseline, layout.ascent() + layout.line_height() + 10.0);
    EXPECT_DOUBLE_EQ(layout.glyphs()[2].pen.y, layout.lines()[1].baseline);
    EXPECT_GT(layout.glyphs()[1].pen.x, 30.0);  // after the space
}

}  // namespace

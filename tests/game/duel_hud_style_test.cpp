// The HUD drawing kit on a recording canvas: panels and bars, button faces and
// cooldown sweeps, damage numbers, the aim guide and the body's stretch.
#include "duel/ui/DuelHudStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "TextMeshBox.h"
#include "duel/DuelEffect.h"
#include "duel/DuelFighter.h"
#include "engine/render/RecordingCanvas.h"

namespace {

constexpr double PI = std::numbers::pi;
// Every comparison with NaN is false, so a guard written as `x <= 0` lets it through. The tests
// feed it in to pin a defined result: an empty bar, a whole cooldown ring, the number 0, a stretch
// of 1, or nothing drawn.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Handed in as the caller's colour, so an expected colour built from it with with_alpha shows that
// a shape takes its hue from the argument and adds just its own opacity.
const Color TINT = Color::hex("6bcaff");

// Both checks are non-fatal, so a wrong point reports x and y together. The failure is located in
// this helper, not at the call.
void expect_near(Vec2d actual, Vec2d expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// With the default life of 1 s, ttl is also the share of life left: 0.25 means three quarters
// through. The expected positions in the damage tests are offsets from this anchor of (500, 1000).
DuelEffect damage_effect(int id, const std::string& text, double ttl, double life = 1.0) {
    DuelEffect effect;
    effect.id = id;
    effect.kind = "damage";
    effect.text = text;
    effect.ttl = ttl;
    effect.life = life;
    effect.pos = {500.0, 1000.0};
    return effect;
}

// The filled pass of a damage number (drawn after its outline).
const DrawCommand* number_fill(const RecordingCanvas& canvas) {
    const auto meshes = canvas.of_kind(DrawKind::MESH);
    // The null return lets callers stop with ASSERT_NE instead of dereferencing a missing mesh.
    // The pointer outlives this local vector and is used while the caller's canvas is still in
    // scope.
    return meshes.empty() ? nullptr : meshes.back();
}

// ---------------------------------------------------------------------------
// Text, bars, panels

TEST(DuelHudText, CentredOnTheAnchorWithItsBaselineThereAndNoOutline) {
    RecordingCanvas canvas;
    // "HIH" is symmetric and stands flat on the baseline, so the middle and the bottom edge of its
    // mesh box can stand in for the anchor, within a small tolerance for the glyph outlines.
    DuelHudStyle::text(canvas, "HIH", {400.0, 300.0}, 40, TINT);
    const auto meshes = canvas.of_kind(DrawKind::MESH);
    ASSERT_EQ(meshes.size(), 1u) << "one fill pass, no outline";
    const TextMeshBox box = TextMeshBox::of(*meshes[0]);
    EXPECT_NEAR(box.center_x(), 400.0, 1.5);
    EXPECT_NEAR(box.y1, 300.0, 1.5);
    EXPECT_EQ(meshes[0]->vertices.front().color, TINT);

    // Without this the mesh from the first call would still be recorded, and the emptiness check
    // below could not tell whether the empty string and the zero size drew anything.
    canvas.clear();
    DuelHudStyle::text(canvas, "", {400.0, 300.0}, 40, TINT);
    DuelHudStyle::text(canvas, "HIH", {400.0, 300.0}, 0, TINT);
    EXPECT_TRUE(canvas.empty());
}

// Each conversion is cut out whole, with its precision and length letters, and the number glyphs
// are added once at the end rather than where the conversion stood: "%s/s" gives "/s" and then the
// numbers. "%%" is a literal percent sign and adds no numbers, while a lone "%" at the end counts
// as a conversion.
TEST(DuelHudText, APatternsGlyphsAreItsTextWithTheNumberGlyphsInPlaceOfItsConversions) {
    const std::string numbers = DuelHudStyle::NUMBER_GLYPHS;
    const struct {
        const char* pattern;
        std::string glyphs;
    } cases[] = {
        {"术式已恢复", "术式已恢复"},
        {"领域结束 · 术式熔断 %.1f秒", "领域结束 · 术式熔断 秒" + numbers},
        {"黑闪 ×%lld", "黑闪 ×" + numbers},
        {"下拳黑闪机会 %lld%%", "下拳黑闪机会 %" + numbers},
        {"%s/s", "/s" + numbers},
        {"100%%", "100%"},
        {"cut short %", "cut short " + numbers},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DuelHudStyle::pattern_glyphs(c.pattern), c.glyphs) << c.pattern;
    }
}

TEST(DuelHudBar, FillIsTheClampedShareOfTheTrack) {
    const Rect2 track{48.0, 195.0, 468.0, 24.0};
    struct Case {
        double ratio;
        double fill_width;  // 0: track only
    };
    // A quarter of the 468 px track is 117 px. Ratios below 0 or above 1 are clamped, so 3.0 fills
    // the track and does not run past it, and NaN counts as empty.
    const Case cases[] = {{-0.5, 0.0}, {0.0, 0.0}, {0.25, 117.0}, {1.0, 468.0}, {3.0, 468.0}, {NaN, 0.0}};
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        DuelHudStyle::bar(canvas, track, c.ratio, TINT);
        const auto rects = canvas.of_kind(DrawKind::RECT);
        // Fatal on purpose, since rects[1] is read below whenever a fill is expected. An empty bar
        // must leave out the fill entirely, not record one of zero width.
        ASSERT_EQ(rects.size(), c.fill_width > 0.0 ? 2u : 1u) << c.ratio;
        EXPECT_EQ(rects[0]->rect, track);
        EXPECT_EQ(rects[0]->color, DuelHudStyle::BAR_TRACK);
        if (c.fill_width > 0.0) {
            EXPECT_EQ(rects[1]->rect, (Rect2{48.0, 195.0, c.fill_width, 24.0})) << c.ratio;
            EXPECT_EQ(rects[1]->color, TINT);
        }
    }
}

// The guards against a zero maximum apply to the bar ratios alone. The labels still print the
// fighter's own maximum, so the panel reads "0 / 0" while the energy bar is full.
TEST(DuelHudFighter, PanelGuardsZeroMaximaAndPrintsItsLabels) {
    DuelFighter f;
    f.health.max_hp = 0.0;
    f.health.current_hp = 0.0;
    f.max_energy = 0.0;
    f.energy = 5.0;
    RecordingCanvas canvas;
    DuelHudStyle::fighter(canvas, f, 564.0, "莫拉克 · AI", Color::hex("ff597a"));

    const auto rects = canvas.of_kind(DrawKind::RECT);
    // Health: the track only (0 / max(1, 0)); energy: track and a full fill (5 / 0.001).
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0]->rect, (Rect2{564.0, 195.0, 468.0, 24.0}));
    EXPECT_EQ(rects[1]->rect, (Rect2{564.0, 270.0, 468.0, 12.0}));
    // The same rectangle as the track before it, because 5 / 0.001 is 5000 and is clamped to 1.
    // The colour on the next line tells the fill from the track.
    EXPECT_EQ(rects[2]->rect, (Rect2{564.0, 270.0, 468.0, 12.0}));
    EXPECT_EQ(rects[2]->color, DuelHudStyle::ENERGY_FILL);

    // The text is read from each mesh's label, in drawing order, so the wording is checked without
    // depending on glyph shapes.
    std::vector<std::string> labels;
    for (const DrawCommand* mesh : canvas.of_kind(DrawKind::MESH)) {
        labels.push_back(mesh->label);
    }
    const std::vector<std::string> expected = {"莫拉克 · AI", "生命 0 / 0", "咒力 5.0 / 0"};
    EXPECT_EQ(labels, expected);
}

// Health is cut to a whole number (1234.9 prints 1234), while energy is rounded to one decimal
// (37.26 prints 37.3). The maximum of the energy label keeps its decimals when it has some, as in
// 120.5.
TEST(DuelHudFighter, LabelsDropFractionsAndPrintTheShortestMaximum) {
    EXPECT_EQ(DuelHudStyle::health_label(1234.9, 2000.0), "生命 1234 / 2000");
    // A value of 1e30 does not fit a 64-bit integer, so the label caps it at 1000000000000 instead
    // of converting it as it is.
    EXPECT_EQ(DuelHudStyle::health_label(NaN, 1e30), "生命 0 / 1000000000000");
    EXPECT_EQ(DuelHudStyle::energy_label(37.26, 100.0), "咒力 37.3 / 100");
    EXPECT_EQ(DuelHudStyle::energy_label(50.0, 120.5), "咒力 50.0 / 120.5");
    EXPECT_EQ(DuelHudStyle::energy_label(-0.01, 100.0), "咒力 0.0 / 100") << "never minus zero";

    struct Case {
        double value;
        const char* text;
    };
    // Plain notation is required even for tiny values, so 1e-7 is written out without an exponent.
    // Whole numbers carry no decimal point, and negative zero loses its sign.
    const Case cases[] = {{100.0, "100"}, {0.5, "0.5"},        {87.25, "87.25"}, {0.0, "0"},
                          {-0.0, "0"},    {1e-7, "0.0000001"}, {-3.5, "-3.5"},   {NaN, "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DuelHudStyle::shortest_decimal(c.value), c.text) << c.value;
    }
}

// ---------------------------------------------------------------------------
// Buttons

TEST(DuelHudCircle, FaceThenRing) {
    // Pressing changes the face colour alone; the expected ring is the same in both passes.
    for (const bool pressed : {false, true}) {
        RecordingCanvas canvas;
        DuelHudStyle::circle(canvas, {300.0, 1900.0}, 80.0, TINT, pressed);
        const auto shapes = canvas.shapes();
        ASSERT_EQ(shapes.size(), 2u);
        EXPECT_EQ(shapes[0]->kind, DrawKind::DISC);
        EXPECT_DOUBLE_EQ(shapes[0]->radius, 80.0);
        EXPECT_EQ(shapes[0]->color, pressed ? Color::hex("203750") : Color::hex("122137"));
        EXPECT_EQ(shapes[1]->kind, DrawKind::RING);
        EXPECT_DOUBLE_EQ(shapes[1]->radius, 80.0);
        EXPECT_DOUBLE_EQ(shapes[1]->width, 3.0);
        EXPECT_EQ(shapes[1]->point_count, 48);
        EXPECT_EQ(shapes[1]->color, TINT.with_alpha(0.75));
    }
}

// The sweep is a full turn times remaining / total, held to one turn: 1 of 4 seconds gives a
// quarter, PI / 2, and 5 of 2 is cut back to 2 PI. A total of zero or NaN gives no usable share
// and counts as a full ring.
TEST(DuelHudCooldown, ShadeRingAndAnArcThatShrinksToTheTop) {
    struct Case {
        double remaining, total;
        double sweep;  // radians of the arc
    };
    const Case cases[] = {
        {1.0, 4.0, PI / 2.0},  // a quarter left
        {2.0, 0.0, 2.0 * PI},  // no total: a whole ring
        {5.0, 2.0, 2.0 * PI},  // more left than the total: a whole ring
        {3.0, 3.0, 2.0 * PI},  // just started
        {2.0, NaN, 2.0 * PI},
    };
    const Vec2d center{540.0, 2000.0};
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        DuelHudStyle::cooldown(canvas, center, 90.0, c.remaining, c.total, TINT);
        const auto shapes = canvas.shapes();
        ASSERT_EQ(shapes.size(), 3u) << c.remaining << " of " << c.total;
        EXPECT_EQ(shapes[0]->kind, DrawKind::DISC);
        // The shade is inset 4 px from the button radius of 90, and the ring and arc below are
        // inset 8 px, which gives 82.
        EXPECT_DOUBLE_EQ(shapes[0]->radius, 86.0);
        EXPECT_EQ(shapes[0]->color, DuelHudStyle::COOLDOWN_SHADE);
        EXPECT_EQ(shapes[1]->kind, DrawKind::RING);
        EXPECT_DOUBLE_EQ(shapes[1]->radius, 82.0);
        EXPECT_DOUBLE_EQ(shapes[1]->width, 6.0);
        EXPECT_EQ(shapes[1]->point_count, 64);
        EXPECT_EQ(shapes[1]->color, TINT.with_alpha(0.14));
        const DrawCommand& arc = *shapes[2];
        EXPECT_EQ(arc.kind, DrawKind::ARC);
        EXPECT_DOUBLE_EQ(arc.radius, 82.0);
        EXPECT_DOUBLE_EQ(arc.width, 6.0);
        EXPECT_EQ(arc.color, TINT);
        // Screen y grows downwards, so -PI / 2 points up and growing angles run clockwise. The
        // start stays fixed and the end moves back towards it as the time runs out.
        EXPECT_NEAR(arc.start_angle, -PI / 2.0, 1e-12) << "starts at the top";
        EXPECT_NEAR(arc.end_angle - arc.start_angle, c.sweep, 1e-12) << "clockwise on screen";
        EXPECT_GE(arc.point_count, 2);
    }
}

TEST(DuelHudCooldown, NothingOnceItIsOver) {
    for (const double remaining : {0.0, -1.0, NaN}) {
        RecordingCanvas canvas;
        DuelHudStyle::cooldown(canvas, {540.0, 2000.0}, 90.0, remaining, 4.0, TINT);
        EXPECT_TRUE(canvas.empty()) << remaining;
    }
    // A button too small for the ring still gets its shade and never a negative radius.
    RecordingCanvas tiny;
    // With a radius of 6 the shade gets 6 - 4 = 2, but the ring and arc would get 6 - 8 = -2, so
    // both are left out.
    DuelHudStyle::cooldown(tiny, {0.0, 0.0}, 6.0, 1.0, 2.0, TINT);
    ASSERT_EQ(tiny.shapes().size(), 1u);
    EXPECT_DOUBLE_EQ(tiny.shapes()[0]->radius, 2.0);
}

// ---------------------------------------------------------------------------
// Damage numbers

TEST(DuelHudDamage, SizeGrowsWithTheSquareRootAndSaturates) {
    struct Case {
        double amount;
        int size;
    };
    // These sizes follow 38 + 60 * sqrt(amount / 1500), rounded, with the amount held between 0
    // and 1500. For 375 the root is 0.5, giving 68; for 700 it is about 0.683, giving 78.99 and so
    // 79.
    const Case cases[] = {{0.0, 38},   {-50.0, 38},  {100.0, 53},  {249.0, 62},   {250.0, 62}, {375.0, 68},
                          {700.0, 79}, {1000.0, 87}, {1500.0, 98}, {99999.0, 98}, {NaN, 38}};
    for (const Case& c : cases) {
        EXPECT_EQ(DuelHudStyle::damage_number_size(c.amount), c.size) << c.amount;
    }
}

TEST(DuelHudDamage, ColourChangesExactlyAtTheBandEdges) {
    struct Case {
        double amount;
        Color color;
    };
    // Each band includes its lower edge: 249 still has the first colour and 250 has the second.
    // The other pairs pin the edges at 700 and 1500 the same way.
    const Case cases[] = {{0.0, Color::hex("f8fbff")},    {249.0, Color::hex("f8fbff")},
                          {250.0, Color::hex("fff2a3")},  {699.0, Color::hex("fff2a3")},
                          {700.0, Color::hex("ffb37e")},  {1499.0, Color::hex("ffb37e")},
                          {1500.0, Color::hex("ff687d")}, {40000.0, Color::hex("ff687d")}};
    for (const Case& c : cases) {
        EXPECT_EQ(DuelHudStyle::damage_number_color(c.amount), c.color) << c.amount;
    }
}

TEST(DuelHudDamage, StaggeredBySerialAndRisingOverItsLife) {
    // Serials 3, 4 and 5 stand 42 px left, centred and right; a fresh number is 100 px up.
    const double lanes[] = {-42.0, 0.0, 42.0};
    for (int id = 3; id <= 5; ++id) {
        RecordingCanvas canvas;
        // Reduced motion is on, which removes the pop but not the stagger or the rise, so the box
        // is measured at its normal size.
        DuelHudStyle::damage_number(canvas, damage_effect(id, "111", 1.0), true);
        const DrawCommand* fill = number_fill(canvas);
        ASSERT_NE(fill, nullptr);
        const TextMeshBox box = TextMeshBox::of(*fill);
        EXPECT_NEAR(box.center_x(), 500.0 + lanes[id - 3], 2.0) << id;
        EXPECT_NEAR(box.y1, 900.0, 2.0) << id;
    }
    // Halfway through its life it has risen 42.5 px more and is fading.
    RecordingCanvas canvas;
    DuelHudStyle::damage_number(canvas, damage_effect(4, "111", 0.5), true);
    const auto meshes = canvas.of_kind(DrawKind::MESH);
    ASSERT_EQ(meshes.size(), 2u) << "outline, then fill";
    EXPECT_NEAR(TextMeshBox::of(*meshes[1]).y1, 857.5, 2.0);
    EXPECT_NEAR(meshes[1]->vertices.front().color.a, 0.7, 1e-6);
    // The outline fades with the same opacity as the fill; otherwise a dark rim would remain
    // around a vanishing number.
    EXPECT_EQ(meshes[0]->vertices.front().color, DuelHudStyle::DAMAGE_OUTLINE.with_alpha(0.7));
    EXPECT_EQ(meshes[1]->vertices.front().color.with_alpha(1.0), Color::hex("f8fbff"));
    EXPECT_EQ(meshes[1]->label, "111");
}

TEST(DuelHudDamage, OpaqueUntilLateThenFadesOut) {
    struct Case {
        double ttl;  // of a 1 s life
        double opacity;
    };
    // The opacities match 1.4 times the share of life left, capped at 1: 0.5 gives 0.7 and 0.25
    // gives 0.35, while 0.75 would give 1.05 and stays opaque.
    const Case cases[] = {{1.0, 1.0}, {0.75, 1.0}, {0.5, 0.7}, {0.25, 0.35}};
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        DuelHudStyle::damage_number(canvas, damage_effect(1, "800", c.ttl), false);
        const DrawCommand* fill = number_fill(canvas);
        ASSERT_NE(fill, nullptr);
        EXPECT_NEAR(fill->vertices.front().color.a, c.opacity, 1e-6) << c.ttl;
        // The colour comes from the amount parsed out of the text: "800" lies in the band from 700
        // up to 1500. Resetting alpha to 1 removes the fade before comparing.
        EXPECT_EQ(fill->vertices.front().color.with_alpha(1.0), Color::hex("ffb37e"));
    }
    // Spent, or with no life at all (0.01 is used and the number counts as finished): nothing shows.
    for (const DuelEffect& effect :
         {damage_effect(1, "800", 0.0), damage_effect(1, "800", 0.0, 0.0), damage_effect(1, "800", NaN)}) {
        RecordingCanvas canvas;
        DuelHudStyle::damage_number(canvas, effect, false);
        EXPECT_TRUE(canvas.empty());
    }
}

TEST(DuelHudDamage, PopsEarlyUnlessMotionIsReduced) {
    // Progress is the share of life used up, so it becomes a ttl of 1 - progress. A number that
    // draws nothing reports height 0, which the ASSERT_GT below catches before that height is used
    // as a divisor.
    const auto height_at = [](double progress, bool reduced) {
        RecordingCanvas canvas;
        DuelHudStyle::damage_number(canvas, damage_effect(2, "1500", 1.0 - progress), reduced);
        const DrawCommand* fill = number_fill(canvas);
        return fill ? TextMeshBox::of(*fill).height() : 0.0;
    };
    // By a fifth of its life the pop is over, so this height is the reference for the other
    // moments.
    const double settled = height_at(0.2, false);
    ASSERT_GT(settled, 0.0);
    // The peak at 0.09 is 18 % larger: size 98 becomes 116.
    EXPECT_NEAR(height_at(0.09, false) / settled, 116.0 / 98.0, 0.04);
    EXPECT_NEAR(height_at(0.09, true), settled, 1.0);
    EXPECT_NEAR(height_at(0.0, false), settled, 1.0) << "the pop starts from the normal size";
}

// Parsing accepts leading blanks and a plus sign and stops at the first character that is not a
// digit, so "12.9" gives 12. Text without a leading number gives 0, and so does one too large for
// the integer type, which is not clamped to the maximum.
TEST(DuelHudDamage, AmountIsTheTextsLeadingInteger) {
    EXPECT_EQ(DuelHudStyle::damage_amount("1234"), 1234);
    EXPECT_EQ(DuelHudStyle::damage_amount(" +87"), 87);
    EXPECT_EQ(DuelHudStyle::damage_amount("12.9"), 12);
    EXPECT_EQ(DuelHudStyle::damage_amount("格挡"), 0);
    EXPECT_EQ(DuelHudStyle::damage_amount(""), 0);
    EXPECT_EQ(DuelHudStyle::damage_amount("99999999999999999999999"), 0);
}

// ---------------------------------------------------------------------------
// Aim guide

struct Guide {
    RecordingCanvas canvas;
    Guide(Vec2d origin, Vec2d target, double half_width = 45.0) {
        DuelHudStyle::aim_guide(canvas, origin, target, TINT, half_width);
    }
    // Null unless exactly one polygon was drawn, so a missing band and a doubled one both fail the
    // caller's ASSERT_NE. The pointer is read while the Guide, which owns the canvas, is alive.
    const DrawCommand* band() const {
        const auto found = canvas.of_kind(DrawKind::POLYGON);
        return found.size() == 1 ? found[0] : nullptr;
    }
    // The centre line comes first, followed by the chevron strokes in pairs; the index arithmetic
    // in the long-guide test relies on that order.
    std::vector<const DrawCommand*> lines() const { return canvas.of_kind(DrawKind::LINE); }
};

// Two equal points give no direction to lay the band along, and a NaN coordinate gives no usable
// length, so both must draw nothing rather than a band with NaN corners.
TEST(DuelHudAimGuide, NothingWhenOriginIsTheTarget) {
    EXPECT_TRUE(Guide({300.0, 400.0}, {300.0, 400.0}).canvas.empty());
    EXPECT_TRUE(Guide({NaN, 400.0}, {300.0, 400.0}).canvas.empty());
}

// The guide is 250 long, so the head takes 50 and the shoulder lies at x = 300. The head's half
// width is 45 * 1.6 = 72, which puts its corners at y = 428 and 572. The points run along one
// side, through the tip and back along the other.
TEST(DuelHudAimGuide, ShortGuideHasAHeadAFifthOfItsLengthAndNoChevron) {
    const Guide guide({100.0, 500.0}, {350.0, 500.0});
    const DrawCommand* band = guide.band();
    ASSERT_NE(band, nullptr);
    ASSERT_EQ(band->points.size(), 7u);
    // Shoulder 50 px before the tip; the band is 45 wide and the head 1.6 times that.
    const std::vector<Vec2d> expected = {{100.0, 455.0}, {300.0, 455.0}, {300.0, 428.0}, {350.0, 500.0},
                                         {300.0, 572.0}, {300.0, 545.0}, {100.0, 545.0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        expect_near(band->points[i], expected[i], 1e-9);
    }
    EXPECT_EQ(band->color, TINT.with_alpha(0.13));
    const auto outline = guide.canvas.of_kind(DrawKind::POLYLINE);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_TRUE(outline[0]->closed);
    EXPECT_EQ(outline[0]->points, band->points);
    EXPECT_DOUBLE_EQ(outline[0]->width, 3.0);
    EXPECT_EQ(outline[0]->color, TINT.with_alpha(0.85));
    const auto lines = guide.lines();
    ASSERT_EQ(lines.size(), 1u) << "the centre line only";
    // For a line command, center holds the start point and to holds the end. The line stops at the
    // shoulder and does not run into the head.
    expect_near(lines[0]->center, {100.0, 500.0});
    expect_near(lines[0]->to, {300.0, 500.0});
    EXPECT_DOUBLE_EQ(lines[0]->width, 5.0);
    EXPECT_EQ(lines[0]->color, TINT.with_alpha(0.65));
}

TEST(DuelHudAimGuide, LongGuideHasChevronsEvery200UnitsShortOfTheHead) {
    // A fifth of this length would be 200, yet the head is 100, so its growth is limited on long
    // guides. Up is towards smaller y, so the tip is at y = 0.
    const Guide guide({0.0, 1000.0}, {0.0, 0.0});  // straight up, 1000 long
    const DrawCommand* band = guide.band();
    ASSERT_NE(band, nullptr);
    // The shoulder lies 100 px before the tip.
    expect_near(band->points[1], {-45.0, 100.0});
    const auto lines = guide.lines();
    ASSERT_EQ(lines.size(), 7u) << "centre line and three chevrons of two strokes";
    // These lie 200, 400 and 600 from the origin. One at 800 would be just 100 short of the
    // shoulder at 900, and it is not drawn.
    const double tips[] = {800.0, 600.0, 400.0};
    for (int k = 0; k < 3; ++k) {
        for (int arm = 0; arm < 2; ++arm) {
            // Index 0 is the centre line, so chevron k owns strokes 1 + 2k and 2 + 2k; the last
            // chevron ends at index 6 of the seven.
            const DrawCommand& stroke = *lines[1 + 2 * k + arm];
            expect_near(stroke.to, {0.0, tips[k]});
            EXPECT_NEAR(stroke.center.y, tips[k] + 24.0, 1e-9) << "24 px back along the shaft";
            EXPECT_NEAR(std::fabs(stroke.center.x), 27.0, 1e-9) << "0.6 of the half width to the side";
            EXPECT_DOUBLE_EQ(stroke.width, 3.0);
            EXPECT_EQ(stroke.color, TINT.with_alpha(0.7));
        }
        // The absolute value above would accept two strokes on the same side; opposite signs here
        // prove that the pair forms a V, whichever side is drawn first.
        EXPECT_NEAR(lines[1 + 2 * k]->center.x, -lines[2 + 2 * k]->center.x, 1e-9);
    }
}

TEST(DuelHudAimGuide, NarrowGuidesWidenToTwelveAndChevronsStopAtFifteen) {
    const Guide narrow({0.0, 0.0}, {500.0, 0.0}, 3.0);
    ASSERT_NE(narrow.band(), nullptr);
    EXPECT_NEAR(std::fabs(narrow.band()->points[0].y), 12.0, 1e-9);
    // At one chevron per 200 units this length would hold nearly a hundred. The cap keeps 15, so
    // with the centre line there are 1 + 2 * 15 = 31 lines.
    const Guide far({0.0, 0.0}, {20000.0, 0.0});
    EXPECT_EQ(far.lines().size(), 1u + 2u * 15u);
}

// ---------------------------------------------------------------------------
// Body stretch

TEST(DuelHudBody, StretchByState) {
    struct Case {
        bool dashing;
        double windup, recovery;
        bool flash;
        double stretch;
    };
    // The order of precedence is dash, wind-up, then recovery. The flash flag matters just for the
    // snap near the end of the wind-up: it changes nothing at 0.1 s left or with no wind-up. The
    // recovery bump follows 1 + 0.12 * sin(PI * recovery / 0.16), so 0.04 gives sin(PI / 4), 0.08
    // gives the peak, and from 0.16 up the stretch is 1.
    const Case cases[] = {
        {true, 0.2, 0.1, true, 1.3},                                 // a dash wins over everything
        {false, 0.1, 0.0, true, 0.82},                               // gathering during the wind-up
        {false, 0.025, 0.0, false, 1.14},                            // the release snap
        {false, 0.01, 0.0, true, 1.32},                              // a black-flash snap
        {false, 0.0, 0.08, false, 1.12},                             // the recovery bump's peak
        {false, 0.0, 0.04, false, 1.0 + 0.12 * std::sin(PI / 4.0)},  // on its way
        {false, 0.0, 0.16, false, 1.0},
        {false, 0.0, 0.5, false, 1.0},
        {false, 0.0, 0.0, true, 1.0},
        {false, NaN, NaN, false, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DuelHudStyle::body_stretch(c.dashing, c.windup, c.recovery, c.flash), c.stretch, 1e-12)
            << c.dashing << " " << c.windup << " " << c.recovery << " " << c.flash;
    }
}

TEST(DuelHudBody, StretchesAlongTheDirectionAndKeepsTheArea) {
    // The vector of length 3 shows that the direction's length does not scale the stretch, and the
    // slanted one exercises the mixed terms that the axis-aligned cases leave at zero.
    for (const Vec2d direction : {Vec2d{1.0, 0.0}, Vec2d{0.0, -3.0}, Vec2d::from_angle(0.7)}) {
        const Transform2D basis = DuelHudStyle::body_basis(direction, true, 0.0, 0.0, false, false);
        const Vec2d along = direction.normalized();
        const Vec2d across = along.orthogonal();
        expect_near(basis.basis_xform(along), along * 1.3, 1e-12);
        // Dividing across by the same factor that multiplies along keeps the area: 1.3 * (1 / 1.3)
        // = 1, which the determinant confirms.
        expect_near(basis.basis_xform(across), across / 1.3, 1e-12);
        EXPECT_NEAR(basis.determinant(), 1.0, 1e-12);
        expect_near(basis.origin, {});
    }
    // No direction reads as facing +x rather than giving NaN.
    const Transform2D still = DuelHudStyle::body_basis({0.0, 0.0}, true, 0.0, 0.0, false, false);
    expect_near(still.x_axis, {1.3, 0.0}, 1e-12);
}

TEST(DuelHudBody, ReducedMotionIsTheIdentity) {
    for (const bool dashing : {false, true}) {
        // The wind-up of 0.01 with a flash would give 1.32, and a dash 1.3, so reduced motion has
        // to override both. The comparison is exact and leaves no room for rounding from a
        // rotation there and back.
        EXPECT_EQ(DuelHudStyle::body_basis({0.3, 0.8}, dashing, 0.01, 0.08, true, true), Transform2D{});
    }
}

}  // namespace

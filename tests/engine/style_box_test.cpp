// Flat style boxes: radius clamp, margins and what gets drawn.
#include <gtest/gtest.h>

#include "engine/render/RecordingCanvas.h"
#include "engine/ui/StyleBox.h"

namespace {

// Checks how a flat StyleBox limits its corner radius, insets its content and turns itself into
// shapes. The drawing tests pass a RecordingCanvas to draw and inspect the commands it kept: a
// mesh for the shadow, a polygon for the fill and a closed polyline for the border. That way the
// geometry is checked as exact coordinates and colours, without rendering pixels.
struct RadiusCase {
    double radius;
    Vec2d size;
    double drawn;
};

TEST(StyleBox, CornerRadiusIsClampedToHalfTheShorterSide) {
    // A radius of 96 on a 180 square stops at 90, and 22 on a 300 by 20 strip stops at 10. A
    // negative or NaN radius, or a side that is zero or negative, gives 0.
    for (const auto& c : {RadiusCase{32.0, {870.0, 400.0}, 32.0}, RadiusCase{96.0, {180.0, 180.0}, 90.0},
                          RadiusCase{22.0, {300.0, 20.0}, 10.0}, RadiusCase{-5.0, {100.0, 100.0}, 0.0},
                          RadiusCase{10.0, {0.0, 50.0}, 0.0}, RadiusCase{10.0, {-40.0, 50.0}, 0.0},
                          RadiusCase{std::nan(""), {40.0, 40.0}, 0.0}}) {
        StyleBox style;
        style.corner_radius = c.radius;
        EXPECT_DOUBLE_EQ(style.radius_for(c.size), c.drawn)
            << c.radius << " at " << c.size.x << "x" << c.size.y;
    }
}

TEST(StyleBox, DrawnOutlineStaysInsideTheRectangle) {
    RecordingCanvas canvas;
    // The radius of 500 is far too big for 100 by 40 and comes down to 20; used as given, it would
    // throw outline points outside the rectangle.
    StyleBox style(Color::hex("101a2d"), Color::hex("829ed1"), 2.0, 500.0);
    style.draw(canvas, {10.0, 20.0, 100.0, 40.0});
    const auto fills = canvas.of_kind(DrawKind::POLYGON);
    const auto borders = canvas.of_kind(DrawKind::POLYLINE);
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(borders.size(), 1u);
    EXPECT_TRUE(borders[0]->closed);
    EXPECT_DOUBLE_EQ(borders[0]->width, 2.0);
    for (const auto& p : fills[0]->points) {
        EXPECT_GE(p.x, 10.0 - 1e-9);
        EXPECT_LE(p.x, 110.0 + 1e-9);
        EXPECT_GE(p.y, 20.0 - 1e-9);
        EXPECT_LE(p.y, 60.0 + 1e-9);
    }
    // The border's middle line is half its width in from the edge.
    double min_y = 1e9;
    for (const auto& p : borders[0]->points) {
        min_y = std::min(min_y, p.y);
    }
    // The top edge is at 20 and the border is 2 wide, so its middle line runs at 20 + 1.
    EXPECT_NEAR(min_y, 21.0, 1e-9);
}

TEST(StyleBox, ShadowIsDrawnFirstAndFadesOut) {
    RecordingCanvas canvas;
    StyleBox style(Color::hex("deefff"), Color::hex("8cb7ff"), 3.0, 4.0);
    style.shadow = Color::hex("8cb7ff", 0.34);
    style.shadow_size = 12.0;
    style.draw(canvas, {0.0, 0.0, 200.0, 84.0});
    const auto shapes = canvas.shapes();
    ASSERT_EQ(shapes.size(), 3u);
    // Later shapes paint over earlier ones, so the shadow has to come first to lie beneath the
    // fill and border.
    EXPECT_EQ(shapes[0]->kind, DrawKind::MESH);
    EXPECT_EQ(shapes[1]->kind, DrawKind::POLYGON);
    EXPECT_EQ(shapes[2]->kind, DrawKind::POLYLINE);
    float lowest = 1.0f, highest = 0.0f;
    double reach = 0.0;
    for (const auto& v : shapes[0]->vertices) {
        lowest = std::min(lowest, v.color.a);
        highest = std::max(highest, v.color.a);
        reach = std::max(reach, v.position.x);
    }
    EXPECT_FLOAT_EQ(lowest, 0.0f);
    EXPECT_NEAR(highest, 0.34f, 1e-6);
    // The shadow reaches its full size beyond the right edge, 200 + 12, while its alpha runs from
    // the shadow colour's own 0.34 down to 0.
    EXPECT_NEAR(reach, 212.0, 1e-9);
}

TEST(StyleBox, EmptyStyleDrawsNothingAndMarginsShapeContent) {
    RecordingCanvas canvas;
    StyleBox::empty().draw(canvas, {0, 0, 50, 50});
    EXPECT_TRUE(canvas.shapes().empty());
    EXPECT_FALSE(StyleBox::empty().draws_anything());

    StyleBox style;
    style.set_content_margins(24.0, 18.0);
    EXPECT_EQ(style.content_rect({0, 0, 100, 60}), Rect2(24, 18, 52, 24));
    // Two side margins of 24 need 48 but the box is 30 wide; the size stops at zero instead of
    // becoming -18.
    EXPECT_EQ(style.content_rect({0, 0, 30, 20}).size, Vec2d(0, 0));
    EXPECT_EQ(style.minimum_size(), Vec2d(48, 36));

    // Nothing at a rectangle without area or with bad numbers.
    style.draw(canvas, {0, 0, 0, 40});
    style.draw(canvas, {0, 0, std::nan(""), 40});
    EXPECT_TRUE(canvas.shapes().empty());
}

}  // namespace

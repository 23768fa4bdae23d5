// Drawing laid-out text: pass order, the anchor convention, raster scale and caching.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/RecordingCanvas.h"
#include "engine/text/FontCatalog.h"
#include "engine/text/TextDrawer.h"

namespace {

std::vector<const DrawCommand*> meshes(const RecordingCanvas& canvas) {
    return canvas.of_kind(DrawKind::MESH);
}

TEST(TextDraw, ShadowThenOutlineThenFill) {
    RecordingCanvas canvas;
    const auto font = FontCatalog::ui_font(900);
    const TextLayout layout(font, 36.0, "莫拉克获胜");
    TextStyle style;
    style.color = Color::hex("ffdda9");
    style.outline_width = 6.0;
    style.outline_color = Color::hex("160807");
    style.shadow_color = Color::hex("6550bc");
    style.shadow_offset = {2.0, 4.0};
    TextDrawer::draw(canvas, layout, {100.0, 200.0}, style, 1.0);

    const auto drawn = meshes(canvas);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0]->vertices.front().color, style.shadow_color);
    EXPECT_EQ(drawn[1]->vertices.front().color, style.outline_color);
    EXPECT_EQ(drawn[2]->vertices.front().color, style.color);
    EXPECT_EQ(drawn[2]->label, "莫拉克获胜");
    // Five glyphs, four corners each, in every pass.
    for (const auto* mesh : drawn) {
        EXPECT_EQ(mesh->vertices.size(), 20u);
        EXPECT_EQ(mesh->indices.size(), 30u);
    }
    // The outline glyphs are the fill glyphs grown by half the outline width all round.
    const auto& fill = drawn[2]->vertices;
    const auto& outline = drawn[1]->vertices;
    EXPECT_NEAR(outline[0].position.x, fill[0].position.x - 3.0, 1.01);
    EXPECT_NEAR(outline[2].position.y, fill[2].position.y + 3.0, 1.01);
    // The shadow is the outlined silhouette moved by its offset.
    EXPECT_NEAR(drawn[0]->vertices[0].position.x, outline[0].position.x + 2.0, 1e-9);
    EXPECT_NEAR(drawn[0]->vertices[0].position.y, outline[0].position.y + 4.0, 1e-9);
}

TEST(TextDraw, AnchoredAtHorizontalCentreAndBaseline) {
    RecordingCanvas canvas;
    const auto font = FontCatalog::ui_font(900);
    TextDrawer::draw_anchored(canvas, {500.0, 300.0}, "HIH", font, 40.0, TextStyle{}, 1.0);
    const auto drawn = meshes(canvas);
    ASSERT_EQ(drawn.size(), 1u);
    double x0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& v : drawn[0]->vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    // Capital letters stand on the baseline; the string is symmetric about the anchor.
    EXPECT_NEAR(y1, 300.0, 1.5);
    EXPECT_NEAR((x0 + x1) * 0.5, 500.0, 1.5);
}

TEST(TextDraw, GlyphsRasteriseAtTheFinalPixelSizeOnlyOnce) {
    GlyphAtlas atlas;
    const auto font = FontCatalog::ui_font(500);
    const TextLayout layout(font, 30.0, "缇岚研修 12");
    const auto& at_one = layout.quads(atlas, 1.0);
    ASSERT_EQ(at_one.size(), 6u);
    const uint64_t after_first = atlas.rasterised_count();
    EXPECT_EQ(after_first, 6u);
    layout.quads(atlas, 1.0);
    const TextLayout again(font, 30.0, "研修 21 缇岚");
    again.quads(atlas, 1.0);
    EXPECT_EQ(atlas.rasterised_count(), after_first) << "same glyphs, same size: nothing new to rasterise";

    // At twice the scale the glyphs are rasterised anew with twice the texels per unit.
    const auto& at_two = layout.quads(atlas, 2.0);
    EXPECT_EQ(atlas.rasterised_count(), after_first + 6u);
    ASSERT_EQ(at_two.size(), at_one.size());
    const double texels = at_two[0].uv.size.y * atlas.page_size();
    EXPECT_NEAR(texels / at_two[0].size.y, 2.0, 1e-9);
    EXPECT_NEAR(at_two[0].size.y, at_one[0].size.y, 2.0);  // hinting differs a little by size
}

TEST(TextDraw, SlantLeansGlyphTopsForward) {
    RecordingCanvas canvas;
    const auto slanted = FontCatalog::brush_font()->with_transform({{1.0, 0.0}, {-0.08, 1.0}, {}});
    const TextLayout layout(slanted, 62.0, "试");
    TextDrawer::draw(canvas, layout, {}, TextStyle{}, 1.0);
    const auto drawn = meshes(canvas);
    ASSERT_EQ(drawn.size(), 1u);
    const auto& v = drawn[0]->vertices;  // top-left, top-right, bottom-right, bottom-left
    const double top_shift = v[0].position.x - v[3].position.x;
    const double height = v[3].position.y - v[0].position.y;
    EXPECT_GT(top_shift, 0.0);
    EXPECT_NEAR(top_shift, 0.08 * height, 1e-6);
}

TEST(TextDraw, DeviceScaleOfAPictureTakesTheOwnersScale) {
    RecordingCanvas canvas;
    canvas.scale(2.0);
    EXPECT_DOUBLE_EQ(TextDrawer::device_scale(canvas, 0.5), 1.0);
    TextDrawer::set_scale_hint(0.25);
    EXPECT_DOUBLE_EQ(TextDrawer::device_scale(canvas), 0.5);
    TextDrawer::set_scale_hint(std::nan(""));
    EXPECT_DOUBLE_EQ(TextDrawer::scale_hint(), 1.0);
}

TEST(TextDraw, TextUnderAMovingScaleRastersOnAFewPixelSizesAndWholePixelOutlines) {
    // The pixel size a size gets from the ladder under a canvas scale.
    const auto rung = [](double canvas_scale, double size) {
        RecordingCanvas canvas;
        canvas.scale(canvas_scale);
        return size * TextDrawer::ladder_scale(canvas, size);
    };
    struct Case {
        double scale;
        double size;
        double px;
    };
    const Case cases[] = {{0.8, 30.0, 24.0}, {0.85, 30.0, 26.0}, {0.9, 30.0, 28.0},  {1.0, 30.0, 32.0},
                          {1.0, 24.0, 24.0}, {0.5, 10.0, 8.0},   {3.0, 100.0, 300.0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(rung(c.scale, c.size), c.px) << c.scale << " x " << c.size;
    }
    // An easing zoom passes through a handful of rasters, not one per pixel size.
    std::vector<double> rungs;
    for (double zoom = 0.72; zoom <= 1.0; zoom += 0.001) {
        const double px = rung(zoom, 32.0);
        EXPECT_GE(px, 32.0 * zoom - 0.5) << "never shrunk below the size it shows at";
        EXPECT_LE(px, 32.0 * zoom * 8.0 / 7.0 + 0.5) << "nor by more than a seventh";
        if (rungs.empty() || rungs.back() != px) {
            rungs.push_back(px);
        }
    }
    EXPECT_LE(rungs.size(), 5u);

    EXPECT_DOUBLE_EQ(TextDrawer::whole_pixel_outline(3.0, 0.9) * 0.9, 3.0);
    EXPECT_DOUBLE_EQ(TextDrawer::whole_pixel_outline(9.0, 1.1) * 1.1, 10.0);
    EXPECT_DOUBLE_EQ(TextDrawer::whole_pixel_outline(0.2, 1.0), 1.0) << "an outline keeps a pixel";
    EXPECT_DOUBLE_EQ(TextDrawer::whole_pixel_outline(0.0, 1.0), 0.0) << "no outline stays none";
}

TEST(TextDraw, AtlasStartsAgainWhenItsPagesAreFull) {
    GlyphAtlas atlas(128, 1);
    const auto font = FontCatalog::ui_font(500);
    const uint64_t generation = atlas.generation();
    const TextLayout layout(font, 40.0, "一二三四五六七八九十百千万亿兆京垓秭穰沟涧正载极");
    const auto& quads = layout.quads(atlas, 1.0);
    EXPECT_GT(atlas.generation(), generation);
    EXPECT_LE(atlas.page_count(), 1);
    // The quads that came back all refer to glyphs placed after the last restart.
    for (const auto& q : quads) {
        EXPECT_EQ(q.page, 0);
    }
}

}  // namespace

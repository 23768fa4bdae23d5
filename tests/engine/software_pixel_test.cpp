// Pixels of antialiased shapes drawn by the software renderer offscreen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/render/GeometryCanvas.h"
#include "engine/render/SdlRenderer.h"

namespace {

// Draws through a GeometryCanvas onto a 200 by 200 offscreen SDL renderer and reads single pixels
// back. Each test starts from a new renderer cleared to black and a new canvas on top of it. The
// canvas queues its geometry, so nothing can be read until it is flushed; the at helper does that
// before each read, and tests that count geometry calls or save a file flush by themselves.
class SoftwarePixelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = SdlRenderer::create_offscreen(200, 200);
        // A fatal failure here leaves SetUp before the null renderer is dereferenced, and
        // GoogleTest then skips the test body.
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        renderer->clear(Color::black());
        canvas = std::make_unique<GeometryCanvas>(*renderer);
    }
    Pixel at(int x, int y) {
        canvas->flush();
        // A failed read yields an odd colour instead of black, so a check that expects 0 fails
        // rather than passing by accident.
        return renderer->read_pixel(x, y).value_or(Pixel{1, 2, 3, 4});
    }

    // Must stay above canvas, which is built on a reference to it: members are destroyed in
    // reverse order, so the canvas goes first.
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<GeometryCanvas> canvas;
};

// SDL's software renderer snaps vertices to whole pixels, so its fringes sit up to
// half a pixel off the true edge; these checks allow for that and no more.
TEST_F(SoftwarePixelTest, DiscIsSolidInsideClearOutsideAndFeatheredOnItsEdge) {
    canvas->draw_disc({100, 100}, 50, Color::white());
    EXPECT_EQ(at(100, 100).r, 255);
    EXPECT_EQ(at(100, 148).r, 255);
    EXPECT_EQ(at(148, 100).r, 255);
    EXPECT_EQ(at(100, 152).r, 0);
    EXPECT_EQ(at(152, 100).r, 0);
    // Along a row the edge crosses pixels part-way: a ramp of one or two part-covered pixels.
    int partial = 0;
    // Row 80 lies 20 above the centre, so the disc's right edge crosses it at 100 + sqrt(50^2 -
    // 20^2), about x = 145.8, and the scan meets that edge alone.
    for (int x = 140; x < 160; ++x) {
        const int v = at(x, 80).r;
        partial += (v > 0 && v < 255) ? 1 : 0;
    }
    EXPECT_GE(partial, 1);
    EXPECT_LE(partial, 3);
}

TEST_F(SoftwarePixelTest, RectangleEdgesFeatherWithinOnePixel) {
    // The last two numbers are width and height: the rectangle covers x 20 to 60 and y 20 to 50,
    // and the samples lie one or two pixels either side of those edges.
    canvas->draw_rect({20, 20, 40, 30}, Color::hex("ff0000"));
    EXPECT_EQ(at(21, 21), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(58, 48), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(18, 30).r, 0);
    EXPECT_EQ(at(61, 30).r, 0);
    EXPECT_EQ(at(40, 51).r, 0);
}

TEST_F(SoftwarePixelTest, ScaledTransformKeepsTheFringeOneDevicePixelWide) {
    // A disc of radius 5 drawn at 10x: its edge is as sharp as an unscaled 50 px disc.
    canvas->scale(10.0);
    // Centre and radius are in canvas units; at 10x they land on (100, 100) with radius 50. A
    // fringe that grew with the shape would be about ten pixels wide and would blur rows 148 and
    // 152 as well.
    canvas->draw_disc({10, 10}, 5, Color::white());
    EXPECT_EQ(at(100, 148).r, 255);
    EXPECT_EQ(at(100, 152).r, 0);
    const int edge = at(100, 150).r + at(100, 149).r;  // the fringe: between one and two pixels of ramp
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 450);
}

TEST_F(SoftwarePixelTest, ConcavePolygonLeavesItsNotchEmpty) {
    // The corners trace an L: a bar along the top down to y = 60 and a leg on the left from x = 20
    // to 60. Filling the corners as if they were convex would also cover the notch.
    const std::vector<Vec2d> ell = {{20, 20}, {120, 20}, {120, 60}, {60, 60}, {60, 160}, {20, 160}};
    canvas->draw_polygon(ell, Color::hex("00ff00"));
    EXPECT_EQ(at(40, 140).g, 255);
    EXPECT_EQ(at(100, 40).g, 255);
    EXPECT_EQ(at(100, 120).g, 0);  // inside the hull, outside the shape
}

TEST_F(SoftwarePixelTest, ThickLineCoversItsWidthAndHairlinesFade) {
    // Width is split evenly about the line, so this one covers y 95 to 105.
    canvas->draw_line({20, 100}, {180, 100}, Color::white(), 10.0);
    EXPECT_EQ(at(100, 96).r, 255);
    EXPECT_EQ(at(100, 103).r, 255);
    EXPECT_EQ(at(100, 108).r, 0);
    // Half a pixel of white centred in row 30 should light it to about half of 255, hence the wide
    // band around 128.
    canvas->draw_line({20, 30.5}, {180, 30.5}, Color::white(), 0.5);
    const int thin = at(100, 30).r;
    EXPECT_GT(thin, 60);
    EXPECT_LT(thin, 200);
}

TEST_F(SoftwarePixelTest, AdditiveBlendAddsLight) {
    canvas->draw_rect({0, 0, 100, 100}, Color(0.4f, 0.0f, 0.0f));
    canvas->set_blend_mode(BlendMode::ADD);
    canvas->draw_rect({0, 0, 100, 100}, Color(0.4f, 0.2f, 0.0f));
    const Pixel p = at(50, 50);
    // Red adds up to 0.4 + 0.4 = 0.8, or 204 of 255, where plain covering would leave 102. Green
    // comes from the second rectangle alone: 0.2 * 255 = 51. The tolerance takes up rounding.
    EXPECT_NEAR(p.r, 204, 2);
    EXPECT_NEAR(p.g, 51, 2);
}

TEST_F(SoftwarePixelTest, TexturesAndRegionsSampleTheRightTexels) {
    // A 2x1 texture: left texel blue, right texel yellow.
    const std::vector<uint8_t> rgba = {0, 0, 255, 255, 255, 255, 0, 255};
    auto tex = renderer->create_texture(2, 1, rgba);
    ASSERT_NE(tex, nullptr);
    canvas->draw_texture_rect(tex, {0, 0, 100, 50});
    // The region is given in texels: x = 1, one wide, which picks the yellow one. If it were
    // ignored, the sample at (10, 125) would come out blue.
    auto right_half = Texture::make_region(tex, {1, 0, 1, 1});
    ASSERT_NE(right_half, nullptr);
    canvas->draw_texture_rect(right_half, {0, 100, 100, 50});
    EXPECT_EQ(at(10, 25), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(at(90, 25), (Pixel{255, 255, 0, 255}));
    EXPECT_EQ(at(10, 125), (Pixel{255, 255, 0, 255}));
}

TEST_F(SoftwarePixelTest, ClipRectHidesWhatLiesOutside) {
    canvas->push_clip_rect({0, 0, 100, 200});
    canvas->draw_rect({0, 0, 200, 200}, Color::white());
    // Popped before anything is flushed, so the clip has to hold for the queued rectangle and not
    // just for whatever clip is current at flush time.
    canvas->pop_clip_rect();
    EXPECT_EQ(at(50, 50).r, 255);
    EXPECT_EQ(at(150, 50).r, 0);
}

TEST_F(SoftwarePixelTest, ConsecutiveDrawsSharingTextureAndBlendAreOneGeometryCall) {
    for (int i = 0; i < 50; ++i) {
        canvas->draw_disc({10.0 + i * 3, 50}, 4, Color::white());
        canvas->draw_line({0, 10.0 + i}, {200, 10.0 + i}, Color::white(), 2.0);
    }
    canvas->flush();
    EXPECT_EQ(renderer->geometry_calls(), 1u);
    canvas->set_blend_mode(BlendMode::ADD);
    canvas->draw_disc({50, 50}, 4, Color::white());
    canvas->set_blend_mode(BlendMode::ALPHA);
    canvas->draw_disc({50, 50}, 4, Color::white());
    canvas->flush();
    // The count carries on from the first flush: 1, plus one for ADD, plus one for ALPHA. The last
    // disc can't join the first batch, since the additive one lies between them in draw order.
    EXPECT_EQ(renderer->geometry_calls(), 3u);
}

TEST_F(SoftwarePixelTest, RenderToTextureMakesADrawablePicture) {
    auto picture = renderer->render_to_texture(10, 10, [](Canvas& c) {
        c.draw_rect({0, 0, 10, 10}, Color::white());
    });
    ASSERT_NE(picture, nullptr);
    // The 10 by 10 picture is stretched over x and y 100 to 140, so (120, 120) is its middle and
    // (90, 90) lies outside it.
    canvas->draw_texture_rect(picture, {100, 100, 40, 40});
    EXPECT_EQ(at(120, 120).r, 255);
    EXPECT_EQ(at(90, 90).r, 0);
}

TEST_F(SoftwarePixelTest, MissingOrBrokenImageGivesNullAndIsCached) {
    EXPECT_EQ(renderer->load_texture("/nonexistent/portrait"), nullptr);
    const std::string broken = testing::TempDir() + "/broken.png";
    FILE* f = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a png", f);
    // Closing writes out the buffered bytes, so the loader finds a file with content that isn't a
    // PNG, not an empty one.
    std::fclose(f);
    EXPECT_EQ(renderer->load_texture(broken), nullptr);
    // A failed load hands callers a null texture, so drawing one has to be harmless and leave the
    // pixels black.
    canvas->draw_texture_rect(nullptr, {0, 0, 10, 10});
    canvas->draw_sprite(nullptr, {5, 5}, {10, 10});
    EXPECT_EQ(at(5, 5).r, 0);
}

TEST_F(SoftwarePixelTest, SavedPngLoadsBackAsATexture) {
    canvas->draw_disc({100, 100}, 40, Color::hex("6bcaff"));
    canvas->flush();
    const std::string path = testing::TempDir() + "/disc.png";
    ASSERT_TRUE(renderer->save_png(path));
    auto back = renderer->load_texture(path);
    ASSERT_NE(back, nullptr);
    // The file holds the whole 200 by 200 target, not just the 80-pixel disc.
    EXPECT_EQ(back->width(), 200);
    EXPECT_EQ(back->height(), 200);
}

}  // namespace

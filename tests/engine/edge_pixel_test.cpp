// Straight edges on both drawing paths. On the software renderer (which puts
// every vertex on a whole pixel) an edge on a whole pixel is crisp, an edge
// part-way through a pixel covers it by that share, a one-pixel border is one
// full pixel, and a shape's body meets its soft edge without a gap. For exact
// samplers (OpenGL) the submitted fringe itself is checked: it runs from half a
// pixel outside the edge (clear) to half a pixel inside (solid).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/render/GeometryCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/StyleBox.h"

namespace {

constexpr int W = 64, H = 24;

class EdgePixelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = SdlRenderer::create_offscreen(W, H);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    // One row of red values after `draw` on black.
    template <class Draw>
    std::vector<int> row(int y, Draw draw) {
        renderer->clear(Color::black());
        GeometryCanvas canvas(*renderer);
        draw(canvas);
        canvas.flush();
        std::vector<int> out;
        for (int x = 0; x < W; ++x) {
            out.push_back(renderer->read_pixel(x, y)->r);
        }
        return out;
    }
    template <class Draw>
    std::vector<int> column(int x, Draw draw) {
        renderer->clear(Color::black());
        GeometryCanvas canvas(*renderer);
        draw(canvas);
        canvas.flush();
        std::vector<int> out;
        for (int y = 0; y < H; ++y) {
            out.push_back(renderer->read_pixel(x, y)->r);
        }
        return out;
    }

    std::unique_ptr<SdlRenderer> renderer;
};

// The red each pixel of a row should have for a white span [x0, x1) on black.
int expected(int x, double x0, double x1) {
    const double covered = std::clamp(std::min(x + 1.0, x1) - std::max<double>(x, x0), 0.0, 1.0);
    return static_cast<int>(std::lround(covered * 255.0));
}

TEST_F(EdgePixelTest, FilledEdgesCoverEachPixelByItsShare) {
    // Whole-pixel edges, halves and quarters, on rectangles, polygons and textures.
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    const TexturePtr texture = renderer->create_texture(4, 4, white);
    const double starts[] = {10.0, 10.25, 10.5, 10.75, 11.0};
    const double widths[] = {20.0, 19.25, 19.5, 19.9};
    for (const double x0 : starts) {
        for (const double w : widths) {
            const double x1 = x0 + w;
            const auto rect = row(12, [&](Canvas& c) { c.draw_rect({x0, 2, w, 20}, Color::white()); });
            const auto poly = row(12, [&](Canvas& c) {
                const std::vector<Vec2d> pts = {{x0, 2}, {x1, 2}, {x1, 22}, {x0, 22}};
                c.draw_polygon(pts, Color::white());
            });
            for (int x = 0; x < W; ++x) {
                const int want = expected(x, x0, x1);
                EXPECT_NEAR(rect[x], want, 12) << "rect from " << x0 << " to " << x1 << " at " << x;
                EXPECT_NEAR(poly[x], want, 12) << "polygon from " << x0 << " to " << x1 << " at " << x;
            }
            // An image keeps whole-pixel edges crisp and never leaves a pixel uncovered inside.
            const auto image = row(12, [&](Canvas& c) { c.draw_texture_rect(texture, {x0, 2, w, 20}); });
            for (int x = static_cast<int>(std::ceil(x0)); x + 1 <= static_cast<int>(std::floor(x1)); ++x) {
                EXPECT_EQ(image[x], 255) << "image from " << x0 << " to " << x1 << " at " << x;
            }
            if (x0 == std::floor(x0)) {
                EXPECT_EQ(image[static_cast<int>(x0) - 1], 0) << "no half-tone before a whole-pixel edge";
            }
        }
    }
}

TEST_F(EdgePixelTest, ADrainingBarNeverShowsASliverAtItsEnd) {
    // The fill's end crawls across a pixel in small steps: every pixel up to it stays
    // solid, the end pixel takes its share and nothing beyond is touched.
    for (int step = 0; step <= 40; ++step) {
        const double end = 30.0 + step * 0.05;
        const auto bar = row(12, [&](Canvas& c) {
            c.draw_rect({4, 4, 60, 16}, Color(0.0f, 0.0f, 0.0f));
            c.draw_rect({4, 6, end - 4.0, 12}, Color::white());
        });
        for (int x = 4; x < static_cast<int>(std::floor(end)); ++x) {
            ASSERT_EQ(bar[x], 255) << "a gap at " << x << " with the end at " << end;
        }
        EXPECT_NEAR(bar[static_cast<int>(std::floor(end))],
                    expected(static_cast<int>(std::floor(end)), 4, end), 12)
            << end;
        EXPECT_EQ(bar[static_cast<int>(std::floor(end)) + 1], 0) << end;
    }
}

TEST_F(EdgePixelTest, AOnePixelBorderIsOneFullPixel) {
    StyleBox style(Color(0.0f, 0.0f, 0.0f, 0.0f), Color::white(), 1.0, 0.0);
    style.draw_fill = false;
    style.shadow_size = 0.0;
    const auto across = row(12, [&](Canvas& c) { style.draw(c, {10, 2, 30, 20}); });
    EXPECT_EQ(across[9], 0);
    EXPECT_EQ(across[10], 255);
    EXPECT_EQ(across[11], 0);
    EXPECT_EQ(across[38], 0);
    EXPECT_EQ(across[39], 255);
    EXPECT_EQ(across[40], 0);
    const auto down = column(20, [&](Canvas& c) { style.draw(c, {10, 2, 30, 20}); });
    EXPECT_EQ(down[1], 0);
    EXPECT_EQ(down[2], 255);
    EXPECT_EQ(down[3], 0);
    EXPECT_EQ(down[21], 255);
    EXPECT_EQ(down[22], 0);
}

TEST_F(EdgePixelTest, LinesCoverTheirWidthExactly) {
    struct Case {
        double y, width;
    };
    // (centre, width): one pixel on a pixel's middle, two pixels on a pixel's edge, and a part-pixel offset.
    const Case cases[] = {{12.5, 1.0}, {12.0, 2.0}, {12.5, 3.0}, {12.25, 1.5}, {12.0, 6.0}};
    for (const Case& k : cases) {
        const auto down = column(30, [&](Canvas& c) {
            c.draw_line({4, k.y}, {60, k.y}, Color::white(), k.width);
        });
        for (int y = 0; y < H; ++y) {
            EXPECT_NEAR(down[y], expected(y, k.y - k.width / 2, k.y + k.width / 2), 12)
                << "line at " << k.y << " width " << k.width << ", pixel " << y;
        }
        // Its ends stop where it ends.
        const auto along = row(static_cast<int>(k.y), [&](Canvas& c) {
            c.draw_line({10, k.y}, {50, k.y}, Color::white(), k.width);
        });
        EXPECT_EQ(along[9], 0);
        EXPECT_EQ(along[10], 255);
        EXPECT_EQ(along[49], 255);
        EXPECT_EQ(along[50], 0);
    }
}

// A black-and-white checker of `cells` x `cells` texels.
TexturePtr checker(Renderer& renderer, int cells) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            const uint8_t v = (x + y) % 2 ? 255 : 0;
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    }
    return renderer.create_texture(cells, cells, rgba);
}

TEST(SoftwareFiltering, TexturedShapesAreFilteredWhenMagnifiedOrShrunk) {
    auto renderer = SdlRenderer::create_offscreen(120, 120);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    auto draw = [&](const std::function<void(Canvas&)>& paint) {
        renderer->clear(Color(1.0f, 0.0f, 0.0f));
        GeometryCanvas canvas(*renderer);
        paint(canvas);
        canvas.flush();
    };
    // Two texels across a turned sprite 80 pixels wide: the middle blends smoothly
    // instead of jumping from black to white.
    const TexturePtr two = checker(*renderer, 2);
    draw([&](Canvas& c) { c.draw_sprite(two, {60, 60}, {80, 80}, 0.3); });
    std::set<int> shades;
    for (int x = 40; x < 80; ++x) {
        shades.insert(renderer->read_pixel(x, 60)->g);
    }
    EXPECT_GT(shades.size(), 12u) << "nearest-neighbour sampling shows only a few shades";

    // A fine checker shrunk onto a small disc averages to grey instead of aliasing.
    const TexturePtr fine = checker(*renderer, 256);
    draw([&](Canvas& c) {
        std::vector<Vec2d> disc, uvs;
        for (int i = 0; i < 48; ++i) {
            const Vec2d u = Vec2d::from_angle(i / 48.0 * 2.0 * 3.14159265358979);
            disc.push_back(Vec2d{60, 60} + u * 30.0);
            uvs.push_back(Vec2d{0.5, 0.5} + u * 0.45);
        }
        c.draw_textured_polygon(fine, disc, uvs);
    });
    for (int y = 45; y < 75; y += 3) {
        for (int x = 45; x < 75; x += 3) {
            EXPECT_NEAR(renderer->read_pixel(x, y)->g, 128, 24) << x << "," << y;
        }
    }
}

// Keeps what an exact sampler would get.
class RecordingSink : public GeometrySink {
  public:
    void draw_geometry(const Texture*, BlendMode, std::span<const DeviceVertex> v,
                       std::span<const int>) override {
        vertices.insert(vertices.end(), v.begin(), v.end());
    }
    void set_clip(std::optional<Rect2>) override {}
    std::vector<DeviceVertex> vertices;
};

TEST(ExactSinkGeometry, TheFringeOfAWholePixelEdgeRunsHalfAPixelEachSide) {
    RecordingSink sink;
    GeometryCanvas canvas(sink);
    canvas.draw_rect({10, 20, 30, 40}, Color::white());
    canvas.flush();
    ASSERT_FALSE(sink.vertices.empty());
    for (const DeviceVertex& v : sink.vertices) {
        // Solid vertices half a pixel in from every side, clear ones half a pixel out.
        const bool solid = v.a == 255;
        const float in = solid ? 0.5f : -0.5f;
        EXPECT_TRUE(v.x == 10.0f + in || v.x == 40.0f - in) << v.x;
        EXPECT_TRUE(v.y == 20.0f + in || v.y == 60.0f - in) << v.y;
    }
}

TEST(ExactSinkGeometry, ADiscTakesItsPointsFromItsSizeOnScreen) {
    auto vertices_of = [](const Transform2D& t, double radius) {
        RecordingSink sink;
        GeometryCanvas canvas(sink);
        canvas.apply_transform(t);
        canvas.draw_disc({0, 0}, radius, Color::white());
        canvas.flush();
        return sink.vertices.size();
    };
    const size_t big = vertices_of({}, 120.0);
    EXPECT_EQ(vertices_of(Transform2D::scaling({6.0, 6.0}), 20.0), big);
    // Stretched one way it needs the points of its longest radius, turned or not.
    EXPECT_EQ(vertices_of(Transform2D::scaling({6.0, 1.0}), 20.0), big);
    EXPECT_EQ(vertices_of(Transform2D::rotation(0.7) * Transform2D::scaling({1.0, 6.0}), 20.0), big);
    EXPECT_GT(big, vertices_of({}, 20.0));
}

}  // namespace

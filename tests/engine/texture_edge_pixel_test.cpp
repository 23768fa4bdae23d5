// Texture edges on the software renderer: what lies just outside a drawn texture
// (or a region of one) is the clear colour or a blend of the texture's own
// texels, never a texel from past its last row or column, and the same scene
// renders to the same bytes every time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/render/GeometryCanvas.h"
#include "engine/render/SdlRenderer.h"

namespace {

constexpr int SIZE = 160;

struct Rgb {
    uint8_t r, g, b;
};

// Tightly packed opaque RGBA of a picture whose texel colour comes from `at(x, y)`.
std::vector<uint8_t> picture(int w, int h, const std::function<Rgb(int, int)>& at) {
    std::vector<uint8_t> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = at(x, y);
            out.insert(out.end(), {c.r, c.g, c.b, 255});
        }
    }
    return out;
}

// The same few ways of putting a texture on screen, magnified, at whole and
// part-pixel places, straight and turned (SDL takes different paths for them).
void draw_magnified(Canvas& canvas, const TexturePtr& texture) {
    canvas.draw_texture_rect(texture, {10, 10, 40, 40});
    canvas.draw_texture_rect(texture, {70.5, 10.25, 37, 43});
    canvas.draw_sprite(texture, {40, 115}, {48, 48}, std::numbers::pi / 7.0);
    canvas.draw_sprite(texture, {115, 115}, {30, 50}, 1.0);
}

class TextureEdgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = SdlRenderer::create_offscreen(SIZE, SIZE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    // Clears to black, draws, and reads the whole target back.
    std::vector<uint8_t> render(const std::function<void(Canvas&)>& draw) {
        renderer->clear(Color::black());
        GeometryCanvas canvas(*renderer);
        draw(canvas);
        canvas.flush();
        return renderer->read_pixels();
    }
    // How many pixels show any green or blue: texels that the red drawn part does not hold.
    static int foreign_pixels(const std::vector<uint8_t>& rgba) {
        int count = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            count += (rgba[i + 1] != 0 || rgba[i + 2] != 0) ? 1 : 0;
        }
        return count;
    }
    static Pixel pixel(const std::vector<uint8_t>& rgba, int x, int y) {
        const size_t at = (static_cast<size_t>(y) * SIZE + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(TextureEdgeTest, OpaqueSquareLeavesTheClearColourAroundIt) {
    // Memory that held colour, freed just before the square's pixels are allocated,
    // so that reading past its last row finds colour rather than a fresh heap's zeros.
    {
        std::vector<std::vector<uint8_t>> used;
        for (size_t bytes = 16; bytes <= 512; bytes += 8) {
            for (int i = 0; i < 8; ++i) {
                used.emplace_back(bytes, static_cast<uint8_t>(0x5a + i));
                asm volatile("" : : "r"(used.back().data()) : "memory");  // the fill must happen
            }
        }
    }
    const auto red = renderer->create_texture(4, 4, picture(4, 4, [](int, int) { return Rgb{255, 0, 0}; }));
    ASSERT_NE(red, nullptr);
    const auto pixels = render([&](Canvas& c) { draw_magnified(c, red); });
    ASSERT_EQ(pixels.size(), static_cast<size_t>(SIZE * SIZE * 4));
    EXPECT_EQ(foreign_pixels(pixels), 0);
    const Pixel clear{0, 0, 0, 255};
    for (int i = 11; i < 49; ++i) {
        // One pixel past each edge of the straight square, beyond its half-pixel fringe.
        EXPECT_EQ(pixel(pixels, i, 8), clear) << i;
        EXPECT_EQ(pixel(pixels, i, 51), clear) << i;
        EXPECT_EQ(pixel(pixels, 8, i), clear) << i;
        EXPECT_EQ(pixel(pixels, 51, i), clear) << i;
        EXPECT_EQ(pixel(pixels, i, 30), (Pixel{255, 0, 0, 255})) << i;
    }
    // The fringe right below the bottom edge is the square faded, not something read past it.
    for (int x = 12; x < 48; ++x) {
        const Pixel below = pixel(pixels, x, 50);
        EXPECT_EQ(below.g, 0) << x;
        EXPECT_EQ(below.b, 0) << x;
    }
}

TEST_F(TextureEdgeTest, EdgesNeverShowTheNextRowOrColumn) {
    // Red with a green first column and a blue first row: a far edge that reads one
    // texel too far lands on the next row's green texel or on the blue top row.
    const auto tex = renderer->create_texture(
        4, 4, picture(4, 4, [](int x, int y) {
            return x == 0 ? Rgb{0, 255, 0} : y == 0 ? Rgb{0, 0, 255} : Rgb{255, 0, 0};
        }));
    ASSERT_NE(tex, nullptr);
    const auto inner = Texture::make_region(tex, {1, 1, 3, 3});
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(foreign_pixels(render([&](Canvas& c) { draw_magnified(c, inner); })), 0);
}

TEST_F(TextureEdgeTest, RegionsKeepToTheirOwnTexels) {
    // A strip of 23 texels (a width that float coordinates do not divide evenly):
    // red in the middle, green to the left of it and blue to the right.
    constexpr int W = 23;
    const auto strip =
        renderer->create_texture(W, 3, picture(W, 3, [](int x, int) {
                                     return x < 7 ? Rgb{0, 255, 0} : x < 14 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
                                 }));
    ASSERT_NE(strip, nullptr);
    const auto middle = Texture::make_region(strip, {7, 0, 7, 3});
    ASSERT_NE(middle, nullptr);
    const auto pixels = render([&](Canvas& c) {
        draw_magnified(c, middle);
        c.draw_texture_region(strip, {10, 140, 70, 15}, {7, 0, 7, 3});
    });
    EXPECT_EQ(foreign_pixels(pixels), 0);
    EXPECT_EQ(pixel(pixels, 30, 30), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixel(pixels, 45, 147), (Pixel{255, 0, 0, 255}));
}

TEST_F(TextureEdgeTest, TheSameSceneRendersToTheSameBytes) {
    const auto checker = picture(4, 4, [](int x, int y) {
        return (x + y) % 2 ? Rgb{250, 200, 40} : Rgb{30, 90, 220};
    });
    const auto scene = [&](Canvas& c) {
        const auto tex = renderer->create_texture(4, 4, checker);
        ASSERT_NE(tex, nullptr);
        draw_magnified(c, tex);
        c.set_blend_mode(BlendMode::ADD);
        // Additive light reaching the far corner of the target.
        c.draw_rect({SIZE - 30.0, SIZE - 30.0, 30, 30}, Color(0.4f, 0.2f, 0.0f));
    };
    const auto first = render(scene);
    // Fresh renderers and textures between the two, so stale memory differs.
    for (int i = 0; i < 3; ++i) {
        renderer = SdlRenderer::create_offscreen(SIZE, SIZE);
        ASSERT_NE(renderer, nullptr);
        std::vector<uint8_t> noise(64 * 64 * 4);
        for (size_t k = 0; k < noise.size(); ++k) {
            noise[k] = static_cast<uint8_t>(k * 37 + i * 101);
        }
        renderer->create_texture(64, 64, noise);
    }
    const auto second = render(scene);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    // The light's fringe along the last row and column is the light faded, the same all along.
    const Pixel edge = pixel(second, SIZE - 10, SIZE - 1);
    EXPECT_NEAR(edge.r, 2 * edge.g, 2);
    EXPECT_EQ(edge.b, 0);
    for (int i = SIZE - 20; i < SIZE - 1; ++i) {
        EXPECT_EQ(pixel(second, i, SIZE - 1), edge) << i;
        EXPECT_EQ(pixel(second, SIZE - 1, i), edge) << i;
    }
}

TEST_F(TextureEdgeTest, CoordinatesPastTheTextureDoNotDropTheBatch) {
    // SDL refuses a whole batch when one texture coordinate lies outside 0..1.
    const auto red = renderer->create_texture(4, 4, picture(4, 4, [](int, int) { return Rgb{255, 0, 0}; }));
    ASSERT_NE(red, nullptr);
    const auto pixels = render([&](Canvas& c) {
        c.draw_texture_rect(red, {10, 10, 40, 40});
        const std::vector<MeshVertex> overrun = {{{80, 10}, Color::white(), {0.0, 0.0}},
                                                 {{120, 10}, Color::white(), {1.5, 0.0}},
                                                 {{120, 50}, Color::white(), {1.5, 1.0000001}},
                                                 {{80, 50}, Color::white(), {0.0, 1.0000001}}};
        const std::vector<int> quad = {0, 1, 2, 0, 2, 3};
        c.draw_mesh(red, overrun, quad);
        const std::vector<Vec2d> points = {{10, 80}, {50, 80}, {50, 120}, {10, 120}};
        const std::vector<Vec2d> uvs = {{-0.5, -0.5}, {1, 0}, {1, 1}, {0, 2}};
        c.draw_textured_polygon(red, points, uvs);
    });
    EXPECT_EQ(foreign_pixels(pixels), 0);
    EXPECT_EQ(pixel(pixels, 30, 30), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixel(pixels, 100, 30), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixel(pixels, 30, 100), (Pixel{255, 0, 0, 255}));
}

}  // namespace

// Takes the batches the canvas sends, as an exact sampler or as one that needs guarding.
class UvCaptureSink : public GeometrySink {
  public:
    explicit UvCaptureSink(bool guard) : _guard(guard) {}
    void draw_geometry(const Texture*, BlendMode, std::span<const DeviceVertex> v,
                       std::span<const int>) override {
        vertices.insert(vertices.end(), v.begin(), v.end());
    }
    void set_clip(std::optional<Rect2>) override {}
    bool needs_texel_guard() const override { return _guard; }

    std::vector<DeviceVertex> vertices;

  private:
    bool _guard;
};

TEST(TextureEdgeCoordinates, ExactSamplersGetTheCoordinatesAsDrawn) {
    const auto tex = std::make_shared<Texture>(8, 4);
    UvCaptureSink sink(false);
    GeometryCanvas canvas(sink);
    canvas.draw_texture_rect(tex, {0, 0, 80, 40});
    canvas.flush();
    ASSERT_EQ(sink.vertices.size(), 8u);  // four inside, four on the fringe, as for any fill
    const float expected[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(sink.vertices[i].u, expected[i % 4][0]) << i;
        EXPECT_EQ(sink.vertices[i].v, expected[i % 4][1]) << i;
    }
}

TEST(TextureEdgeCoordinates, GuardedFringeSitsOnTheEdgeTexelsOfItsRegion) {
    const auto sheet = std::make_shared<Texture>(8, 4);
    const auto cell = Texture::make_region(sheet, {2, 0, 4, 2});
    UvCaptureSink sink(true);
    GeometryCanvas canvas(sink);
    canvas.draw_texture_rect(cell, {0, 0, 80, 40});
    canvas.flush();
    ASSERT_EQ(sink.vertices.size(), 12u);  // the fringe has an inner ring of its own
    for (size_t i = 0; i < 4; ++i) {
        // Inside: the region's own corners, the near ones a hair inward.
        EXPECT_NEAR(sink.vertices[i].u, i == 1 || i == 2 ? 6.0 / 8 : 2.0 / 8, 1e-3) << i;
        EXPECT_NEAR(sink.vertices[i].v, i >= 2 ? 2.0 / 4 : 0.0, 1e-3) << i;
        EXPECT_GT(sink.vertices[i].u, 2.0f / 8) << i;
    }
    for (size_t i = 4; i < 12; ++i) {
        const size_t corner = i % 4;
        EXPECT_FLOAT_EQ(sink.vertices[i].u, corner == 1 || corner == 2 ? 5.5f / 8 : 2.5f / 8) << i;
        EXPECT_FLOAT_EQ(sink.vertices[i].v, corner >= 2 ? 1.5f / 4 : 0.5f / 4) << i;
    }
}

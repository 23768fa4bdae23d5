// Both renderers refuse the same bad pictures and out-of-range updates: the
// glyph pages rely on a refused update to fall back to a fresh texture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <memory>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace {

std::vector<uint8_t> bytes(size_t count) {
    return std::vector<uint8_t>(count, 200);
}

struct PartCase {
    const char* name;
    int x, y, width, height;
    size_t bytes;
    bool accepted;
};

const PartCase PART_CASES[] = {
    {"whole_texture", 0, 0, 16, 16, 16 * 16 * 4, true},
    {"corner_part", 12, 12, 4, 4, 4 * 4 * 4, true},
    {"past_right_edge", 8, 0, 9, 1, 9 * 4, false},
    {"past_bottom_edge", 0, 15, 1, 2, 2 * 4, false},
    {"negative_x", -1, 0, 2, 2, 2 * 2 * 4, false},
    {"negative_y", 0, -1, 2, 2, 2 * 2 * 4, false},
    {"empty_width", 0, 0, 0, 4, 64, false},
    {"empty_height", 0, 0, 4, 0, 64, false},
    {"short_buffer", 0, 0, 4, 4, 4 * 4 * 4 - 1, false},
    // x + width would wrap round to a small number in int arithmetic.
    {"far_right_wraps", INT_MAX, 0, 1, 1, 4, false},
    {"far_down_wraps", 0, INT_MAX, 1, 1, 4, false},
};

void expect_pixel_rules(Renderer& renderer) {
    EXPECT_EQ(renderer.create_texture(0, 4, bytes(64)), nullptr);
    EXPECT_EQ(renderer.create_texture(4, -1, bytes(64)), nullptr);
    EXPECT_EQ(renderer.create_texture(4, 4, bytes(63)), nullptr);
    const TexturePtr texture = renderer.create_texture(16, 16, bytes(16 * 16 * 4));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 16);
    for (const PartCase& c : PART_CASES) {
        EXPECT_EQ(renderer.update_texture(*texture, c.x, c.y, c.width, c.height, bytes(c.bytes)), c.accepted)
            << c.name;
    }
}

TEST(RendererPixelRules, NullRendererChecksPicturesAndParts) {
    NullRenderer renderer;
    expect_pixel_rules(renderer);
}

TEST(RendererPixelRules, SoftwareRendererChecksPicturesAndParts) {
    auto renderer = SdlRenderer::create_offscreen(32, 32);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    expect_pixel_rules(*renderer);
}

}  // namespace

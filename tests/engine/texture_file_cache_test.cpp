// Image files become textures once per path: a later load gives the same
// texture, and a path that failed stays failed rather than being searched for
// again every frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace {

// Saves what the renderer shows (a 24 x 12 picture, say) as a PNG at a fresh path.
std::string write_png(SdlRenderer& painter, const char* name) {
    const std::string path = testing::TempDir() + "/" + name;
    EXPECT_TRUE(painter.save_png(path));
    return path;
}

TEST(TextureFileCache, EachRendererLoadsAPathOnceAndRemembersFailures) {
    auto painter = SdlRenderer::create_offscreen(24, 12);
    ASSERT_NE(painter, nullptr) << SDL_GetError();
    NullRenderer null_renderer;
    auto sdl_renderer = SdlRenderer::create_offscreen(8, 8);
    ASSERT_NE(sdl_renderer, nullptr);
    for (Renderer* renderer :
         {static_cast<Renderer*>(&null_renderer), static_cast<Renderer*>(sdl_renderer.get())}) {
        const std::string path = write_png(*painter, "cached.png");
        const TexturePtr first = renderer->load_texture(path);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->width(), 24);
        EXPECT_EQ(first->height(), 12);
        std::filesystem::remove(path);
        EXPECT_EQ(renderer->load_texture(path), first);

        const std::string later = testing::TempDir() + "/not_there_yet.png";
        std::filesystem::remove(later);
        EXPECT_EQ(renderer->load_texture(later), nullptr);
        write_png(*painter, "not_there_yet.png");
        EXPECT_EQ(renderer->load_texture(later), nullptr);
        std::filesystem::remove(later);
    }
}

}  // namespace

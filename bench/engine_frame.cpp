// engine_frame: one busy frame at 1080 x 2340 — 1,000 antialiased discs, 300
// thick polylines and 100 textured quads — measured three ways:
//   1. the engine's own CPU time to tessellate and submit it, against a sink that
//      takes the vertices and discards them (directly, and replayed from a
//      control's retained picture as the tree does every frame);
//   2. how many SDL_RenderGeometry calls the frame makes (one per run of draws
//      that share a texture and blend mode);
//   3. the whole frame on SDL's software renderer, and on the accelerated one
//      when a display is there.
// Goal for 1: under 2 ms per frame.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "bench/FrameTimer.h"
#include "core/Rng.h"
#include "engine/render/GeometryCanvas.h"
#include "engine/render/NullGeometrySink.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/render/SdlRenderer.h"

namespace {

struct Scene {
    struct Disc {
        Vec2d at;
        double radius;
        Color color;
    };
    struct Line {
        std::vector<Vec2d> points;
        double width;
        Color color;
    };
    struct Quad {
        Vec2d at;
        Vec2d size;
        double angle;
    };
    std::vector<Disc> discs;
    std::vector<Line> lines;
    std::vector<Quad> quads;
};

Scene make_scene() {
    // Fixed seed: every run draws the same frame.
    Rng rng(20240611);
    Scene s;
    for (int i = 0; i < 1000; ++i) {
        s.discs.push_back({{rng.randf_range(0, 1080), rng.randf_range(0, 2340)},
                           rng.randf_range(4, 48),
                           Color(static_cast<float>(rng.randf()), static_cast<float>(rng.randf()), 1.0f,
                                 static_cast<float>(rng.randf_range(0.3, 1.0)))});
    }
    for (int i = 0; i < 300; ++i) {
        Scene::Line line;
        Vec2d p{rng.randf_range(0, 1080), rng.randf_range(0, 2340)};
        for (int k = 0; k < 16; ++k) {
            line.points.push_back(p);
            p += Vec2d::from_angle(rng.randf_range(0, 2 * std::numbers::pi)) * rng.randf_range(10, 60);
        }
        line.width = rng.randf_range(3, 14);
        line.color = Color(1.0f, static_cast<float>(rng.randf()), 0.3f, 0.8f);
        s.lines.push_back(std::move(line));
    }
    for (int i = 0; i < 100; ++i) {
        s.quads.push_back({{rng.randf_range(0, 1080), rng.randf_range(0, 2340)},
                           {rng.randf_range(40, 200), rng.randf_range(40, 200)},
                           rng.randf_range(0, 2 * std::numbers::pi)});
    }
    return s;
}

void draw_scene(const Scene& s, Canvas& c, const TexturePtr& texture) {
    for (const auto& d : s.discs) {
        c.draw_disc(d.at, d.radius, d.color);
    }
    for (const auto& l : s.lines) {
        c.draw_polyline(l.points, l.color, l.width);
    }
    for (const auto& q : s.quads) {
        c.draw_sprite(texture, q.at, q.size, q.angle);
    }
}

std::vector<uint8_t> checker_pixels() {
    std::vector<uint8_t> rgba(64 * 64 * 4);
    for (int i = 0; i < 64 * 64; ++i) {
        const bool on = ((i % 64) / 8 + (i / 64) / 8) % 2 == 0;
        rgba[i * 4 + 0] = on ? 255 : 40;
        rgba[i * 4 + 1] = on ? 220 : 40;
        rgba[i * 4 + 2] = 120;
        rgba[i * 4 + 3] = 255;
    }
    return rgba;
}

void run_on_sdl(const char* label, SdlRenderer& renderer, const Scene& scene, int frames) {
    const auto pixels = checker_pixels();
    const TexturePtr texture = renderer.create_texture(64, 64, pixels);
    GeometryCanvas canvas(renderer);
    size_t calls = 0;
    const FrameTimer::Timing t = FrameTimer::time_frames(frames, [&](int) {
        renderer.reset_counters();
        renderer.clear(Color::black());
        canvas.begin();
        draw_scene(scene, canvas, texture);
        canvas.flush();
        calls = renderer.geometry_calls();
        // Reading one pixel back waits until the frame is really drawn.
        (void)renderer.read_pixel(0, 0);
    });
    std::printf("%s: %zu SDL_RenderGeometry calls per frame\n", label, calls);
    FrameTimer::report(label, t);
}

}  // namespace

int main() {
    const Scene scene = make_scene();
    const TexturePtr fake_texture = std::make_shared<Texture>(64, 64);

    // 1. The engine's own work.
    NullGeometrySink sink;
    GeometryCanvas canvas(sink);
    for (int i = 0; i < 20; ++i) {  // warm the buffers
        canvas.begin();
        draw_scene(scene, canvas, fake_texture);
        canvas.flush();
    }
    sink.reset();
    const int frames = 300;
    const FrameTimer::Timing direct = FrameTimer::time_frames(frames, [&](int) {
        canvas.begin();
        draw_scene(scene, canvas, fake_texture);
        canvas.flush();
    });
    std::printf("frame: %zu discs, %zu polylines, %zu textured quads at 1080 x 2340\n", scene.discs.size(),
                scene.lines.size(), scene.quads.size());
    std::printf("tessellated: %zu vertices, %zu triangles, %zu batches per frame\n", sink.vertices() / frames,
                sink.triangles() / frames, sink.calls() / frames);
    FrameTimer::report("engine CPU: tessellate + submit (discarding sink)", direct);

    RecordingCanvas picture;
    draw_scene(scene, picture, fake_texture);
    const FrameTimer::Timing replay = FrameTimer::time_frames(frames, [&](int) {
        canvas.begin();
        picture.replay(canvas);
        canvas.flush();
    });
    FrameTimer::report("engine CPU: replay of a retained picture + submit", replay);
    std::printf("goal: engine CPU under 2 ms per frame: %s\n",
                std::max(direct.mean_ms, replay.mean_ms) < 2.0 ? "met" : "NOT met");

    // 2 and 3. SDL's software renderer, offscreen.
    if (auto sw = SdlRenderer::create_offscreen(1080, 2340)) {
        run_on_sdl("software renderer, whole frame", *sw, scene, 10);
    } else {
        std::printf("software renderer: unavailable (%s)\n", SDL_GetError());
    }

    // The accelerated renderer, only where a real display exists.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    const bool dummy = driver && SDL_strcmp(driver, "dummy") == 0;
    if (!dummy && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("engine_frame", SDL_WINDOWPOS_UNDEFINED,
                                              SDL_WINDOWPOS_UNDEFINED, 1080, 2340, SDL_WINDOW_HIDDEN);
        auto hw = window ? SdlRenderer::create_for_window(window, true, false) : nullptr;
        if (hw && !hw->is_software()) {
            std::printf("accelerated renderer: \"%s\" on the \"%s\" video driver\n", hw->name().c_str(),
                        SDL_GetCurrentVideoDriver());
            run_on_sdl("accelerated renderer, whole frame", *hw, scene, 60);
        } else {
            std::printf("accelerated renderer: none on this machine\n");
        }
        hw.reset();
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } else {
        std::printf("accelerated renderer: no display here, skipped\n");
    }
    return 0;
}

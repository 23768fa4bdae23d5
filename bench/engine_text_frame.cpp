// engine_text_frame: the text case of the frame benchmark. 200 labels of mixed
// Chinese and numbers, their numbers changing every frame, laid out and redrawn
// every frame on the 1080 x 2340 canvas, measured as:
//   1. the engine's CPU time per frame (layout, glyph quads, tessellation and
//      submission) against a sink that discards the vertices;
//   2. the whole frame on SDL's software renderer, offscreen;
// and checked: after the first frame no glyph is rasterised again.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/FrameTimer.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneTree.h"
#include "engine/render/GeometryCanvas.h"
#include "engine/render/NullGeometrySink.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/FontCatalog.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RendererGlyphTextures.h"
#include "engine/ui/Label.h"

namespace {

using WallClock = std::chrono::steady_clock;

const char* const WORDS[] = {"生命", "咒力", "伤害", "冷却", "决战用时", "黑闪", "领域", "反转术式"};

struct Board {
    ManualClock clock;
    SceneTree tree{&clock};
    std::vector<Label*> labels;

    Board() {
        auto root = std::make_unique<Control>("TextBoard");
        root->set_size({1080, 2340});
        Control* r = static_cast<Control*>(tree.set_main_scene(std::move(root)));
        for (int i = 0; i < 200; ++i) {
            auto* l = r->make_child<Label>();
            l->set_font(FontCatalog::ui_font(i % 3 == 0 ? 900 : 500));
            l->set_font_size(24 + (i % 4) * 6);
            if (i % 5 == 0) {
                l->set_outline_size(3);
            }
            l->set_rect({20.0 + (i % 4) * 265.0, 20.0 + (i / 4) * 46.0, 260, 44});
            labels.push_back(l);
        }
    }
    // Every label shows new numbers each frame, so every label is laid out again.
    void update(int frame) {
        for (size_t i = 0; i < labels.size(); ++i) {
            const int n = (frame * 7 + static_cast<int>(i) * 13) % 1000;
            labels[i]->set_text(std::string(WORDS[i % 8]) + " " + std::to_string(n) + "." +
                                std::to_string(frame % 10) + "%");
        }
    }
};

}  // namespace

int main() {
    Board board;
    GlyphAtlas& atlas = GlyphAtlas::shared();
    NullGeometrySink sink;
    GeometryCanvas canvas(sink);
    const auto draw_frame = [&](int frame) {
        board.update(frame);
        board.tree.process_frame(1.0 / 60.0);
        canvas.begin();
        board.tree.draw(canvas);
        canvas.flush();
    };

    const auto first0 = WallClock::now();
    draw_frame(0);
    const double first_ms = std::chrono::duration<double, std::milli>(WallClock::now() - first0).count();
    // Every digit has shown by frame 10; from then on nothing may be rasterised.
    for (int f = 1; f < 10; ++f) {
        draw_frame(f);
    }
    const uint64_t warm = atlas.rasterised_count();
    std::printf("first frame (rasterises the glyphs): %.3f ms, %llu glyphs in %d atlas page(s)\n", first_ms,
                static_cast<unsigned long long>(warm), atlas.page_count());
    const FrameTimer::Timing cpu = FrameTimer::time_frames(300, [&](int i) { draw_frame(10 + i); });
    FrameTimer::report("200 labels relaid and redrawn, engine CPU (null sink)", cpu);
    const uint64_t later = atlas.rasterised_count() - warm;
    std::printf("glyphs rasterised after warm-up: %llu (expected 0), batches per frame: %zu\n",
                static_cast<unsigned long long>(later), canvas.batches_sent());

    if (auto renderer = SdlRenderer::create_offscreen(1080, 2340)) {
        board.tree.set_renderer(renderer.get());
        RendererGlyphTextures::attach(renderer.get());
        GeometryCanvas screen(*renderer);
        const auto frame = [&](int i) {
            board.update(400 + i);
            board.tree.process_frame(1.0 / 60.0);
            renderer->clear(Color::hex("0b1429"));
            renderer->reset_counters();
            screen.begin();
            board.tree.draw(screen);
            screen.flush();
            renderer->present();
        };
        frame(0);
        FrameTimer::report("200 labels, whole frame on the software renderer",
                           FrameTimer::time_frames(60, [&](int i) { frame(1 + i); }));
        std::printf("SDL_RenderGeometry calls per frame: %zu\n", renderer->geometry_calls());
        board.tree.set_renderer(nullptr);
        RendererGlyphTextures::attach(nullptr);
    } else {
        std::printf("software renderer unavailable: skipped the rendered frame\n");
    }
    return later == 0 ? 0 : 1;
}

// duel_frame: whole frames of a seeded AI-vs-AI technique duel at 1080 x 2340,
// through the real technique-duel view and pad, and prints one JSON line:
//   - the engine's CPU time per frame (the AIs and the match step, the view's
//     and the pad's frame update, and the view, HUD and pad tessellated and
//     submitted to a sink that discards the vertices), p50 and p99, over the
//     whole duel and its finish beat;
//   - the geometry calls (batches) per frame, mean and most;
//   - the glyphs rasterised after the first second of the duel;
//   - the same fight drawn whole on SDL's software renderer, p50 and p99.
// Goal: engine CPU p99 under 4 ms per frame, and no glyph rasterised after
// the first second.
//
//   duel_frame [--seed S] [--seconds CAP] [--software-frames N]
#include <time.h>

#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchSums.h"
#include "duel/ui/PlayerMobilityControls.h"
#include "duel/v2/DuelV2Match.h"
#include "duel/v2/ui/DuelV2AiSeat.h"
#include "duel/v2/ui/DuelV2Controls.h"
#include "duel/v2/ui/DuelV2View.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneTree.h"
#include "engine/render/GeometryCanvas.h"
#include "engine/render/NullGeometrySink.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RendererGlyphTextures.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr double TARGET_P99_MS = 4.0;
// The finish beat runs this long after the end before the result panel would cover the view.
constexpr double FINISH_SECONDS = 2.1;

struct Options {
    uint64_t seed = 20240611;
    double cap_seconds = 240.0;
    int software_frames = 240;
};

bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "duel_frame: %s needs a value\n", flag.c_str());
            return false;
        }
        const char* value = argv[++i];
        char* end = nullptr;
        if (flag == "--seed") {
            options.seed = std::strtoull(value, &end, 10);
        } else if (flag == "--seconds") {
            options.cap_seconds = std::strtod(value, &end);
            if (!(options.cap_seconds > 1.0)) {
                std::fprintf(stderr, "duel_frame: --seconds takes more than one second\n");
                return false;
            }
        } else if (flag == "--software-frames") {
            options.software_frames = static_cast<int>(std::strtol(value, &end, 10));
        } else {
            end = nullptr;
        }
        if (end == nullptr || *end != '\0') {
            std::fprintf(stderr, "duel_frame: bad option %s %s\n", flag.c_str(), value);
            return false;
        }
    }
    return true;
}

double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The fight on screen: the match, its two AIs, and the view with the pad over
// it in a scene tree, as the duel scene lays them out.
class Fight {
  public:
    explicit Fight(uint64_t seed)
        : match(DuelMatch::default_roster(), Rng(seed)), _veyl(0, seed + 1), _morrak(1, seed + 2) {
        PlayerMobilityControls::reset_program_state();
        auto screen = std::make_unique<Control>("Screen");
        screen->set_size({1080.0, 2340.0});
        Control* root = static_cast<Control*>(tree.set_main_scene(std::move(screen)));
        auto shown = std::make_unique<DuelV2View>();
        shown->set_battle(&match);
        view = root->add(std::move(shown));
        auto pad = std::make_unique<DuelV2Controls>();
        pad->set_battle(&match);
        root->add(std::move(pad));
        match.start();
    }

    // One frame of the game: the AIs and the match step (after the end, the
    // finish beat's slow clock), then the tree's frame.
    void step() {
        if (match.ended) {
            match.advance_finish(FRAME);
        } else {
            _veyl.tick(match, FRAME);
            _morrak.tick(match, FRAME);
            match.tick(FRAME);
        }
        tree.process_frame(FRAME);
    }
    bool over(double cap_seconds) const {
        return match.active_elapsed >= cap_seconds || (match.ended && match.finish_time >= FINISH_SECONDS);
    }

    DuelV2Match match;
    ManualClock clock;
    SceneTree tree{&clock};
    DuelV2View* view = nullptr;

  private:
    DuelV2AiSeat _veyl;
    DuelV2AiSeat _morrak;
};

struct Figures {
    std::vector<double> cpu_ms;
    std::vector<double> wall_ms;
    double calls_total = 0.0;
    size_t calls_most = 0;
    int frames = 0;
    uint64_t glyphs_first_second = 0;  // the warm-up's and the first frames'
    uint64_t glyphs_after_first_second = 0;
    double duel_seconds = 0.0;
    int winner = -1;
};

Figures run_engine(const Options& options) {
    Fight fight(options.seed);
    GlyphAtlas& atlas = GlyphAtlas::shared();
    NullGeometrySink sink;
    GeometryCanvas canvas(sink);
    Figures figures;
    uint64_t glyphs_at_one_second = 0;
    const int first_second = static_cast<int>(1.0 / FRAME);
    while (!fight.over(options.cap_seconds)) {
        sink.reset();
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = thread_cpu_ms();
        fight.step();
        canvas.begin();
        fight.tree.draw(canvas);
        canvas.flush();
        figures.cpu_ms.push_back(thread_cpu_ms() - cpu0);
        figures.wall_ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count());
        figures.calls_total += static_cast<double>(sink.calls());
        figures.calls_most = std::max(figures.calls_most, sink.calls());
        if (++figures.frames == first_second) {
            glyphs_at_one_second = atlas.rasterised_count();
        }
    }
    figures.glyphs_first_second = glyphs_at_one_second;
    figures.glyphs_after_first_second = atlas.rasterised_count() - glyphs_at_one_second;
    figures.duel_seconds = fight.match.active_elapsed;
    figures.winner = fight.match.ended ? fight.match.winner : -2;
    return figures;
}

// A figure to three decimals, or null when it was not measured.
std::string figure(bool measured, double value) {
    if (!measured) {
        return "null";
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", value);
    return text;
}

struct SoftwareFigures {
    bool ran = false;
    double p50_ms = 0.0;
    double p99_ms = 0.0;
    size_t calls = 0;
};

// The same fight a second time, its first frames drawn whole on the software renderer.
SoftwareFigures run_software(const Options& options) {
    SoftwareFigures figures;
    auto renderer = SdlRenderer::create_offscreen(1080, 2340);
    if (!renderer || options.software_frames < 1) {
        return figures;
    }
    Fight fight(options.seed);
    fight.tree.set_renderer(renderer.get());
    RendererGlyphTextures::attach(renderer.get());
    GeometryCanvas screen(*renderer);
    std::vector<double> ms;
    for (int i = 0; i < options.software_frames && !fight.over(options.cap_seconds); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        fight.step();
        renderer->reset_counters();
        renderer->clear(DuelV2View::BACKGROUND);
        screen.begin();
        fight.tree.draw(screen);
        screen.flush();
        (void)renderer->read_pixel(0, 0);  // waits until the frame is really drawn
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        figures.calls = std::max(figures.calls, renderer->geometry_calls());
    }
    fight.tree.set_renderer(nullptr);
    RendererGlyphTextures::attach(nullptr);
    figures.ran = !ms.empty();
    figures.p50_ms = bench_sums::percentile(ms, 0.5);
    figures.p99_ms = bench_sums::percentile(ms, 0.99);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options)) {
        return 2;
    }
    const Figures engine = run_engine(options);
    const SoftwareFigures software = run_software(options);
    const double p99 = bench_sums::percentile(engine.cpu_ms, 0.99);
    const bool met = p99 < TARGET_P99_MS && engine.glyphs_after_first_second == 0;
    std::printf("{\"bench\":\"duel_frame\",\"seed\":%" PRIu64
                ",\"frames\":%d,\"duel_s\":%.2f,\"winner\":%d,\"first_frame_cpu_ms\":%.3f,"
                "\"engine_cpu_ms_p50\":%.3f,\"engine_cpu_ms_p99\":%.3f,\"engine_wall_ms_p50\":%.3f,"
                "\"engine_wall_ms_p99\":%.3f,\"geometry_calls_mean\":%.1f,\"geometry_calls_most\":%zu,"
                "\"glyphs_first_second\":%" PRIu64 ",\"glyphs_after_first_second\":%" PRIu64
                ",\"software_frame_ms_p50\":%s,\"software_frame_ms_p99\":%s,"
                "\"software_geometry_calls_most\":%zu,\"target_cpu_p99_ms\":%.1f,\"target_met\":%s}\n",
                options.seed, engine.frames, engine.duel_seconds, engine.winner,
                engine.cpu_ms.empty() ? 0.0 : engine.cpu_ms.front(),
                bench_sums::percentile(engine.cpu_ms, 0.5), p99, bench_sums::percentile(engine.wall_ms, 0.5),
                bench_sums::percentile(engine.wall_ms, 0.99),
                engine.frames > 0 ? engine.calls_total / engine.frames : 0.0, engine.calls_most,
                engine.glyphs_first_second, engine.glyphs_after_first_second,
                figure(software.ran, software.p50_ms).c_str(), figure(software.ran, software.p99_ms).c_str(),
                software.calls, TARGET_P99_MS, met ? "true" : "false");
    return met ? 0 : 1;
}

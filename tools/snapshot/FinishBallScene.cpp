// The "finish_ball" scene: the finish beat's shattering portrait at three
// moments (frozen, cracking, flying apart), once with full motion and once
// with reduced motion, for checking the finish by eye. It uses the shipped
// portraits when they are there and a drawn stand-in otherwise.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "SnapshotRegistry.h"
#include "duel/ui/DuelHudStyle.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/ResourcePaths.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/text/RendererGlyphTextures.h"
#include "engine/ui/Control.h"
#include "results/ui/BattleFinish.h"

namespace {

const Color BLUE = Color::hex("6bcaff");
const Color RED = Color::hex("ff597a");
const Color CAPTION = Color::hex("8491b1");

// A stand-in portrait: a lit face shape on a coloured ground with a mark at the top.
TexturePtr make_stand_in(Renderer* renderer, const Color& ground) {
    constexpr int N = 128;
    std::vector<uint8_t> rgba(N * N * 4);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const double u = (x + 0.5) / N, v = (y + 0.5) / N;
            const double face = std::hypot((u - 0.5) / 0.22, (v - 0.4) / 0.28);
            const double body = std::hypot((u - 0.5) / 0.4, (v - 0.95) / 0.3);
            double r = ground.r * 0.5, g = ground.g * 0.5, b = ground.b * 0.5;
            if (body < 1.0) {
                r = g = b = 0.15;
            }
            if (face < 1.0) {
                r = 0.95 - 0.3 * face;
                g = 0.82 - 0.3 * face;
                b = 0.72 - 0.3 * face;
            }
            if (std::abs(u - 0.5) < 0.04 && v < 0.12) {
                r = g = b = 1.0;  // shows which way is up
            }
            uint8_t* p = &rgba[(y * N + x) * 4];
            p[0] = static_cast<uint8_t>(std::lround(std::clamp(r, 0.0, 1.0) * 255));
            p[1] = static_cast<uint8_t>(std::lround(std::clamp(g, 0.0, 1.0) * 255));
            p[2] = static_cast<uint8_t>(std::lround(std::clamp(b, 0.0, 1.0) * 255));
            p[3] = 255;
        }
    }
    return renderer->create_texture(N, N, rgba);
}

TexturePtr portrait(Renderer* renderer, const char* name, const Color& ground) {
    if (!renderer) {
        return nullptr;
    }
    if (const auto path = ResourcePaths().resolve(std::string("assets/duel/") + name)) {
        if (TexturePtr shipped = renderer->load_texture(path->string())) {
            return shipped;
        }
    }
    return make_stand_in(renderer, ground);
}

class FinishBallBoard : public Control {
  public:
    FinishBallBoard(TexturePtr veyl, TexturePtr morrak)
        : Control("FinishBallBoard"), _veyl(std::move(veyl)), _morrak(std::move(morrak)) {
        set_size({1080, 2340});
        set_mouse_filter(MouseFilter::IGNORE);
    }

  protected:
    void draw(Canvas& c) override {
        // Text drawn straight onto a canvas finds its glyph pages through the renderer.
        RendererGlyphTextures::attach_if_any(tree() ? tree()->renderer() : nullptr);
        c.draw_rect({0, 0, 1080, 2340}, Color::hex("070b15"));
        const double moments[] = {0.04, 0.6, 1.2};
        const char* titles[] = {"定格", "碎裂", "飞散"};
        for (int row = 0; row < 4; ++row) {
            const bool reduced = row >= 2;
            const bool veyl = row % 2 == 0;
            const double y = 330 + row * 540;
            DuelHudStyle::text(c, reduced ? "减少动态效果" : "完整动态", {540, y - 230}, 30, CAPTION);
            for (int i = 0; i < 3; ++i) {
                const Vec2d center{180.0 + i * 360, y};
                BattleFinish::draw_ball(c, center, 64, veyl ? _veyl : _morrak, veyl ? BLUE : RED, moments[i],
                                        reduced);
                char caption[48];
                std::snprintf(caption, sizeof(caption), "%s %.2f 秒", titles[i], moments[i]);
                DuelHudStyle::text(c, caption, {center.x, y + 250}, 26, Color::white());
            }
        }
    }

  private:
    TexturePtr _veyl;
    TexturePtr _morrak;
};

SnapshotPlan build_finish_ball(SceneTree& tree) {
    auto* canvas = tree.root().make_child<Control>("DuelCanvas");
    canvas->set_size({1080, 2340});
    const CanvasFit fit = tree.canvas_fit();
    canvas->set_scale({fit.scale, fit.scale});
    canvas->set_position(fit.offset);
    Renderer* renderer = tree.renderer();
    canvas->add(std::make_unique<FinishBallBoard>(portrait(renderer, "veyl", BLUE),
                                                  portrait(renderer, "morrak", RED)));
    return {};
}

const bool registered = SnapshotRegistry::add("finish_ball", &build_finish_ball);

}  // namespace

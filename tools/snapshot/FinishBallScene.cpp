// The "finish_ball" scene: the finish beat's shattering portrait at three
// moments (frozen, cracking, flying apart), once with full motion and once
// with reduced motion, with the skip button in its place, for checking the
// finish by eye. It draws the shipped portraits.
#include <cstdio>

#include "ShippedArt.h"
#include "SnapshotRegistry.h"
#include "duel/ui/DuelHudStyle.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/text/RendererGlyphTextures.h"
#include "engine/ui/Control.h"
#include "results/ui/BattleFinish.h"

namespace {

const Color BLUE = Color::hex("6bcaff");
const Color RED = Color::hex("ff597a");
const Color CAPTION = Color::hex("8491b1");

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
    canvas->add(std::make_unique<FinishBallBoard>(ShippedArt::load(renderer, "assets/duel/veyl"),
                                                  ShippedArt::load(renderer, "assets/duel/morrak")));
    BattleFinish::skip_button(*canvas, [] {});
    // Long enough for the button's entry fade to finish.
    return {30, 1.0 / 60.0};
}

const bool registered = SnapshotRegistry::add("finish_ball", &build_finish_ball);

}  // namespace

// The mobility scenes, for checking the dash ring and the control settings by
// eye on a battle screen:
//   "dash_ring"          the pad with the stick pushed into its outer ring, dash ready;
//   "dash_ring_waiting"  the same while the dash cools down;
//   "control_settings"   the control-settings modal opened over the paused battle.
// The pad is a small stand-in built on the base touch pad: a world window,
// the two fighter panels and the lower button panel, with the ring and the
// defence caption drawn by the mobility controls themselves.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShippedArt.h"
#include "SnapshotRegistry.h"
#include "duel/ui/ControlSettings.h"
#include "duel/ui/DuelHudStyle.h"
#include "duel/ui/DuelTouchControls.h"
#include "duel/ui/PlayerMobilityControls.h"
#include "duel/v2/DuelV2Match.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ColorRect.h"
#include "menu/MenuStyle.h"

namespace {

using Mobility = PlayerMobilityControls;

const Color BACKDROP = Color::hex("070b15");
const Color WINDOW_EDGE = Color::hex("425b75");
const Color SIDE0 = Color::hex("6bcaff");
const Color SIDE1 = Color::hex("ff597a");
constexpr Rect2 WORLD_WINDOW{40, 430, 1000, 1270};
constexpr Rect2 PANEL{40, 1808, 1000, 512};
constexpr Vec2d STICK{205, 2055};
constexpr double STICK_RADIUS = 145.0;
constexpr double KNOB_REACH = 85.0;

struct Button {
    const char* action;
    Vec2d center;
    double radius;
    Color tint;
    const char* title;
    const char* note;
};

const std::vector<Button>& buttons() {
    static const std::vector<Button> list = {
        {"blue", {525, 1940}, 95, Color::hex("82d7ff"), "苍", "拖动弹道 · 16.0咒力"},
        {"red", {740, 1940}, 95, Color::hex("ff859a"), "赫", "拖动弹道 · 18.0咒力"},
        {"ultimate", {955, 1940}, 95, Color::hex("cfacff"), "茈", "拖动发射 · 45.0"},
        {"punch", {525, 2185}, 95, DuelTouchControls::BLUE, "拳", "连续命中积累机会"},
        {"defense", {740, 2185}, 95, DuelTouchControls::BLUE, nullptr, "长按防御"},
        {"domain", {955, 2185}, 95, Color::hex("cfacff"), "领域", "60.0 咒力"},
        {"heal", {90, 325}, 46, DuelTouchControls::BLUE, "反转", "6.0/s"},
    };
    return list;
}

// The technique duel's pad reduced to what these scenes show: the panel, the
// stick with its dash ring and knob, and captioned round buttons.
class PadPreview : public DuelTouchControls {
  public:
    PadPreview(DuelV2Match& match, Vec2 knob) : _match(match) {
        set_battle(&match);
        stick = knob;
        for (const Button& b : buttons()) {
            regions[b.action] = b.center;
        }
    }

  protected:
    void draw(Canvas& c) override {
        c.draw_rect({{0, 0}, DesignCanvas::DESIGN_SIZE}, BACKDROP);
        _world(c);
        DuelHudStyle::fighter(c, _match.fighters[0], 48, "维尔 · 你", SIDE0);
        DuelHudStyle::fighter(c, _match.fighters[1], 564, "莫拉克 · AI", SIDE1);
        MenuStyle::panel_style(Color::hex("0b1020"), Color::hex("324963"), 28, 2, 0).draw(c, PANEL);
        _stick(c);
        for (const Button& b : buttons()) {
            _button(c, b);
        }
    }

  private:
    void _world(Canvas& c) {
        if (!_arena) {
            _arena = ShippedArt::load(tree() ? tree()->renderer() : nullptr, "assets/duel/v2/ruins_arena");
            _portraits[0] = ShippedArt::load(tree() ? tree()->renderer() : nullptr, "assets/duel/veyl");
            _portraits[1] = ShippedArt::load(tree() ? tree()->renderer() : nullptr, "assets/duel/morrak");
        }
        if (_arena) {
            // Cover the window, cropping the image's height.
            const double w = _arena->width(), h = _arena->height();
            const double shown = w * WORLD_WINDOW.size.y / WORLD_WINDOW.size.x;
            c.draw_texture_region(_arena, WORLD_WINDOW, {0, (h - shown) * 0.5, w, shown});
        }
        c.draw_rect(WORLD_WINDOW, Color{0.02f, 0.03f, 0.07f, 0.25f});
        const Vec2d at[2] = {{400, 1330}, {700, 830}};
        for (int side = 0; side < 2; ++side) {
            const Color tint = side == 0 ? SIDE0 : SIDE1;
            for (int i = 4; i >= 1; --i) {
                c.draw_disc(at[side], 62 + i * 10, tint.with_alpha(0.05));
            }
            c.draw_disc(at[side], 62, Color::hex("0b1325"));
            if (_portraits[side]) {
                const std::vector<Vec2d> disc = Canvas::circle_points(at[side], 58, 48);
                std::vector<Vec2d> uvs;
                for (const Vec2d& p : disc) {
                    uvs.push_back({0.5 + (p.x - at[side].x) / 116.0, 0.42 + (p.y - at[side].y) / 116.0});
                }
                c.draw_textured_polygon(_portraits[side], disc, uvs);
            }
            c.draw_ring(at[side], 62, tint, 5, 64);
        }
        // The dash about to carry the player up and right.
        const Vec2d from = at[0] + Vec2d{64, -40}, to = at[0] + Vec2d{250, -160};
        for (int i = 0; i < 3; ++i) {
            c.draw_line(from + Vec2d{0, i * 22.0 - 22}, to + Vec2d{0, i * 22.0 - 22},
                        SIDE0.with_alpha(0.18 + 0.1 * i), 6 - i);
        }
        c.draw_rect_outline(WORLD_WINDOW, WINDOW_EDGE, 2);
    }

    void _stick(Canvas& c) {
        const DashState& dash = _match.dashes[0];
        DuelHudStyle::circle(c, STICK, STICK_RADIUS, BLUE, held_by_pointer(MOVE));
        DuelHudStyle::cooldown(c, STICK, STICK_RADIUS, dash.cooldown, _match.settings().dash_cooldown, BLUE);
        Mobility::draw_ring(c, STICK, _match, 0);
        const Vec2d knob = STICK + Vec2d(stick) * KNOB_REACH;
        c.draw_line(STICK, knob, BLUE.with_alpha(0.35), 10);
        c.draw_disc(knob, 45, Color::hex("365a7d"));
        c.draw_ring(knob, 45, BLUE.with_alpha(0.8), 3, 48);
        _text(c, "拖动移动", STICK + Vec2d{0, 8}, 27, Color::white());
        char note[32];
        if (dash.cooldown > 0.0) {
            std::snprintf(note, sizeof note, "冲刺 %.1fs", dash.cooldown);
        } else {
            std::snprintf(
                note, sizeof note, "%s",
                Mobility::dash_mode() == Mobility::OUTER_RING ? "推至外圈冲刺" : "短按冲刺 · 长按防御");
        }
        _text(c, note, STICK + Vec2d{0, 190}, 24, BLUE);
    }

    void _button(Canvas& c, const Button& b) {
        DuelHudStyle::circle(c, b.center, b.radius, b.tint, false);
        const std::string title = b.title ? b.title : Mobility::button_title(_match, 0);
        const bool big = b.radius > 50.0;
        _text(c, title, b.center + Vec2d{0, -5}, big ? 30 : 23, Color::white());
        _text(c, b.note, b.center + Vec2d{0, big ? 32.0 : 22.0}, big ? 20 : 16, b.tint);
    }

    DuelV2Match& _match;
    TexturePtr _arena;
    TexturePtr _portraits[2];
};

// Everything the scenes share: a fresh per-user folder (so the picture shows
// the defaults, whatever the machine has saved), a running match and the pad.
Control* build_battle(SceneTree& tree, bool cooling) {
    std::string folder = (std::filesystem::temp_directory_path() / "tessaril-snapshot-XXXXXX").string();
    if (::mkdtemp(folder.data())) {
        ::setenv("TESSARIL_USER_DIR", folder.c_str(), 1);
    }
    Mobility::reset_program_state();

    // The match outlives the scene: the snapshot program exits after one picture.
    static DuelV2Match match;
    match.start();
    match.fighters[0].health.current_hp = match.fighters[0].health.max_hp * 0.82;
    match.fighters[1].health.current_hp = match.fighters[1].health.max_hp * 0.64;
    match.fighters[0].energy = 71.5;
    match.fighters[1].energy = 48.0;
    if (cooling) {
        match.dashes[0].cooldown = 0.6;
    }

    auto screen = std::make_unique<Control>("Screen");
    screen->set_rect({0, 0, 1080, 2340});
    screen->set_mouse_filter(MouseFilter::IGNORE);
    Control* root = static_cast<Control*>(tree.set_main_scene(std::move(screen)));
    // The stick pushed up and right, past the outer ring.
    const Vec2 knob = Vec2{0.78, -0.62}.normalized();
    root->add(std::make_unique<PadPreview>(match, cooling ? knob * 0.6 : knob));
    return root;
}

SnapshotPlan build_ring(SceneTree& tree) {
    build_battle(tree, false);
    return {};
}

SnapshotPlan build_ring_waiting(SceneTree& tree) {
    build_battle(tree, true);
    return {};
}

SnapshotPlan build_settings(SceneTree& tree) {
    Control* root = build_battle(tree, false);
    ControlSettings::open(root);
    // Past the buttons' press and entry animations.
    return {30, 1.0 / 60.0};
}

const bool registered = SnapshotRegistry::add("dash_ring", &build_ring) &&
                        SnapshotRegistry::add("dash_ring_waiting", &build_ring_waiting) &&
                        SnapshotRegistry::add("control_settings", &build_settings);

}  // namespace

/*
 * Sets up and paints a still fight around a live match. stage() prepares the user folder and the
 * fighters' health, then builds a screen holding the backdrop and the pad, which both work from
 * that same match. The art is loaded on the first draw, and each draw paints from back to front:
 * dark screen, world window, fighter panels.
 */
#include "BattleBackdrop.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShippedArt.h"
#include "duel/ui/DuelHudStyle.h"
#include "duel/ui/PlayerMobilityControls.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"

namespace {

const Color BACKDROP = Color::hex("070b15");
const Color WINDOW_EDGE = Color::hex("425b75");
const Color SIDE_TINTS[2] = {Color::hex("6bcaff"), Color::hex("ff597a")};
constexpr Rect2 WORLD_WINDOW{40, 430, 1000, 1270};
// Where the fighters stand in the window, side 0 then side 1.
constexpr Vec2d STANDS[2] = {{400, 1330}, {700, 830}};
constexpr double BODY_RADIUS = 62.0;

}  // namespace

BattleBackdrop::BattleBackdrop(const DuelV2Match& match) : Control("BattleBackdrop"), _match(match) {
    set_rect({{0, 0}, DesignCanvas::DESIGN_SIZE});
    set_mouse_filter(MouseFilter::IGNORE);
}

void BattleBackdrop::use_fresh_user_folder() {
    // mkdtemp writes the real name over the six X's, so it needs a writable buffer, and the string
    // holds the created folder afterwards. If it fails, the variable keeps its former value.
    std::string folder = (std::filesystem::temp_directory_path() / "tessaril-snapshot-XXXXXX").string();
    if (::mkdtemp(folder.data())) {
        ::setenv("TESSARIL_USER_DIR", folder.c_str(), 1);
    }
    PlayerMobilityControls::reset_program_state();
}

// The folder is switched before the pad is built, so the pad can't start from this machine's saved
// settings. The match itself is changed: a fighter with 1000 health at most is left with 820 on
// side 0, or 640 on side 1.
DuelV2Controls* BattleBackdrop::stage(SceneTree& tree, DuelV2Match& match) {
    use_fresh_user_folder();
    match.fighters[0].health.current_hp = match.fighters[0].health.max_hp * 0.82;
    match.fighters[1].health.current_hp = match.fighters[1].health.max_hp * 0.64;
    auto screen = std::make_unique<Control>("Screen");
    screen->set_rect({{0, 0}, DesignCanvas::DESIGN_SIZE});
    screen->set_mouse_filter(MouseFilter::IGNORE);
    // The tree owns the screen from here on, so the work continues through the pointer it answers.
    Control* root = static_cast<Control*>(tree.set_main_scene(std::move(screen)));
    root->add(std::make_unique<BattleBackdrop>(match));
    auto pad = std::make_unique<DuelV2Controls>();
    pad->set_battle(&match);
    return root->add(std::move(pad));
}

void BattleBackdrop::_load() {
    if (_loaded) {
        return;
    }
    // Set before loading, so missing art isn't looked for again on each draw. Loading waits for
    // the first draw because the constructor runs before the control has a tree to give it a
    // renderer.
    _loaded = true;
    Renderer* renderer = tree() ? tree()->renderer() : nullptr;
    _arena = ShippedArt::load(renderer, "assets/duel/v2/ruins_arena");
    _portraits[0] = ShippedArt::load(renderer, "assets/duel/veyl");
    _portraits[1] = ShippedArt::load(renderer, "assets/duel/morrak");
}

void BattleBackdrop::draw(Canvas& c) {
    _load();
    c.draw_rect({{0, 0}, DesignCanvas::DESIGN_SIZE}, BACKDROP);
    _world(c);
    const int player = _match.player_index;
    const char* names[2] = {player == 0 ? "维尔 · 你" : "维尔 · AI",
                            player == 1 ? "莫拉克 · 你" : "莫拉克 · AI"};
    DuelHudStyle::fighter(c, _match.fighters[0], 48, names[0], SIDE_TINTS[0]);
    DuelHudStyle::fighter(c, _match.fighters[1], 564, names[1], SIDE_TINTS[1]);
}

void BattleBackdrop::_world(Canvas& c) {
    if (_arena) {
        // Cover the window, cropping the image's height.
        const double w = _arena->width(), h = _arena->height();
        // Height of the strip of image with the window's proportions. An image 1000 wide and 1500
        // high shows 1270 of its height, starting 115 down.
        const double shown = w * WORLD_WINDOW.size.y / WORLD_WINDOW.size.x;
        c.draw_texture_region(_arena, WORLD_WINDOW, {0, (h - shown) * 0.5, w, shown});
    }
    c.draw_rect(WORLD_WINDOW, Color{0.02f, 0.03f, 0.07f, 0.25f});
    for (int side = 0; side < 2; ++side) {
        const Vec2d at = STANDS[side];
        const Color tint = SIDE_TINTS[side];
        // Discs of radius 102, 92, 82 and 72 overlap, so the faint tint builds up from one layer
        // at the rim to four beside the body.
        for (int i = 4; i >= 1; --i) {
            c.draw_disc(at, BODY_RADIUS + i * 10, tint.with_alpha(0.05));
        }
        c.draw_disc(at, BODY_RADIUS, Color::hex("0b1325"));
        if (_portraits[side]) {
            const std::vector<Vec2d> disc = Canvas::circle_points(at, BODY_RADIUS - 4, 48);
            std::vector<Vec2d> uvs;
            for (const Vec2d& p : disc) {
                // Offsets are divided by the portrait's diameter, 116, so the disc spans the
                // picture's full width. The disc's centre shows the point 0.42 of the way down, a
                // little above the middle.
                const Vec2d off = (p - at) / ((BODY_RADIUS - 4) * 2);
                uvs.push_back({0.5 + off.x, 0.42 + off.y});
            }
            c.draw_textured_polygon(_portraits[side], disc, uvs);
        }
        c.draw_ring(at, BODY_RADIUS, tint, 5, 64);
    }
    c.draw_rect_outline(WORLD_WINDOW, WINDOW_EDGE, 2);
}

// The "hud_kit" scene: every operation of the HUD drawing kit on the design
// canvas: both fighter panels, bars at several fills, button faces with
// cooldown sweeps, damage numbers of every colour band, aim guides and the
// body's squash and stretch, for checking the HUD by eye.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "SnapshotRegistry.h"
#include "duel/DuelEffect.h"
#include "duel/DuelFighter.h"
#include "duel/ui/DuelHudStyle.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/text/RendererGlyphTextures.h"
#include "engine/ui/Control.h"

namespace {

constexpr double PI = std::numbers::pi;
const Color BLUE = Color::hex("6bcaff");
const Color RED = Color::hex("ff597a");
const Color CAPTION = Color::hex("8491b1");

// Sets only the health and energy pairs; the rest of the fighter keeps its default values.
DuelFighter make_fighter(double hp, double max_hp, double energy, double max_energy) {
    DuelFighter f;
    f.health.max_hp = max_hp;
    f.health.current_hp = hp;
    f.max_energy = max_energy;
    f.energy = energy;
    return f;
}

// With life fixed at 1.0, progress is the share of the life already spent: 0.2 leaves a ttl of
// 0.8.
DuelEffect damage(int id, int amount, Vec2 pos, double progress) {
    DuelEffect effect;
    effect.id = id;
    effect.kind = "damage";
    effect.text = std::to_string(amount);
    effect.life = 1.0;
    effect.ttl = 1.0 - progress;
    effect.pos = pos;
    return effect;
}

// Paints the whole kit in one draw call, in the fixed 1080 by 2340 coordinates of the design. It
// never looks at the window size, because the parent made in build_hud_kit carries the scale and
// offset.
class HudKitBoard : public Control {
  public:
    HudKitBoard() : Control("HudKitBoard") {
        set_size({1080, 2340});
        set_mouse_filter(MouseFilter::IGNORE);
    }

  protected:
    void draw(Canvas& c) override {
        // Text drawn straight onto a canvas finds its glyph pages through the renderer.
        RendererGlyphTextures::attach_if_any(tree() ? tree()->renderer() : nullptr);
        // The background covers the full board, so it has to come before the sections.
        c.draw_rect({0, 0, 1080, 2340}, Color::hex("070b15"));
        _panels(c);
        _bars(c);
        _buttons(c);
        _damage_numbers(c);
        _aim_guides(c);
        _bodies(c);
    }

  private:
    static void _caption(Canvas& c, const std::string& text, Vec2d at) {
        DuelHudStyle::text(c, text, at, 24, CAPTION);
    }

    static void _panels(Canvas& c) {
        // Health at about 68% and energy at about 62%, against roughly 15% and 8% for the second
        // fighter, so both well-filled and nearly empty bars are seen.
        DuelHudStyle::fighter(c, make_fighter(3420.6, 5000, 62.35, 100), 48, "维尔 · 你", BLUE);
        DuelHudStyle::fighter(c, make_fighter(880, 6000, 12.5, 150.5), 564, "莫拉克 · AI", RED);
    }

    static void _bars(Canvas& c) {
        // The first and last ratios lie outside 0 to 1 on purpose of the picture: they show what
        // the bar does with too little and too much.
        const double ratios[] = {-0.2, 0.3, 0.75, 1.4};
        for (int i = 0; i < 4; ++i) {
            // A step of 252 is the bar's 228 plus a gap of 24. The bars start at 48, 300, 552 and
            // 804, and the last ends at 1032, which leaves the same margin of 48 on the right.
            const double x = 48 + i * 252;
            DuelHudStyle::bar(c, {x, 400, 228, 20}, ratios[i], i % 2 ? RED : BLUE);
            char text[32];
            std::snprintf(text, sizeof(text), "%.2f", ratios[i]);
            _caption(c, text, {x + 114, 460});
        }
    }

    static void _buttons(Canvas& c) {
        struct Face {
            const char* title;
            double remaining, total;
            bool pressed;
            Color tint;
        };
        // The cooldown share is remaining over total, so 4.5 of 6 is the 75% face. The last face
        // has 9 of 6, more than a full cooldown.
        const Face faces[] = {
            {"空闲", 0, 6, false, BLUE},
            {"按下", 0, 6, true, BLUE},
            {"冷却 75%", 4.5, 6, false, RED},
            {"冷却 40%", 2.4, 6, false, RED},
            {"冷却 10%", 0.6, 6, false, Color::hex("cda3ff")},
            {"超出总时", 9, 6, false, Color::hex("62f1ca")},
        };
        for (int i = 0; i < 6; ++i) {
            // Three faces to a row. The integer division i / 3 picks the row: face 4 lands in
            // column 1 of row 1, at (540, 870).
            const Vec2d center{140.0 + (i % 3) * 400, 640.0 + (i / 3) * 230};
            DuelHudStyle::circle(c, center, 82, faces[i].tint, faces[i].pressed);
            // The sweep goes over the face and the title over both, so a cooldown does not hide
            // the text.
            DuelHudStyle::cooldown(c, center, 82, faces[i].remaining, faces[i].total, faces[i].tint);
            DuelHudStyle::text(c, faces[i].title, center + Vec2d{0, 10}, 27, Color::white());
        }
    }

    static void _damage_numbers(Canvas& c) {
        // Every colour band, in two rows, then one number ageing.
        const int amounts[] = {40, 180, 320, 650, 900, 1400, 2600};
        for (int i = 0; i < 7; ++i) {
            // The first four amounts stand at x 135, 405, 675 and 945; the other three go to the
            // lower row at 180, 540 and 900.
            const Vec2 hit = i < 4 ? Vec2{135.0 + i * 270, 1130} : Vec2{180.0 + (i - 4) * 360, 1290};
            // Progress stays at 0.2 for the whole set, so the numbers are compared at the same
            // age. The ids run 4, 7, 10 and on to 22.
            DuelHudStyle::damage_number(c, damage(i * 3 + 4, amounts[i], hit, 0.2));
            // The dot marks the effect's own position, which makes the number's offset from the
            // hit visible.
            c.draw_disc(hit, 5, CAPTION);
        }
        // The amount stays at 760 while the age grows, so ttl falls from 1.0 to 0.15 across the
        // row.
        const double ages[] = {0.0, 0.09, 0.3, 0.6, 0.85};
        for (int i = 0; i < 5; ++i) {
            const Vec2 hit{140.0 + i * 200, 1460};
            DuelHudStyle::damage_number(c, damage(i + 3, 760, hit, ages[i]));
            c.draw_disc(hit, 5, CAPTION);
            char text[32];
            std::snprintf(text, sizeof(text), "进度 %.2f", ages[i]);
            _caption(c, text, {hit.x, hit.y + 40});
        }
    }

    static void _aim_guides(Canvas& c) {
        // 250 long (no chevrons), 1000 long (three chevrons) and a wide attack.
        DuelHudStyle::aim_guide(c, {120, 1830}, {370, 1830}, BLUE);
        // This guide runs 920 across and 390 up, about 999 long, which the caption rounds to 1000.
        DuelHudStyle::aim_guide(c, {80, 2280}, {1000, 1890}, Color::hex("cda3ff"));
        // The extra 90 is passed only here; the two guides above take the parameter's default.
        DuelHudStyle::aim_guide(c, {560, 1850}, {980, 1800}, RED, 90);
        _caption(c, "250", {245, 1910});
        _caption(c, "1000", {540, 2190});
    }

    static void _bodies(Canvas& c) {
        struct Pose {
            const char* title;
            bool dashing;
            double windup, recovery;
            bool flash;
        };
        // Each pose after the first departs from rest through a dash, a windup or a recovery. The
        // third and fourth differ only in the flash flag, so any difference between them comes
        // from it.
        const Pose poses[] = {{"静止", false, 0, 0, false},    {"蓄力", false, 0.2, 0, false},
                              {"出拳", false, 0.01, 0, false}, {"黑闪", false, 0.01, 0, true},
                              {"冲刺", true, 0, 0, false},     {"收招", false, 0, 0.08, false}};
        // With y growing downwards, the negative angle points 30 degrees above the right-hand
        // horizontal.
        const Vec2d direction = Vec2d::from_angle(-PI / 6);
        for (int i = 0; i < 6; ++i) {
            const Vec2d center{110.0 + i * 172, 1620};
            const Transform2D basis = DuelHudStyle::body_basis(direction, poses[i].dashing, poses[i].windup,
                                                               poses[i].recovery, poses[i].flash, false);
            std::vector<Vec2d> outline;
            for (int k = 0; k < 64; ++k) {
                // The basis is applied to the circle before the centre is added, so it deforms the
                // body without moving it. Dividing by 64.0 keeps the fraction; an integer division
                // would give 0 for every k.
                outline.push_back(center + basis.basis_xform(Vec2d::from_angle(k / 64.0 * 2 * PI) * 52));
            }
            c.draw_polygon(outline, BLUE.with_alpha(0.25));
            // The outline stops at k = 63 without repeating its first point, so the closing flag
            // has to join the ends.
            c.draw_polyline(outline, BLUE, 4, true);
            // At 60 long, the line reaches 8 past the undeformed radius of 52.
            c.draw_line(center, center + direction * 60, Color::white().with_alpha(0.5), 2);
            _caption(c, poses[i].title, {center.x, center.y + 100});
        }
    }
};

SnapshotPlan build_hud_kit(SceneTree& tree) {
    auto* canvas = tree.root().make_child<Control>("DuelCanvas");
    canvas->set_size({1080, 2340});
    const CanvasFit fit = tree.canvas_fit();
    // One factor for both axes keeps circles round whatever the window's proportions.
    canvas->set_scale({fit.scale, fit.scale});
    canvas->set_position(fit.offset);
    canvas->add(std::make_unique<HudKitBoard>());
    // An empty plan means the defaults of SnapshotPlan: one frame of 1/60 second.
    return {};
}

// Initialising this constant is what registers the scene.
const bool registered = SnapshotRegistry::add("hud_kit", &build_hud_kit);

}  // namespace

/*
 * Draws what the Veyl fighter adds to the duel view: wind-up warnings, aiming guides, the marks of
 * a void lock and the chant overlay. Each call reads the match afresh through the view and keeps
 * nothing between frames, so the drawing follows the fighter fields and changes no rule of the
 * match. Sizes come from the technique data, where a missing entry counts as zero. The warm-up
 * methods name the same captions and sizes that the drawing methods use, so a changed or added
 * caption has to reach both.
 */
#include "fighters/veyl/ui/VeylDrawing.h"

#include <cmath>
#include <optional>

#include "data/DuelTechniqueData.h"
#include "duel/DuelFighter.h"
#include "duel/DuelMath.h"
#include "duel/ui/DuelHudStyle.h"
#include "duel/ui/ViewDrawKit.h"
#include "duel/v2/AimPreview.h"
#include "duel/v2/ui/DuelV2Painter.h"
#include "duel/v2/ui/DuelV2View.h"
#include "engine/render/Canvas.h"
#include "fighters/veyl/VeylChant.h"
#include "fighters/veyl/VeylKeys.h"
#include "fighters/veyl/VeylWords.h"

namespace {

using namespace view_kit;

// Null when the view has no effect source, so callers test the result before reading a size from
// it.
const DuelTechniqueData* technique(const DuelV2View& view, int side, std::string_view key) {
    return view.effect_source() != nullptr ? view.effect_source()->effect_skill_data(side, key) : nullptr;
}

// Turns NaN and both infinities into 0, so a bad size shrinks a shape to nothing instead of
// reaching the canvas as a coordinate.
double number(double value) {
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

std::string_view VeylDrawing::portrait_key(const DuelView& /*view*/, int /*side*/) const {
    return DuelView::ART_VEYL;
}

std::string VeylDrawing::domain_title(const DuelView& /*view*/, int /*side*/) const {
    return DOMAIN_TITLE;
}

std::string_view VeylDrawing::domain_stage() const {
    return DuelView::ART_VOID_DOMAIN;
}

// True only during the super's wind-up: the kind alone is not enough, as the remaining time must
// also be above zero.
bool VeylDrawing::holds_focus(const DuelV2View& view, int side) const {
    if (view.battle() == nullptr) {
        return false;
    }
    const DuelFighter& f = view.battle()->view_fighter(side);
    return f.cast_kind == VeylKeys::SUPER && f.cast_left > 0.0;
}

// Returns whether a warning was drawn; wind-ups other than the purple and the super give false.
// The battle is dereferenced unchecked, so the view must have one before this is called.
bool VeylDrawing::draw_telegraph(DuelV2View& view, Canvas& c, int side) const {
    const DuelFighter& f = view.battle()->view_fighter(side);
    if (!(f.cast_left > 0.0)) {
        return false;
    }
    if (f.cast_kind == VeylKeys::PURPLE) {
        // The corridor the purple will sweep.
        const DuelTechniqueData* data = technique(view, side, VeylKeys::PURPLE);
        const double half = data != nullptr ? number(data->hit_radius) : 0.0;
        const double length = data != nullptr ? number(data->cast_range) : 0.0;
        // Start and direction are the ones stored with the cast, not the fighter's present
        // position and aim.
        DuelV2View::draw_corridor(c, f.cast_origin, f.cast_direction, length, half,
                                  Color::hex("b88aff").with_alpha(0.18), Color::hex("dfcaff"), 4.0);
        return true;
    }
    if (f.cast_kind == VeylKeys::SUPER) {
        // Where the unlimited purple will land; a boss trial names its own circle.
        std::optional<double> radius = view.battle()->view_boss_warning_radius();
        // The technique's own radius is looked up only when the match names none; a named radius
        // is used as it is, without passing through number().
        if (!radius) {
            const DuelTechniqueData* data = technique(view, side, VeylKeys::SUPER);
            radius = data != nullptr ? number(data->area_radius) : 0.0;
        }
        disc(c, f.cast_target, *radius, Color::hex("be87ff").with_alpha(0.14));
        ring(c, f.cast_target, *radius, Color::hex("d0aeff"), 5.0);
        return true;
    }
    return false;
}

bool VeylDrawing::draw_aim(DuelV2View& view, Canvas& c, int side, const AimPreview& aim) const {
    const DuelFighter& f = view.battle()->view_fighter(side);
    const Vec2d origin = f.pos;
    // For this aim the fighter's purple_mode is itself the technique key, so it selects both the
    // data and the shape.
    if (aim.kind == "ultimate") {
        // The purple of the chosen mode, or in the "super" mode the blast round the fighter itself.
        const DuelTechniqueData* data = technique(view, side, f.purple_mode);
        if (f.purple_mode == VeylKeys::SUPER) {
            const double radius = data != nullptr ? number(data->area_radius) : 0.0;
            disc(c, origin, radius, Color::hex("bd85ff").with_alpha(0.08));
            ring(c, origin, radius, Color::hex("d9b7ff").with_alpha(0.8), 4.0);
        } else {
            const double reach = data != nullptr ? number(data->cast_range) : 0.0;
            // The aim point gives only a direction; the guide always runs the full cast range.
            // From (0, 0) with an aim at (0, 50) and a range of 900, it ends at (0, 900).
            const Vec2d target = origin + direction_or_x(Vec2d(aim.target) - origin) * reach;
            DuelHudStyle::aim_guide(c, origin, target, Color::hex("cda3ff"),
                                    data != nullptr ? number(data->hit_radius) : 0.0);
        }
        return true;
    }
    view.draw_aim_guide(c, aim);
    _fusion_point(view, c, side, aim);
    return true;
}

// Tests each blue field against a line of fixed length from the fighter through the aim point,
// however near that point is. If the aim point lies on the fighter, the line runs along +x.
void VeylDrawing::_fusion_point(DuelV2View& view, Canvas& c, int side, const AimPreview& aim) {
    if (view.v2_battle() == nullptr) {
        return;
    }
    const Vec2 origin = view.battle()->view_fighter(side).pos;
    const Vec2 end = origin + duel_math::direction_or(origin, aim.target, Vec2{1.0, 0.0}) * FUSION_LINE;
    const DuelTechniqueData* red = technique(view, side, VeylKeys::RED);
    // The two radii add up because the field's centre is measured against the red's centre line.
    // With a fusion radius of 150 and a hit radius of 40, a centre 190 from the line still counts
    // and one at 191 does not.
    const double reach =
        number(view.v2_battle()->view_fusion_radius(side)) + (red ? number(red->hit_radius) : 0.0);
    for (const DuelField& field : view.battle()->view_fields()) {
        if (field.kind != VeylKeys::BLUE ||
            duel_math::segment_point_distance(origin, end, field.pos) > reach) {
            continue;
        }
        // Where a red thrown now would meet this blue and fuse into purple.
        const DuelTechniqueData* purple = technique(view, side, VeylKeys::PURPLE);
        const double radius = purple != nullptr ? number(purple->area_radius) : 0.0;
        disc(c, field.pos, radius, Color::hex("cda5ff").with_alpha(0.1));
        ring(c, field.pos, radius, Color::hex("ead4ff"), 4.0);
        view._text(c, FUSION_CAPTION, Vec2d(field.pos) + Vec2d{0.0, -120.0}, FUSION_CAPTION_SIZE,
                   Color::hex("e4c5ff"));
        // Stops at the first field in reach, so at most one marker and caption appear even when
        // several blues lie along the line.
        return;
    }
}

void VeylDrawing::draw_on_enemy(DuelV2View& view, Canvas& c, int /*side*/, int enemy) const {
    if (view.v2_battle() == nullptr || !view.v2_battle()->view_void_locked(enemy)) {
        return;
    }
    // Bands of stilled space across the locked fighter, drifting apart.
    const Vec2d pos = view.battle()->view_fighter(enemy).pos;
    // Reduced motion fixes the shift at 0, so the bands stay visible but still; otherwise it
    // swings between -8 and 8.
    const double drift = view.reduced_motion ? 0.0 : 8.0 * std::sin(70.0 * view.visual_clock);
    const Color band{0.65f, 0.85f, 1.0f, 0.28f};
    int k = 0;
    for (const double height : {-60.0, -35.0, -10.0, 15.0, 40.0}) {
        // Neighbouring bands take opposite signs. At a drift of 5 the first spans x from -60 to 70
        // around the fighter and the next from -70 to 60.
        const double shift = k++ % 2 == 0 ? drift : -drift;
        c.draw_line(pos + Vec2d{-65.0 + shift, height}, pos + Vec2d{65.0 + shift, height}, band, 3.0);
    }
    arc(c, pos, 100.0, PI, PI, Color{0.65f, 0.8f, 1.0f, 0.6f}, 4.0);
}

// The banner is for the locked player's own view: it needs the viewer to be on the other side from
// this fighter and locked. The null test must come before the lock query.
bool VeylDrawing::shows_banner(const DuelV2View& view, int side) const {
    const int player = view.player_side();
    return player != side && view.v2_battle() != nullptr && view.v2_battle()->view_void_locked(player);
}

void VeylDrawing::draw_hud(DuelV2View& view, Canvas& c, int side) const {
    if (shows_banner(view, side)) {
        view._text(c, VOID_LOCK_BANNER, DuelV2View::Layout::VOID_LOCK_BANNER,
                   DuelV2View::Layout::VOID_LOCK_SIZE, Color::hex("c9afff"));
    }
}

void VeylDrawing::draw_overlay(DuelV2View& view, Canvas& c, int /*side*/) const {
    if (view.battle() == nullptr) {
        return;
    }
    DuelV2Painter painter(view, c);
    const Rect2& window = DuelV2View::WINDOW;
    // The window is passed as position and size, not as two corners.
    VeylChant::draw(painter, *view.battle(),
                    ChantPainter::Rect{window.position.x, window.position.y, window.size.x, window.size.y},
                    view.reduced_motion);
}

void VeylDrawing::warm_texts(const DuelView& /*view*/, int /*side*/, DuelView::WarmTexts& texts) const {
    // The fusion caption goes in the world list and the banner in the canvas list, each with the
    // size constant its drawing call uses.
    texts.world.push_back({FUSION_CAPTION, FUSION_CAPTION_SIZE});
    texts.canvas.push_back({VOID_LOCK_BANNER, DuelV2View::Layout::VOID_LOCK_SIZE});
    texts.shown.insert(texts.shown.end(), VeylWords::SHOWN.begin(), VeylWords::SHOWN.end());
}

void VeylDrawing::warm_overlay(DuelV2View& view, Canvas& c, int /*side*/) const {
    DuelV2Painter painter(view, c);
    VeylChant::write_every_word(painter);
}

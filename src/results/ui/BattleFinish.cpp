/*
 * Turns one clock value, the finish time, into the look of a match's end. progress maps the time
 * to a 0..1 share, _phase derives spread and opacity from it, and draw_ball uses those to draw
 * nothing, one whole disc or the separate shards. No drawing state is kept between frames, so the
 * same time gives the same picture; the skip button alone lives on, in the node tree, where it is
 * found by name.
 */
#include "results/ui/BattleFinish.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/platform/ProjectSettings.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "menu/ExtractionUi.h"

namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
// What a shard shows when the portrait could not be loaded: the side colour, darkened.
constexpr Color MISSING_PORTRAIT_SHADE = Color::hex("0a1227");

}  // namespace

double BattleFinish::motion_scale(const DuelMatch& battle) {
    return motion_scale(battle.ended, battle.finish_time);
}

double BattleFinish::motion_scale(bool ended, double finish_time) {
    if (!ended) {
        return 1.0;
    }
    return finish_time < STOP_TIME ? 0.0 : SPEED;
}

double BattleFinish::progress(const DuelMatch& battle) {
    return progress(battle.finish_time);
}

double BattleFinish::progress(double finish_time) {
    // Measured from the end of the freeze, so a time inside it gives a negative share that the
    // clamp turns into 0. A time that is not a number would pass through the clamp unchanged,
    // hence the separate test.
    const double share = (finish_time - STOP_TIME) / (DURATION - STOP_TIME);
    return std::isnan(share) ? 0.0 : std::clamp(share, 0.0, 1.0);
}

double BattleFinish::_smoothstep(double from, double to, double x) {
    if (x <= from) {
        return 0.0;
    }
    if (x >= to) {
        return 1.0;
    }
    const double t = (x - from) / (to - from);
    return t * t * (3.0 - 2.0 * t);
}

BattleFinish::Phase BattleFinish::_phase(double time) {
    Phase phase;
    phase.p = progress(time);
    // Flight starts at a tenth of the slow motion and fading at 0.35, so the cracks first show on
    // a disc still in place. At p = 0.55 the spread is 0.5 while alpha is still about 0.77.
    phase.spread = _smoothstep(0.1, 1.0, phase.p);
    phase.alpha = 1.0 - _smoothstep(0.35, 1.0, phase.p);
    return phase;
}

double BattleFinish::shard_spread_factor(int shard) {
    // The second modulo keeps the lane in 0..2 for negative shards too: -1 % 3 is -1 in C++, which
    // becomes 2 and gives a factor of 2.2.
    const int lane = ((shard % 3) + 3) % 3;
    return 1.4 + lane * 0.4;
}

Vec2d BattleFinish::shard_offset(int shard, double radius, double time, bool reduced) {
    if (reduced) {
        return {};
    }
    const double angle = shard * TAU / SHARDS;
    const Vec2d direction = Vec2d::from_angle(angle + TAU / (2 * SHARDS));
    return direction * (radius * _phase(time).spread * shard_spread_factor(shard));
}

void BattleFinish::draw_ball(Canvas& canvas, Vec2d center, double radius, const TexturePtr& texture,
                             const Color& tint, double time) {
    draw_ball(canvas, center, radius, texture, tint, time, ProjectSettings::shared().reduced_motion());
}

void BattleFinish::draw_ball(Canvas& canvas, Vec2d center, double radius, const TexturePtr& texture,
                             const Color& tint, double time, bool reduced) {
    // Written as a negated comparison so that a radius that is not a number is rejected along with
    // zero and negative ones.
    if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) {
        return;
    }
    const Phase phase = _phase(time);
    if (phase.alpha <= 0.0) {
        return;  // fully spread and gone
    }
    if (phase.p <= 0.0) {
        // Not cracked yet: one disc, since sixteen abutting shards would show
        // their antialiased seams as hairlines.
        _draw_whole(canvas, center, radius, texture, tint);
        return;
    }
    for (int shard = 0; shard < SHARDS; ++shard) {
        _draw_shard(canvas, shard, center, radius, texture, tint, phase, reduced);
    }
}

void BattleFinish::_draw_whole(Canvas& canvas, Vec2d center, double radius, const TexturePtr& texture,
                               const Color& tint) {
    // Neighbouring shards share a rim point, so 16 * (5 - 1) gives the 64 corners the shards have
    // together, and the outline does not change when the disc cracks.
    constexpr int RIM = SHARDS * (SHARD_RIM_POINTS - 1);
    std::array<Vec2d, RIM> points;
    std::array<Vec2d, RIM> uvs;
    for (int k = 0; k < RIM; ++k) {
        const Vec2d rim = Vec2d::from_angle(k * TAU / RIM);
        points[k] = center + rim * radius;
        uvs[k] = PORTRAIT_CENTER + rim * PORTRAIT_RADIUS;
    }
    if (texture) {
        canvas.draw_textured_polygon(texture, points, uvs);
    } else {
        canvas.draw_polygon(points, tint.lerp(MISSING_PORTRAIT_SHADE, 0.55).with_alpha(1.0));
    }
}

void BattleFinish::_draw_shard(Canvas& canvas, int shard, Vec2d center, double radius,
                               const TexturePtr& texture, const Color& tint, const Phase& phase,
                               bool reduced) {
    const double angle = shard * TAU / SHARDS;
    const Vec2d direction = Vec2d::from_angle(angle + TAU / (2 * SHARDS));
    // Must stay equal to what shard_offset returns for the same time; it is worked out here from
    // the phase draw_ball already has.
    const Vec2d offset = reduced ? Vec2d{} : direction * (radius * phase.spread * shard_spread_factor(shard));
    const Vec2d apex = center + offset;

    std::array<Vec2d, SHARD_RIM_POINTS + 1> points;
    std::array<Vec2d, SHARD_RIM_POINTS + 1> uvs;
    points[0] = apex;
    uvs[0] = PORTRAIT_CENTER;
    for (int k = 0; k < SHARD_RIM_POINTS; ++k) {
        // The texture coordinates take no offset, so each shard carries its own piece of the
        // portrait along. Its last point, k = 4, lies on the next shard's first angle, which
        // leaves no gap before the flight.
        const Vec2d rim = Vec2d::from_angle(angle + k * TAU / 64.0);
        points[k + 1] = apex + rim * radius;
        uvs[k + 1] = PORTRAIT_CENTER + rim * PORTRAIT_RADIUS;
    }
    if (texture) {
        canvas.draw_textured_polygon(texture, points, uvs, Color::white().with_alpha(phase.alpha));
    } else {
        canvas.draw_polygon(points, tint.lerp(MISSING_PORTRAIT_SHADE, 0.55).with_alpha(phase.alpha));
    }

    if (phase.p > 0.0) {
        // The two straight edges, first rim point to the apex to the last, as one crack line.
        const std::array<Vec2d, 3> edges = {points[1], apex, points[SHARD_RIM_POINTS]};
        canvas.draw_polyline(edges, tint.with_alpha(phase.alpha * std::min(1.0, 5.0 * phase.p)),
                             std::max(1.0, 0.025 * radius));
    }
    if (phase.p > 0.15 && !reduced) {
        const Vec2d from = center + direction * (radius * (1.0 + 3.0 * phase.spread));
        canvas.draw_line(from, from + direction * (0.22 * radius), tint.with_alpha(phase.alpha),
                         std::max(1.0, 0.04 * radius));
    }
}

Button* BattleFinish::skip_button(Node& parent, std::function<void()> callback) {
    // A button found here keeps the callback it was made with; the one passed in now is dropped.
    if (auto* shown = parent.find_child_as<Button>(SKIP_NAME)) {
        return shown;
    }
    auto button = ExtractionUi::button(SKIP_CAPTION, SKIP_ACCENT);
    button->set_name(SKIP_NAME);
    button->set_position(SKIP_POSITION);
    button->set_size(SKIP_SIZE);
    if (callback) {
        button->listen(button->pressed, [callback = std::move(callback)] { callback(); });
    }
    return parent.add(std::move(button));
}

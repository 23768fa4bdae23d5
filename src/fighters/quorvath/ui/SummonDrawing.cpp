/*
 * Draws the summoned combatant, its wheel, its attack warnings and the status strip from what the
 * view's battle sources report, keeping no state between frames. The drawing methods fetch the
 * record through standing, which gives null for a missing or defeated combatant. draw_summon lays
 * down glow, body, flash, ring and health bar, then calls draw_wheel and telegraph; before the
 * arrival draw_waiting_wheel puts the same wheel above the summoner. strip_text builds the status
 * line and draw_strip paints it together with the health and adaptation bars.
 */
#include "fighters/quorvath/ui/SummonDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "duel/DuelFighter.h"
#include "duel/DuelMatch.h"
#include "duel/DuelMath.h"
#include "duel/ui/ViewDrawKit.h"
#include "duel/v2/DuelV2Settings.h"
#include "duel/v2/ui/DuelV2View.h"
#include "engine/render/Canvas.h"
#include "fighters/quorvath/QuorvathAdaptation.h"
#include "fighters/quorvath/QuorvathSummon.h"
#include "fighters/quorvath/QuorvathWords.h"
#include "fighters/quorvath/SummonRecord.h"

namespace {

using namespace view_kit;
using Layout = DuelV2View::Layout;

const Color SUMMON_GOLD = Color::hex("e7d58f");
constexpr int BODY_POINTS = 64;
constexpr double POSE_SIZE = 350.0;
// Where a pose frame's figure stands: this share across and down the frame.
constexpr Vec2d POSE_FEET{0.5, 0.65};

double number(double value) {
    return std::isfinite(value) ? value : 0.0;
}

// A whole of zero, below zero or NaN gives 0 instead of a division. The result is not clamped: 30
// of 120 gives 0.25, and 150 of 100 gives 1.5.
double share(double part, double whole) {
    return whole > 0.0 ? number(part / whole) : 0.0;
}

// llround has no defined result for values outside long long, so the value is first made finite
// and held within 1e12 either way. Halves round away from zero: 52.5 becomes 53.
long long whole(double value) {
    return std::llround(std::clamp(number(value), -1e12, 1e12));
}

double summon_radius(const DuelV2View& view) {
    const DuelV2Settings* settings =
        view.effect_source() != nullptr ? view.effect_source()->effect_settings() : nullptr;
    return settings != nullptr ? number(settings->quorvath_radius) : DuelV2Settings().quorvath_radius;
}

// The combatant when it stands (alive); null otherwise.
const SummonRecord* standing(const DuelV2View& view) {
    if (view.v2_battle() == nullptr) {
        return nullptr;
    }
    const std::optional<SummonRecord>& summon = view.v2_battle()->view_summon();
    return summon && summon->alive() ? &*summon : nullptr;
}

void telegraph(DuelV2View& view, Canvas& c, const SummonRecord& q, double r) {
    const Vec2d center = q.pos;
    if (q.model_windup > 0.0) {
        // The modelled space slash: a band across the whole arena.
        const Color tint = Color::hex("ffe4a5");
        const Vec2d d = direction_or_x(q.model_direction);
        // The band starts at the stored origin, not at the body, so it stays put if the combatant
        // moves during the wind-up; glow and caption follow the body.
        const Vec2d from = q.model_origin;
        const Vec2d to = from + d * QuorvathSummon::SLASH_LENGTH;
        DuelV2View::draw_corridor(c, from, d, QuorvathSummon::SLASH_LENGTH, QuorvathSummon::SLASH_REACH,
                                  tint.with_alpha(0.17), tint, 3.0);
        c.draw_line(from, to, Color{1.0f, 1.0f, 0.9f, 0.6f}, 4.0);
        view._glow(c, center, 130.0, tint, 0.45);
        view._text(c, SummonDrawing::MODEL_CAPTION, center + Vec2d{0.0, 155.0},
                   SummonDrawing::MODEL_CAPTION_SIZE, tint);
    }
    if (!(q.windup > 0.0)) {
        return;
    }
    const Color tint = Color::hex("ffc878");
    const Vec2d d = direction_or_x(q.direction);
    if (q.kind == SummonRecord::SWEEP) {
        // A fan open at its far side: the outline runs from the centre round the arc and stops.
        const double facing = std::atan2(d.y, d.x);
        const double half = QuorvathSummon::SWEEP_HALF_ANGLE_DEGREES * PI / 180.0;
        std::vector<Vec2d> fan;
        fan.reserve(34);
        fan.push_back(center);
        // 33 arc points plus the centre make the 34 reserved: i = 0 lies at facing - half, i = 16
        // straight ahead and i = 32 at facing + half.
        for (int i = 0; i <= 32; ++i) {
            fan.push_back(center + unit(facing - half + 2.0 * half * i / 32.0) * QuorvathSummon::SWEEP_REACH);
        }
        c.draw_polygon(fan, tint.with_alpha(0.17));
        c.draw_polyline(fan, tint.with_alpha(0.9), 4.0, false);
    } else if (q.kind == SummonRecord::RUSH) {
        const Vec2d to = center + d * QuorvathSummon::RUSH_LENGTH;
        c.draw_line(center, to, tint.with_alpha(0.15), 2.0 * r);
        c.draw_line(center, to, tint.with_alpha(0.8), 5.0);
    } else {
        disc(c, center, QuorvathSummon::STOMP_REACH, tint.with_alpha(0.14));
        ring(c, center, QuorvathSummon::STOMP_REACH, tint, 4.0);
        // The arc grows as the wind-up runs out: 0.6 s left gives 1 - 0.6 / 0.8 = 0.25, and 0.2 s
        // left gives 0.75. Above 0.8 s the share is below zero.
        sweep(c, center, QuorvathSummon::STOMP_REACH, 1.0 - q.windup / SummonDrawing::STOMP_ARC_SECONDS,
              Color::white(), 7.0);
    }
    const int name = std::clamp(q.kind, 0, 2);
    view._text(c, SummonDrawing::ATTACK_NAMES[name], center + Vec2d{0.0, 150.0},
               SummonDrawing::ATTACK_NAME_SIZE, Color::hex("ffe2b0"));
}

}  // namespace

void SummonDrawing::draw_summon(DuelV2View& view, Canvas& c) {
    const SummonRecord* q = standing(view);
    if (q == nullptr) {
        return;
    }
    const Vec2d center = q->pos;
    const double r = summon_radius(view);
    const double clock = view._clock();
    view._glow(c, center, 1.3 * r, Color::hex("d6dfae"), 0.22);

    // The body: its pose while it acts, its portrait on a disc otherwise.
    std::vector<Vec2d> body(BODY_POINTS);
    for (int i = 0; i < BODY_POINTS; ++i) {
        body[i] = center + unit(i * TAU / BODY_POINTS) * r;
    }
    const bool acting = q->windup > 0.0 || q->pose_left > 0.0 || q->rush_left > 0.0;
    if (acting) {
        // During a wind-up the frame follows the attack being prepared; afterwards it follows the
        // stored pose. The clamp keeps the number within the frames the view has.
        const int frame = std::clamp(q->windup > 0.0 ? q->kind : q->pose, 0, DuelV2View::POSE_FRAMES - 1);
        const double s = q->windup > 0.0 ? 1.0 + 0.08 * std::sin(12.0 * clock) : 1.0;
        const Vec2d size = Vec2d{POSE_SIZE, POSE_SIZE} * s;
        if (const TexturePtr pose = view._image(DuelV2View::ART_POSE_PREFIX + std::to_string(frame))) {
            // At scale 1 the frame's corner lies 175 left of and 227.5 above the centre. The
            // offset grows with the scaled size, so the feet stay on the combatant's position
            // while the figure pulses.
            c.draw_texture_rect(pose, {center - Vec2d{size.x * POSE_FEET.x, size.y * POSE_FEET.y}, size});
        }
    } else if (const TexturePtr portrait = view._image(DuelV2View::ART_QUORVATH)) {
        std::vector<Vec2d> uvs(BODY_POINTS);
        for (int i = 0; i < BODY_POINTS; ++i) {
            // Uses the same angles as the outline, so point i of the body shows point i of the
            // image. The radius 0.47 keeps the coordinates between 0.03 and 0.97, just inside the
            // picture's edge.
            uvs[i] = Vec2d{0.5, 0.5} + unit(i * TAU / BODY_POINTS) * 0.47;
        }
        c.draw_textured_polygon(portrait, body, uvs);
    }
    if (q->hit_flash > 0.0) {
        c.draw_polygon(body, at(Color::white(), 4.0 * q->hit_flash));
    }
    ring(c, center, r, Color::hex("fff0bc"), 4.0);

    view._bar(c, {center + Vec2d{-90.0, -r - 22.0}, {180.0, 9.0}},
              share(q->hp, view.v2_battle()->view_summon_max_hp()), SUMMON_GOLD);
    draw_wheel(view, c, center + SUMMON_WHEEL_OFFSET);
    telegraph(view, c, *q, r);
}

void SummonDrawing::draw_waiting_wheel(DuelV2View& view, Canvas& c, int side) {
    const DuelV2ViewSource* source = view.v2_battle();
    if (source == nullptr || view.battle() == nullptr || !source->view_wheel().active ||
        source->view_summon_used()) {
        return;
    }
    draw_wheel(view, c, Vec2d(view.battle()->view_fighter(side).pos) + SUMMONER_WHEEL_OFFSET);
}

void SummonDrawing::draw_wheel(DuelV2View& view, Canvas& c, Vec2d center) {
    if (view.v2_battle() == nullptr) {
        return;
    }
    const DuelV2ViewSource::Wheel wheel = view.v2_battle()->view_wheel();
    const Color tint = Color::hex(wheel.paused ? "514b44" : "ffe0a0");
    if (!wheel.paused) {
        view._glow(c, center, 83.0, tint, 0.24);
    }
    view._sprite(c, DuelV2View::ART_ADAPTATION_WHEEL, center, {150.0, 150.0}, wheel.paused ? 0.3 : 1.0,
                 view.wheel_rotation);
    // Four lamps, top, right, bottom, left, lit quarter by quarter.
    for (int i = 0; i < 4; ++i) {
        // -PI / 2 points up because y grows downwards, and a step of PI / 2 moves a quarter
        // clockwise. The radius 82 puts the lamps just outside the 150-unit sprite, whose half is
        // 75.
        const Vec2d lamp = center + unit(-PI / 2.0 + i * PI / 2.0) * 82.0;
        // With a duration of 60 the lamps light at 15, 30, 45 and 60, so an adaptation of 31
        // lights two.
        const bool lit = wheel.adaptation >= wheel.duration * (i + 1) / 4.0;
        c.draw_disc(lamp, 5.0, lit ? tint : Color::hex("302e32"));
        if (lit && !wheel.paused) {
            view._glow(c, lamp, 15.0, tint, 0.6);
        }
    }
}

bool SummonDrawing::about_to_strike(const DuelV2View& view, int target) {
    const SummonRecord* q = standing(view);
    if (q == nullptr || view.battle() == nullptr) {
        return false;
    }
    const DuelFighter& f = view.battle()->view_fighter(target);
    const double lookahead = DuelV2View::DANGER_LOOKAHEAD;
    if (q->windup > 0.0 && q->windup <= lookahead &&
        view.v2_battle()->view_summon_attack_hits(f.pos, f.definition.radius)) {
        return true;
    }
    if (q->rush_left > 0.0 && !q->rush_hit) {
        // Projects the rush over the shorter of the look-ahead and the time it has left: at about
        // 3214 units per second, 0.1 s gives some 321 units. A finite meeting time with the
        // fighter's circle, widened by the combatant's own radius, means contact.
        const Vec2 end =
            q->pos + Vec2(q->direction) * (RUSH_WARNING_SPEED * std::min(lookahead, q->rush_left));
        return std::isfinite(
            DuelMatch::_segment_circle_time(q->pos, end, f.pos, summon_radius(view) + f.definition.radius));
    }
    return false;
}

// Starts from the waiting line and lets later conditions replace or extend it, so the order of the
// blocks is their priority: a living combatant wins over a learned slash, which wins over defeat
// and the wheel's progress.
std::string SummonDrawing::strip_text(const DuelV2View& view) {
    const DuelV2ViewSource* source = view.v2_battle();
    if (source == nullptr) {
        return {};
    }
    const DuelV2ViewSource::Wheel wheel = source->view_wheel();
    std::string text =
        duel_math::format_text(SummonDrawing::STRIP_WAITING, whole(source->view_summon_threshold() * 100.0));
    const bool full = wheel.adaptation >= wheel.duration;
    if (wheel.active) {
        const double quarter = wheel.duration / 4.0;
        text = duel_math::format_text(
            SummonDrawing::STRIP_TURNING,
            static_cast<long long>(quarter > 0.0 ? std::floor(number(wheel.adaptation / quarter)) : 0.0),
            whole(100.0 * share(wheel.adaptation, wheel.duration)));
        if (!wheel.started) {
            text += SummonDrawing::STRIP_UNTOUCHED;
        } else if (full && !source->view_summon_used()) {
            text = SummonDrawing::STRIP_FULL;
        }
    }
    const std::optional<SummonRecord>& summon = source->view_summon();
    if (source->view_summon_used() && !(summon && summon->alive())) {
        text = SummonDrawing::STRIP_DEFEATED;
    }
    if (wheel.world_learned) {
        text = SummonDrawing::STRIP_LEARNED;
    } else if (wheel.paused && wheel.active) {
        text += SummonDrawing::STRIP_PAUSED;
    }
    if (summon && summon->alive()) {
        // adaptation_state stays empty until its first use, so until then the fixed waiting
        // summary is shown.
        const std::string summary = summon->adaptation_state
                                        ? summon->adaptation_state->summary()
                                        : std::string(QuorvathAdaptation::WAITING_SUMMARY);
        text = SummonDrawing::STRIP_FIGHTING + summary;
    }
    return text;
}

void SummonDrawing::draw_strip(DuelV2View& view, Canvas& c) {
    const DuelV2ViewSource* source = view.v2_battle();
    if (source == nullptr || view.battle() == nullptr) {
        return;
    }
    // The panel and its text go away when the battle ends; the bars below do not depend on that.
    if (!view.battle()->view_ended()) {
        DuelV2View::panel(c, Layout::SUMMON_STRIP, Color::hex("131b28"), Color::hex("8b7855"), 14.0, 2.0);
        view._text(c, strip_text(view), Layout::SUMMON_TEXT, Layout::SUMMON_TEXT_SIZE, Color::hex("e8d6a5"));
    }
    const SummonRecord* q = standing(view);
    if (q != nullptr) {
        view._bar(c, Layout::SUMMON_HEALTH_BAR, share(q->hp, source->view_summon_max_hp()), SUMMON_GOLD);
    }
    const DuelV2ViewSource::Wheel wheel = source->view_wheel();
    if (wheel.active) {
        // One bar shows two stages: the adaptation first and, once that is full with the combatant
        // standing, world_progress against model_duration.
        const double filled = q != nullptr && wheel.adaptation >= wheel.duration
                                  ? share(wheel.world_progress, wheel.model_duration)
                                  : share(wheel.adaptation, wheel.duration);
        view._bar(c, Layout::ADAPTATION_BAR, filled, Color::hex("ba9eff"));
    }
}

// Captions drawn near the combatant go to the world list and the strip's pieces to the canvas
// list, with the sizes used when drawing. Format templates are passed unformatted.
void SummonDrawing::warm_texts(DuelView::WarmTexts& texts) {
    for (const char* name : ATTACK_NAMES) {
        texts.world.push_back({name, ATTACK_NAME_SIZE});
    }
    texts.world.push_back({MODEL_CAPTION, MODEL_CAPTION_SIZE});
    for (const char* line :
         {STRIP_WAITING, STRIP_TURNING, STRIP_UNTOUCHED, STRIP_FULL, STRIP_DEFEATED, STRIP_LEARNED,
          STRIP_PAUSED, STRIP_FIGHTING, QuorvathAdaptation::WAITING_SUMMARY}) {
        texts.canvas.push_back({line, Layout::SUMMON_TEXT_SIZE});
    }
    // The strip ends with the adaptation line while the combatant stands.
    for (const QuorvathWords::Category& category : QuorvathWords::CATEGORIES) {
        texts.canvas.push_back({category.name, Layout::SUMMON_TEXT_SIZE});
    }
    texts.canvas.push_back({QuorvathWords::LAYERS, Layout::SUMMON_TEXT_SIZE});
    texts.shown.insert(texts.shown.end(), QuorvathWords::SHOWN.begin(), QuorvathWords::SHOWN.end());
}

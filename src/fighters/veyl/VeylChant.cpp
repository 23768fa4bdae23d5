/*
 * Runs a chant as a record laid over an ordinary cast: `begin` starts the cast through the match,
 * and `adopt_cast` then stores a chant stamped with that cast's id. No clock is kept here, since
 * progress is read back from the fighter's `cast_left`. Drawing asks `_shown` what to show, either
 * the running chant or the newest `spell_chant_end` effect, and passes it through `_draw_word` to
 * `_write`.
 */
#include "fighters/veyl/VeylChant.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Match.h"

namespace {

using duel_math::clamp_point;
using duel_math::finite;
using duel_math::non_negative;

// Drawing: the arc sits this far outside the body, the word this far above
// it and this far inside the window's sides; a new word settles this far.
constexpr double ARC_GAP = 14.0;
constexpr int ARC_SEGMENTS = 64;
constexpr double ARC_WIDTH = 4.0;
constexpr double WORD_LIFT = 36.0;
constexpr double EDGE_MARGIN = 12.0;
constexpr double WORD_SETTLE = 4.0;
constexpr double WORD_SIZE = 50.0;
constexpr double NAME_SIZE = 60.0;
// The last word of an empowered chant fades over this much of its effect's life.
constexpr double FINAL_FADE = 0.2;

// Splits a 0xRRGGBB value into channels of 0 to 1: 0x83ddff gives 131/255, 221/255 and 255/255,
// about 0.51, 0.87 and 1.
constexpr TintColor rgb(unsigned hex, double alpha = 1.0) {
    return TintColor{((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}
constexpr TintColor BLUE_INK = rgb(0x83ddff);
constexpr TintColor RED_INK = rgb(0xff8ca4);
constexpr TintColor PURPLE_INK = rgb(0xcbb0ff);
constexpr TintColor OUTLINE_INK = rgb(0x091020);
constexpr TintColor WHITE = rgb(0xffffff);

// A key that is neither blue nor red gets the purple ink, so a new incantation would be drawn
// purple until it has a branch here.
TintColor ink_of(std::string_view key) {
    if (key == "blue") {
        return BLUE_INK;
    }
    return key == "red" ? RED_INK : PURPLE_INK;
}

TintColor faded(TintColor color, double opacity) {
    color.a *= opacity;
    return color;
}

// Callers store the result as a cast direction, so a target on the fighter itself or a non-finite
// result is replaced by a unit vector to the right.
Vec2 direction_or_ahead(Vec2 from, Vec2 to) {
    const Vec2 direction = from.direction_to(to);
    return direction.is_zero() || !finite(direction) ? Vec2{1.0, 0.0} : direction;
}

}  // namespace

std::span<const std::string_view> VeylChant::words(std::string_view key) {
    for (const Incantation& incantation : WORDS) {
        if (incantation.key == key) {
            return incantation.words;
        }
    }
    return {};
}

std::string_view VeylChant::word_at(std::string_view key, double progress) {
    const std::span<const std::string_view> list = words(key);
    if (list.empty()) {
        return {};
    }
    // NaN is caught first because std::clamp would let it through to the integer conversion. With
    // four words, 0.5 gives entry 2, the third word; 1.0 gives entry 4, which the min below brings
    // back to 3.
    const double through = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    const auto last = list.size() - 1;
    const auto entry = static_cast<size_t>(std::floor(through * static_cast<double>(list.size())));
    return list[std::min(entry, last)];
}

// ---------------------------------------------------------------------------
// The chant's course

bool VeylChant::begin(DuelV2Match& match, int side, const std::string& key, std::optional<Vec2> target) {
    if (!match.is_veyl(side) || !chantable(key)) {
        return false;
    }
    if (!match.cast(side, key, target)) {
        return false;
    }
    // Blue and red swap their own wind-up for the fixed 1.0 second; the purple keeps the one the
    // match reports.
    const double duration = key == "purple_chant" ? non_negative(match.cast_windup(side, key)) : SHORT_CHANT;
    adopt_cast(match, side, key, duration);
    DuelFighter& f = match.fighters[side];
    const DuelTechniqueData* technique = match.skill_data(side, key);
    // Both timers are set again from the chant's duration. A blue with a recovery of 0.3 is busy
    // for 1.3 seconds; a missing technique entry counts as no recovery.
    f.cast_left = duration;
    f.busy = duration + (technique ? non_negative(technique->recovery) : 0.0);
    return true;
}

void VeylChant::adopt_cast(DuelV2Match& match, int side, const std::string& key, double duration) {
    DuelFighter& f = match.fighters[side];
    SpellChant chant;
    chant.key = key;
    chant.duration = duration;
    chant.empowered = true;
    // The id ties the chant to this one cast: a cast of the same key under another id does not
    // pass `running`.
    chant.cast_id = f.cast_id;
    f.spell_chant = chant;
    // Only this side's charge effects numbered from the cast's id onwards go; older ones stay.
    std::erase_if(match.effects, [&](const DuelEffect& effect) {
        return effect.owner == side && effect.id >= chant.cast_id &&
               (effect.kind == "charge" || effect.kind == "unlimited_charge");
    });
}

void VeylChant::cancel(DuelFighter& fighter) {
    if (!fighter.spell_chant) {
        return;
    }
    // The timers are cleared only if the current cast is still the chanted one. Otherwise a cast
    // that replaced it would be cut off together with the leftover chant.
    if (fighter.cast_id == fighter.spell_chant->cast_id && fighter.cast_kind == fighter.spell_chant->key) {
        fighter.cast_kind.clear();
        fighter.cast_left = 0.0;
        fighter.busy = 0.0;
    }
    fighter.spell_chant.reset();
}

void VeylChant::aim(DuelV2Match& match, int side, Vec2 target) {
    if (side != 0 && side != 1) {
        return;
    }
    DuelFighter& f = match.fighters[side];
    if (!running(f) || !finite(target)) {
        return;
    }
    const DuelTechniqueData* technique = match.skill_data(side, f.spell_chant->key);
    const double reach = technique ? non_negative(technique->cast_range) : 0.0;
    if (f.spell_chant->key == "purple_chant") {
        // The chanted purple flies its full reach; only the direction is aimed.
        f.cast_direction = direction_or_ahead(f.pos, target);
        f.cast_target = f.pos + f.cast_direction * reach;
    } else {
        // The aim is pulled in to the cast range, then clamped into the arena, and the direction
        // is taken last so that it agrees with the final point. With a reach of 300, a target 500
        // away becomes a point 300 along the same line before the clamp.
        const Vec2 reached = f.pos + (target - f.pos).limit_length(reach);
        const Vec2 arena = match.arena_size();
        f.cast_target = clamp_point(reached, DuelV2Match::AIM_EDGE_MARGIN, arena);
        f.cast_direction = direction_or_ahead(f.pos, f.cast_target);
    }
    f.cast_origin = f.pos;
}

void VeylChant::release_early(DuelV2Match& match, int side) {
    if (side != 0 && side != 1) {
        return;
    }
    DuelFighter& f = match.fighters[side];
    if (!running(f)) {
        return;
    }
    const DuelTechniqueData* technique = match.skill_data(side, f.spell_chant->key);
    // The chant itself stays in place with its flag cleared: `VeylModule::release` still finds it,
    // gives no bonus, and then removes it without the lingering word.
    f.spell_chant->empowered = false;
    f.cast_left = 0.0;
    f.busy = technique ? non_negative(technique->recovery) : 0.0;
}

bool VeylChant::running(const DuelFighter& fighter) {
    return fighter.spell_chant && !fighter.cast_kind.empty() &&
           fighter.cast_kind == fighter.spell_chant->key && fighter.cast_id == fighter.spell_chant->cast_id;
}

// An early release stops the slowing at once, because it sets `cast_left` to 0.
bool VeylChant::slows_time(const DuelFighter& fighter) {
    return fighter.spell_chant && !fighter.cast_kind.empty() && fighter.cast_left > 0.0;
}

double VeylChant::progress(const DuelFighter& fighter) {
    if (!fighter.spell_chant) {
        return 0.0;
    }
    const double duration = fighter.spell_chant->duration;
    // The negated comparison also catches a NaN duration, which `duration <= 0.0` would let
    // through to the division.
    if (!(duration > 0.0) || !std::isfinite(duration)) {
        return 1.0;  // a chant of no length has nothing left to say
    }
    // With a duration of 1.0 and 0.25 left this is 0.75. More time left than the duration gives a
    // negative value, clamped to 0.
    const double through = 1.0 - fighter.cast_left / duration;
    return std::isnan(through) ? 0.0 : std::clamp(through, 0.0, 1.0);
}

// ---------------------------------------------------------------------------
// Drawing

std::optional<VeylChant::Shown> VeylChant::_shown(const DuelViewSource& match, int side) {
    const DuelFighter& f = match.view_fighter(side);
    if (running(f)) {
        return Shown{f.spell_chant->key, progress(f), false, 1.0};
    }
    // After an empowered release the technique's name lingers and fades.
    const DuelEffect* last = nullptr;
    // Ends of several chants can still be listed; the highest id of this side is the one shown.
    for (const DuelEffect& effect : match.view_effects()) {
        if (effect.kind == "spell_chant_end" && effect.owner == side && (!last || effect.id > last->id)) {
            last = &effect;
        }
    }
    if (last == nullptr) {
        return std::nullopt;
    }
    // A ttl of 0.2 or more shows the word in full, and 0.1 shows it at half opacity.
    const double opacity = std::clamp(std::isnan(last->ttl) ? 0.0 : last->ttl / FINAL_FADE, 0.0, 1.0);
    // The returned key views the static table, not the effect's text, so it does not depend on how
    // long the effect lives.
    for (const Incantation& incantation : WORDS) {
        if (incantation.key == last->text) {
            return Shown{incantation.key, 1.0, true, opacity};
        }
    }
    return std::nullopt;  // an end of something that was never chanted
}

void VeylChant::draw(ChantPainter& painter, const DuelViewSource& match, const ChantPainter::Rect& clip,
                     bool reduced_motion) {
    for (int side = 0; side < 2; ++side) {
        const std::optional<Shown> shown = _shown(match, side);
        if (!shown) {
            continue;
        }
        const DuelFighter& f = match.view_fighter(side);
        const Vec2 point = painter.world_to_screen(f.pos);
        if (!finite(point) || !clip.contains(point)) {
            continue;
        }
        const double radius = non_negative(f.definition.radius * painter.zoom());
        if (!shown->final && shown->progress > 0.0) {
            // With y pointing down, minus a quarter turn is the top of the circle. Half progress
            // ends the arc at the bottom.
            const double top = -std::numbers::pi / 2.0;
            painter.arc(point, radius + ARC_GAP, top, top + shown->progress * 2.0 * std::numbers::pi,
                        ARC_SEGMENTS, ink_of(shown->key), ARC_WIDTH);
        }
        _draw_word(painter, clip, point, radius, *shown, reduced_motion);
    }
}

void VeylChant::_draw_word(ChantPainter& painter, const ChantPainter::Rect& clip, Vec2 point, double radius,
                           const Shown& shown, bool reduced_motion) {
    const std::span<const std::string_view> list = words(shown.key);
    if (list.empty()) {
        return;
    }
    // The whole part picks the word and the fraction is the way through it: 0.625 of four words is
    // 2.5, so the third word at phase 0.5.
    const double spoken = shown.progress * static_cast<double>(list.size());
    const size_t entry = std::min(static_cast<size_t>(std::floor(spoken)), list.size() - 1);
    const std::string_view word = list[entry];
    const double phase = spoken - std::floor(spoken);
    double opacity = shown.opacity;
    double settle = 0.0;
    if (!shown.final && !reduced_motion) {
        // A new word starts at opacity 0.9, is full by phase 0.05, and rises its last 4 pixels
        // into place as the phase nears 1.
        opacity = std::min(1.0, 0.9 + 2.0 * phase);
        settle = WORD_SETTLE * (1.0 - phase);
    }
    const double size = entry + 1 == list.size() ? NAME_SIZE : WORD_SIZE;
    const double width = non_negative(painter.text_width(word, FONT, size));
    const double low = clip.x + EDGE_MARGIN;
    const double high = clip.right() - EDGE_MARGIN - width;
    // A word wider than the window less its margins makes `low` exceed `high`, which std::clamp
    // does not allow, so it is centred in the window instead.
    const double left =
        low <= high ? std::clamp(point.x - width / 2.0, low, high) : clip.x + (clip.width - width) / 2.0;
    // The baseline stays at least one font size below the window's top, which keeps the word in
    // view when its fighter stands near that edge.
    const double baseline = std::max(point.y - radius - WORD_LIFT, clip.y + size) + settle;
    _write(painter, {left, baseline}, word, size, ink_of(shown.key), opacity);
}

void VeylChant::_write(ChantPainter& painter, Vec2 at, std::string_view word, double size,
                       const TintColor& ink, double opacity) {
    // The passes go from widest to narrowest, because each is painted over the one before; in
    // another order the glow would cover the letters.
    painter.text_outline(at, word, FONT, size, 10.0, faded(ink, 0.3 * opacity));
    painter.text_outline(at, word, FONT, size, 6.0, faded(OUTLINE_INK, opacity));
    painter.text_outline(at, word, FONT, size, 2.0, faded(ink, opacity));
    painter.text(at, word, FONT, size, faded(WHITE, opacity));
}

void VeylChant::write_every_word(ChantPainter& painter) {
    for (const Incantation& incantation : WORDS) {
        for (size_t i = 0; i < incantation.words.size(); ++i) {
            // This must stay the same size rule as in `_draw_word`, or the glyphs made ready would
            // not be the ones drawn.
            const double size = i + 1 == incantation.words.size() ? NAME_SIZE : WORD_SIZE;
            _write(painter, {0.0, 0.0}, incantation.words[i], size, ink_of(incantation.key), 1.0);
        }
    }
}

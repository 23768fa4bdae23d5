/*
 * Supplies one fighter's rules to the match as hooks and queries that read and change the match's
 * own state: fighters, effects, fields and projectiles. A technique goes from its cast, through a
 * chant check ahead of each fighter step, to `release`, which launches the orb or blast and only
 * then ends the chant, because the launch still reads it. A punch takes its style when it starts
 * and carries the word through its effects and melee events to the damage hooks, where the energy
 * is paid. An empty optional means that the rules here have no answer of their own.
 */
#include "fighters/veyl/VeylModule.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "data/DuelDomainData.h"
#include "duel/DamageKind.h"
#include "duel/DuelMath.h"
#include "duel/DuelRules.h"
#include "duel/v2/DuelV2Ai.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/morrak/MorrakKeys.h"
#include "fighters/veyl/PunchStyle.h"
#include "fighters/veyl/VeylChant.h"
#include "fighters/veyl/VeylKeys.h"
#include "fighters/veyl/VeylWords.h"

namespace {

using duel_math::contains;
using duel_math::direction_or;
using duel_math::lerp;
using duel_math::non_negative;
using duel_math::round_to_cents;

// Exposure and energy build up in small steps whose sum can end a hair below a threshold; the
// comparisons allow for this much.
constexpr double THRESHOLD_EPSILON = DuelMatch::SUM_TOLERANCE;
// Where the barrier's slowing curve bends, as shares of the band from the
// outer radius in to the inner one, and its speed factor at those bends.
constexpr double INFINITY_FIRST_KNOT = 100.0 / 210.0;
constexpr double INFINITY_SECOND_KNOT = 180.0 / 210.0;
constexpr double INFINITY_FIRST_FACTOR = 0.55;
constexpr double INFINITY_SECOND_FACTOR = 0.15;

}  // namespace

// ---------------------------------------------------------------------------
// Casting

bool VeylModule::refuses_key(const DuelMatch& /*match*/, int /*side*/, std::string_view key) const {
    return contains(MorrakKeys::TECHNIQUES, key);
}

std::optional<std::string> VeylModule::recorded_release(const DuelMatch& /*match*/, int /*side*/,
                                                        std::string_view key) const {
    // The super is cast under one key, while its blast deals damage and looks up its data under
    // another.
    if (key == VeylKeys::SUPER) {
        return std::string(VeylKeys::UNLIMITED);
    }
    return std::nullopt;
}

bool VeylModule::moves_while_winding(const DuelMatch& /*match*/, int /*side*/, std::string_view key) const {
    return key == VeylKeys::SUPER;  // the blast gathers around a caster that keeps its feet
}

std::optional<Vec2> VeylModule::base_cast_target(const DuelMatch& match, int side,
                                                 std::string_view key) const {
    if (key == VeylKeys::SUPER) {
        // Half the size is the arena's centre, (500, 300) in an arena of 1000 by 600. While the
        // super winds up, `after_fields` moves the target onto the caster.
        return match.arena_size() * 0.5;
    }
    if (key == VeylKeys::RED) {
        // A red goes for the caster's own blue field, where the two fuse.
        for (const DuelField& field : match.fields) {
            // A field with no life left may still be listed, so life is checked too. Among several
            // live ones the first in the list is taken.
            if (field.kind == VeylKeys::BLUE && field.owner == side && field.life > 0.0) {
                return field.pos;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> VeylModule::super_charge_effect(const DuelMatch& /*match*/, int /*side*/) const {
    return std::string("unlimited_charge");
}

bool VeylModule::discounts_base_cost(const DuelMatch& /*match*/, int /*side*/, std::string_view key) const {
    return contains(VeylKeys::BASE_DISCOUNTED, key);
}

bool VeylModule::discounts_technique_cost(const DuelV2Match& /*match*/, int /*side*/) const {
    return true;
}

std::optional<CastAim> VeylModule::aim_of(const DuelV2Match& /*match*/, int /*side*/,
                                          std::string_view key) const {
    if (key == VeylKeys::SUPER) {
        return CastAim::at_self;  // the blast is centred on its caster wherever it was aimed
    }
    if (contains(VeylKeys::DIRECTION_AIMED, key)) {
        return CastAim::along_direction;
    }
    return std::nullopt;
}

void VeylModule::after_cast_start(DuelV2Match& match, int side, const std::string& key) {
    // A purple cast that was started as an ordinary cast becomes a chant here, lasting the wind-up
    // it was just given. Blue and red are left alone, since they become chants only through
    // `VeylChant::begin`.
    if (key == VeylKeys::PURPLE_CHANT) {
        VeylChant::adopt_cast(match, side, key, match.fighters[side].cast_left);
    }
}

void VeylModule::on_punch_start(DuelV2Match& match, int side, int serial_before) {
    DuelFighter& f = match.fighters[side];
    // The style is settled once, at the start, and a flash goes before the usual choice. Later
    // hooks read the stored word, so a change in energy during the swing does not change it.
    const std::string style =
        f.punch_flash ? std::string(punch_style_word(PunchStyle::flash)) : match.next_punch_style(side);
    f.current_punch_style = style;
    if (match.alternate_punches) {
        // The turn flips after the style was read, and whatever it was: a red that came out plain
        // for want of energy, or a flash, still uses up its turn.
        f.next_red_punch = !f.next_red_punch;
    }
    const bool blue = punch_style_named(style) == PunchStyle::blue;
    for (DuelEffect& effect : match.effects) {
        // `serial_before` separates this punch's own wind-up from effects that were already there,
        // which keep their style.
        if (effect.id > serial_before && effect.kind == "punch_windup" && effect.owner == side) {
            effect.punch_style = style;
            effect.blue_punch = blue;
        }
    }
}

bool VeylModule::reaims_under_sure_hit(const DuelV2Match& /*match*/, int /*side*/,
                                       std::string_view key) const {
    return contains(VeylKeys::SURE_HIT_AIMED, key);
}

bool VeylModule::release(DuelV2Match& match, int side, const std::string& key) {
    if (!serves(match, side)) {
        return false;
    }
    const DuelFighter& f = match.fighters[side];
    // Read before the launch, while the chant is still on the fighter; a key that does not match
    // the chant gets factors of 1.
    const bool chanted = empowered(f, key);
    const double power = chanted ? VeylChant::POWER : 1.0;
    const double range = chanted ? VeylChant::RANGE : 1.0;
    if (key == VeylKeys::BLUE) {
        _release_blue(match, side, power, range);
    } else if (key == VeylKeys::RED) {
        match.launch_red_orb(side, spell_damage(match, VeylKeys::RED, side) * power, power, range);
    } else if (key == VeylKeys::SUPER) {
        // The super takes plain factors of 1, whether or not a chant is present.
        match._unlimited_blast(f.pos, side, 1.0, 1.0);
    } else if (key == VeylKeys::PURPLE_INSTANT || key == VeylKeys::PURPLE_CHANT) {
        launch_purple(match, side, key);
    } else {
        // An unhandled key leaves before the chant is ended, so the fighter's chant stays as it
        // was.
        return false;
    }
    // This has to follow the launch: `launch_purple` asks `empowered` again, and with the chant
    // already gone a full chanted purple would fly as the instant one.
    _end_released_chant(match, side, key);
    return true;
}

void VeylModule::_end_released_chant(DuelV2Match& match, int side, const std::string& key) {
    DuelFighter& f = match.fighters[side];
    if (!f.spell_chant) {
        return;
    }
    // A chant let go early has this flag cleared and ends without a lingering word. The effect's
    // text is the key, which `VeylChant::_shown` looks up in its table.
    if (f.spell_chant->empowered) {
        match.fx("spell_chant_end", f.pos, side, 0.4, key, 0.0);  // the chant's last word lingers
    }
    f.spell_chant.reset();
}

void VeylModule::after_base_release(DuelV2Match& match, int side, const std::string& key, int serial_before) {
    if (key != SkillKeys::PUNCH) {
        return;
    }
    // The swing and the melee event carry the style the punch started with.
    const std::string style = match.fighters[side].current_punch_style;
    const bool blue = punch_style_named(style) == PunchStyle::blue;
    for (DuelEffect& effect : match.effects) {
        if (effect.id > serial_before && effect.kind == "punch" && effect.owner == side) {
            effect.punch_style = style;
            effect.blue_punch = blue;
        }
    }
    for (MeleeEvent& event : match.melee_events) {
        // Events are told apart by the same serial as effects, so earlier punches of this side
        // keep the style they were given.
        if (event.id > serial_before && event.owner == side) {
            event.punch_style = style;
        }
    }
}

std::optional<bool> VeylModule::shot_contact(DuelV2Match& match, DuelProjectile& shot, Vec2 previous) {
    // Shots without the purple mark get no answer and stay with the caller's own contact rules.
    if (!shot.purple_cast.value_or(false)) {
        return std::nullopt;
    }
    return purple_contact(match, shot, previous);
}

// ---------------------------------------------------------------------------
// Movement and the step

double VeylModule::enemy_slow(const DuelV2Match& match, int owner) const {
    // An open domain slows the enemy only outside a clash; while two domains contest, the slow is
    // 0.
    return match.fighters[owner].domain > 0.0 && !match.clash ? VOID_DOMAIN_SLOW : 0.0;
}

double VeylModule::self_slow(const DuelV2Match& match, int side) const {
    return contains(VeylKeys::AIMED, match.fighters[side].cast_kind) ? VeylChant::MOVE_SLOW : 0.0;
}

double VeylModule::time_scale_cap(const DuelV2Match& match) const {
    // One chanting side is enough to slow the whole match, and two do not add up: the cap is then
    // still 0.5, not 0.25.
    for (int side = 0; side < 2; ++side) {
        if (serves(match, side) && VeylChant::slows_time(match.fighters[side])) {
            return VeylChant::TIME_SCALE;
        }
    }
    return 1.0;
}

void VeylModule::before_fighter_step(DuelV2Match& match, int side, double /*dt*/) {
    // Done ahead of the step, so that a chant broken by a stun is gone before its cast can be
    // released in that step.
    _drop_unfit_chant(match, side);
}

void VeylModule::_drop_unfit_chant(DuelV2Match& match, int side) {
    DuelFighter& f = match.fighters[side];
    if (!f.spell_chant) {
        return;
    }
    // A fighter that has moved on to another cast loses the chant too; `cancel` then leaves the
    // new cast running.
    const bool chanted_cast = f.cast_kind == f.spell_chant->key;
    if (chanted_cast && f.stun <= 0.0 && f.alive() && !match.void_locked(side)) {
        return;
    }
    // The chanted cast goes with its chant; what it cost stays spent.
    VeylChant::cancel(f);
}

void VeylModule::after_fighter_step(DuelV2Match& match, int side, double dt, bool burnt_out_before) {
    _tick_barrier_upkeep(match, side, dt, burnt_out_before);
}

void VeylModule::_tick_barrier_upkeep(DuelV2Match& match, int side, double dt, bool burnt_out_before) {
    DuelFighter& f = match.fighters[side];
    // Burnout at either end of the step pauses both the drain and the recharge, so a step in which
    // burnout begins or ends costs no upkeep.
    if (!f.alive() || match.skill_data(side, VeylKeys::BARRIER) == nullptr || burnt_out_before ||
        f.burnout > 0.0) {
        return;
    }
    const double upkeep = match.skill_upkeep(side, VeylKeys::BARRIER);
    if (f.infinity_recharging) {
        // A barrier that ran dry needs several seconds' worth of upkeep in hand before it returns,
        // by the constant here. Rearming at the first bit of energy would make it flicker on and
        // off around zero. An upkeep of 0 rearms it at once.
        if (f.energy >= upkeep * INFINITY_REARM_SECONDS - THRESHOLD_EPSILON) {
            f.infinity_recharging = false;
        }
        // This also returns on the step that rearms the barrier, so the drain starts with the next
        // step.
        return;
    }
    if (upkeep <= 0.0) {
        return;  // a free barrier never runs dry
    }
    f.energy = std::max(0.0, f.energy - upkeep * dt);
    if (f.energy <= 0.0) {
        // From here `barrier_stands` answers false, even while energy climbs back, until the
        // recharge branch clears the flag.
        f.infinity_recharging = true;
    }
}

void VeylModule::after_fields(DuelMatch& match, double dt) {
    for (int side = 0; side < 2; ++side) {
        DuelFighter& caster = match.fighters[side];
        if (!serves(match, side) || caster.cast_kind != VeylKeys::SUPER) {
            continue;
        }
        caster.cast_target = caster.pos;
        for (DuelFighter& f : match.fighters) {
            // Passes over the caster itself and also an enemy who is winding up a super, so two
            // such casters do not drag each other.
            if (f.cast_kind == VeylKeys::SUPER) {
                continue;
            }
            // The range is measured to the edge of the body: a fighter of radius 20 is caught with
            // its centre up to 20 beyond the pull range.
            if (f.pos.distance_to(caster.cast_target) <= SUPER_PULL_RANGE + f.definition.radius) {
                // The pull is an acceleration: multiplied by `dt`, it adds the same speed over a
                // second however finely that second is stepped.
                f.velocity += f.pos.direction_to(caster.cast_target) * (SUPER_PULL * dt);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Damage

double VeylModule::outgoing_factor(const DuelMatch& match, int side, std::string_view kind) const {
    const bool in_own_domain = match.fighters[side].domain > 0.0;
    // Only the single orbs gain from the domain; the fused purple and the super's blast keep a
    // factor of 1.
    return in_own_domain && (kind == VeylKeys::BLUE || kind == VeylKeys::RED) ? VOID_SPELL_BONUS : 1.0;
}

std::optional<double> VeylModule::black_flash_chance(const DuelMatch& /*match*/, int /*side*/, int hits,
                                                     bool clashed) const {
    return DuelRules::black_flash_probability(true, hits, clashed);
}

std::optional<bool> VeylModule::barrier_stands(const DuelV2Match& match, int side) const {
    const DuelFighter& f = match.fighters[side];
    // Having energy is not enough, because a barrier that ran dry stays down until
    // `_tick_barrier_upkeep` has rearmed it.
    return f.alive() && f.burnout <= 0.0 && f.energy > 0.0 && !f.infinity_recharging &&
           match.skill_data(side, VeylKeys::BARRIER) != nullptr;
}

bool VeylModule::sure_hit_carries(const DuelV2Match& /*match*/, int /*attacker*/,
                                  std::string_view kind) const {
    return contains(VeylKeys::SURE_HIT_KINDS, kind);
}

std::optional<std::string> VeylModule::punch_style(const DuelV2Match& match, int attacker,
                                                   std::string_view kind, const DamageExtras& extra) const {
    if (kind != DamageKind::BODY) {
        return std::nullopt;
    }
    // The style the swing was given goes first. Choosing from present energy is only for body hits
    // that carry none, and with alternating punches on, such a hit is plain.
    if (extra.punch_style) {
        return *extra.punch_style;
    }
    const bool blue = !match.alternate_punches && match.blue_punch_available(attacker);
    return std::string(punch_style_word(blue ? PunchStyle::blue : PunchStyle::plain));
}

void VeylModule::after_base_damage(DuelV2Match& match, int attacker, const LandedHit& hit) {
    const PunchStyle style = punch_style_named(hit.style);
    // A hit that took no health costs no energy and sets off none of the style's effects.
    if (hit.taken > 0.0 && (style == PunchStyle::blue || style == PunchStyle::red)) {
        _land_styled_punch(match, attacker, hit);
    }
}

void VeylModule::_land_styled_punch(DuelV2Match& match, int side, const LandedHit& hit) {
    DuelFighter& f = match.fighters[side];
    DuelFighter& target = match.fighters[1 - side];
    // The price is paid when the punch lands, not when it starts. Energy may have dropped since it
    // was checked, so the result is held at 0.
    f.energy = std::max(0.0, f.energy - punch_cost(match, hit.style, side));
    if (punch_style_named(hit.style) == PunchStyle::blue) {
        // A guard prevents the pull and its marks, but the energy is already spent and the hitstop
        // below still applies.
        if (!hit.guarded) {
            // The direction runs from the target to the puncher, so the added velocity draws the
            // target in.
            target.velocity += target.pos.direction_to(f.pos) * BLUE_PUNCH_PULL;
            match.fx("blue_punch_impact", target.pos, side, 0.25, "", 95.0);
            match._tag_impacts(hit.serial_before, "blue_punch");
        }
        // Taking the larger value keeps a longer freeze, set by another hit, from being cut short.
        match.hitstop = std::max(match.hitstop, BLUE_PUNCH_HIT_STOP);
        return;
    }
    // Unlike blue, this branch does not ask about a guard: the marks and the hitstop come either
    // way.
    match.fx("red_punch_impact", target.pos, side, 0.32, "", 180.0);
    match._tag_impacts(hit.serial_before, "red_punch");
    match.hitstop = std::max(match.hitstop, RED_PUNCH_HIT_STOP);
}

void VeylModule::after_hit_noted(DuelV2Match& match, int /*attacker*/, std::string_view kind,
                                 double /*taken*/) {
    if (kind == VeylKeys::BLUE || kind == VeylKeys::RED) {
        match.start_adaptation_on_hit();  // the second fixed fighter's wheel hears of it
    }
}

// ---------------------------------------------------------------------------
// The void domain

std::optional<DomainLook> VeylModule::domain_look(const DuelMatch& /*match*/, int /*side*/) const {
    return DomainLook{BASE_DOMAIN_SECONDS, DomainKind::void_domain, VeylWords::VOID_DOMAIN_NAME};
}

std::optional<double> VeylModule::domain_name_seconds(const DuelMatch& /*match*/, int /*side*/) const {
    return DuelRules::DOMAIN_NAME_CUE[0];
}

void VeylModule::on_domain_end(DuelMatch& match, int side) {
    DuelFighter& enemy = match.fighters[1 - side];
    // Clearing the exposure with the stun makes the next domain count from zero; left in place, it
    // would bring that domain's lock early or at once.
    enemy.stun = 0.0;
    enemy.void_exposure = 0.0;
}

void VeylModule::act_in_domain(DuelV2Match& match, int side, double active) {
    const int target = 1 - side;
    if (!match.domain_targetable(target)) {
        return;
    }
    const double lock = match.domain_or_default(side).lock_seconds;
    DuelFighter& f = match.fighters[target];
    // Noted before the exposure grows, so the lock is set once, on the step that crosses the
    // threshold. With a lock of 3.0, an exposure of 2.98 and 0.05 more reach 3.03 and lock; on the
    // next step this is already true.
    const bool locked_before = f.void_exposure >= lock - THRESHOLD_EPSILON;
    f.void_exposure += active;
    if (side == match.quorvath_target_side()) {
        match.quorvath_void_exposure += active;  // the summon stands in its foe's domain
    }
    if (!locked_before && f.void_exposure >= lock - THRESHOLD_EPSILON) {
        _lock_in_void(match, target, side);
    }
}

void VeylModule::_lock_in_void(DuelV2Match& match, int target, int owner) {
    match._freeze_void_locked(target);
    // The effect appears at the locked fighter but belongs to the domain's owner.
    match.fx("overload", match.fighters[target].pos, owner, 0.7, VeylWords::VOID_LOCK, 150.0);
}

bool VeylModule::locks(const DuelV2Match& match, int owner, int target) const {
    // Exposure alone does not hold anyone: the owner's domain must be open and not in a clash.
    if (match.fighters[owner].domain <= 0.0 || match.clash) {
        return false;
    }
    return match.fighters[target].void_exposure >=
           match.domain_or_default(owner).lock_seconds - THRESHOLD_EPSILON;
}

bool VeylModule::holds_summon(const DuelV2Match& match, int side) const {
    if (match.fighters[side].domain <= 0.0 || match.clash) {
        return false;
    }
    // The summon has its own exposure counter, filled in `act_in_domain`, but shares the domain's
    // lock time with the enemy fighter.
    return match.quorvath_void_exposure >= match.domain_or_default(side).lock_seconds - THRESHOLD_EPSILON;
}

void VeylModule::wear_in_clash(DuelV2Match& match, int side, double active) {
    const int enemy = 1 - side;
    if (!match.is_morrak(enemy)) {
        return;  // its clash barrier answers the shrine alone
    }
    // Needs a running clash: `clash` is dereferenced here, and in `breaks_in_clash`, without being
    // tested.
    DomainClash& contest = *match.clash;
    // The rate comes from the enemy's domain while the loss falls on this side's barrier. A rate
    // of 20 over an active time of 0.05 wears off 1.
    const double wear = match.domain_or_default(enemy).barrier_damage_per_second * active;
    contest.barriers[side] = std::max(0.0, contest.barriers[side] - wear);
}

bool VeylModule::breaks_in_clash(const DuelV2Match& match, int side) const {
    return match.clash->barriers[side] <= CLASH_BARRIER_BROKEN;
}

// ---------------------------------------------------------------------------
// The AI

std::span<const std::string_view> VeylModule::ai_techniques(const DuelV2Match& /*match*/,
                                                            int /*side*/) const {
    return VeylKeys::AI_TECHNIQUES;
}

std::optional<double> VeylModule::ai_reach(const DuelV2Match& /*match*/, int /*side*/, std::string_view key,
                                           const DuelTechniqueData& technique) const {
    if (key == VeylKeys::SUPER) {
        return technique.area_radius;  // the blast reaches as far as it spreads around its caster
    }
    return std::nullopt;
}

void VeylModule::ai_adjust(const DuelV2Match& match, int side, AiTechniqueChoice& choice) const {
    if (choice.key != VeylKeys::RED) {
        return;
    }
    // With a usable field, the red is aimed at the field instead of the enemy, and the bonus
    // raises its score against the other techniques.
    if (const std::optional<Vec2> field = _fusion_field(match, side)) {
        choice.aim = *field;
        choice.score += DuelV2Ai::FUSION_BONUS;
    }
}

std::optional<Vec2> VeylModule::_fusion_field(const DuelV2Match& match, int side) {
    const DuelTechniqueData* red = match.skill_data(side, VeylKeys::RED);
    const DuelTechniqueData* purple = match.skill_data(side, VeylKeys::PURPLE);
    // The negated comparison turns away zero, negative and NaN speeds alike, so the division by
    // speed below is always by a positive number.
    if (red == nullptr || purple == nullptr || !(red->projectile_speed > 0.0)) {
        return std::nullopt;
    }
    const Vec2 origin = match.fighters[side].pos;
    const Vec2 enemy = match.fighters[1 - side].pos;
    const double windup = std::max(0.0, match.cast_windup(side, VeylKeys::RED));
    for (const DuelField& field : match.fields) {
        if (field.kind != VeylKeys::BLUE || field.owner != side) {
            continue;
        }
        // The time until a red cast now would reach the field. A wind-up of 0.5 and a distance of
        // 300 at speed 600 make 1.0 second, so a field with 0.9 left would be gone before the orb
        // arrives.
        const double arrival = windup + origin.distance_to(field.pos) / red->projectile_speed;
        // The enemy must stand within the purple's burst around the field. Present positions are
        // used; movement during the flight is not predicted.
        if (field.life > arrival && field.pos.distance_to(enemy) <= purple->area_radius) {
            return field.pos;
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The rules the match forwards to

std::string VeylModule::next_punch_style(const DuelV2Match& match, int side) {
    const DuelFighter& f = match.fighter(side);
    PunchStyle style = PunchStyle::plain;
    if (f.burnout > 0.0) {
        style = PunchStyle::plain;
    } else if (match.alternate_punches && f.next_red_punch) {
        // A red that cannot be paid for becomes plain, not blue, even when the energy would cover
        // a blue.
        const bool affordable = f.energy >= punch_cost(match, punch_style_word(PunchStyle::red), side);
        style = affordable ? PunchStyle::red : PunchStyle::plain;
    } else if (match.blue_punch_available(side)) {
        style = PunchStyle::blue;
    }
    return std::string(punch_style_word(style));
}

bool VeylModule::blue_punch_available(const DuelV2Match& match, int side) {
    const DuelFighter& f = match.fighter(side);
    // Uses the same `punch_cost` that is later charged on landing, so the check and the payment
    // share discount and rounding.
    return f.burnout <= 0.0 && f.energy >= punch_cost(match, punch_style_word(PunchStyle::blue), side);
}

double VeylModule::punch_cost(const DuelMatch& match, std::string_view style, int side) {
    // Plain, flash and unknown words all end at a base of 0 and are free.
    const PunchStyle named = punch_style_named(style);
    const double base =
        named == PunchStyle::blue ? BLUE_PUNCH_COST : (named == PunchStyle::red ? RED_PUNCH_COST : 0.0);
    // The discount is a share of the price: a base of 10 with a discount of 0.25 costs 7.5.
    return round_to_cents(base * (1.0 - match.clearveil_discount(side)));
}

double VeylModule::spell_damage(const DuelV2Match& match, std::string_view kind, int side) {
    const DuelTechniqueData* technique = match.skill_data(side, kind);
    // Without technique data the damage is 0 rather than an error, so a caller can still launch
    // its effect.
    if (technique == nullptr) {
        return 0.0;
    }
    return match.fighter(side).definition.base_attack() * technique->power;
}

void VeylModule::unlimited_blast(DuelV2Match& match, Vec2 center, int side, double chant_power,
                                 double chant_range) {
    // The side indexes the two fighters, and `1 - side` is taken as the enemy, so other values
    // must stop here.
    if (side != 0 && side != 1) {
        return;
    }
    const DuelTechniqueData* data = match.skill_data(side, VeylKeys::UNLIMITED);
    const double radius = (data ? non_negative(data->area_radius) : 0.0) * chant_range;
    const double amount = spell_damage(match, VeylKeys::UNLIMITED, side) * chant_power;
    const double push = data ? non_negative(data->knockback) : 0.0;
    const std::string kind(VeylKeys::UNLIMITED);
    match.area_hits_extra(side, kind, center, radius, amount, push);
    match.fx(kind, center, side, 1.2, VeylWords::UNLIMITED, radius);
    const int enemy = 1 - side;
    if (match.fighters[enemy].pos.distance_to(center) < radius + BLAST_BODY_MARGIN) {
        DamageExtras extra;
        // The knockback starts from the blast's centre, which need not be where the attacker
        // stands.
        extra.knockback_origin = center;
        match.damage(side, kind, amount, push, extra);
        // The hit can end the match; neither the summon nor the caster is hurt after that.
        if (match.ended) {
            return;
        }
    }
    if (match.summon_faces(side) && match.quorvath->pos.distance_to(center) < radius + BLAST_SUMMON_MARGIN) {
        match.hurt_quorvath(amount, kind);
    }
    // The blast scorches its own caster too, straight from its health and never fatally.
    DuelFighter& caster = match.fighters[side];
    if (caster.pos.distance_to(center) < radius + BLAST_BODY_MARGIN) {
        // Leaves at least 1 health: with 30 left the cost is at most 29, and with 1 or less it is
        // not positive and is skipped.
        const double cost = std::min(BLAST_SELF_COST, caster.health.current_hp - 1.0);
        if (cost > 0.0) {
            caster.health.apply_damage(cost);
        }
    }
}

double VeylModule::barrier_factor(const DuelV2Settings& settings, double distance) {
    const double outer = settings.infinity_outer;
    const double inner = settings.infinity_inner;
    const double band = outer - inner;
    // A band of no width stops everything that reaches it.
    const double depth = band > 0.0 ? (outer - distance) / band : (distance < outer ? 1.0 : 0.0);
    // The depth is 0 at the outer radius and 1 at the inner. With radii of 250 and 40 the band is
    // 210 wide: at distance 200 the factor is 0.775, at 150 it is 0.55, at 70 it is 0.15, and from
    // 40 inwards it is the configured minimum.
    const double t = std::clamp(depth, 0.0, 1.0);
    const double slowest = std::clamp(settings.infinity_min_speed, 0.0, 1.0);
    if (t < INFINITY_FIRST_KNOT) {
        return lerp(1.0, INFINITY_FIRST_FACTOR, t / INFINITY_FIRST_KNOT);
    }
    // Neighbouring pieces share the factor at their common knot, so the speed changes without a
    // jump. Adjust the shared constants rather than a single piece.
    if (t < INFINITY_SECOND_KNOT) {
        return lerp(INFINITY_FIRST_FACTOR, INFINITY_SECOND_FACTOR,
                    (t - INFINITY_FIRST_KNOT) / (INFINITY_SECOND_KNOT - INFINITY_FIRST_KNOT));
    }
    return lerp(INFINITY_SECOND_FACTOR, slowest, (t - INFINITY_SECOND_KNOT) / (1.0 - INFINITY_SECOND_KNOT));
}

Vec2 VeylModule::barrier_motion(const DuelV2Match& match, int defender, Vec2 point, Vec2 motion, double dt) {
    const DuelV2Settings& settings = match.settings();
    const Vec2 offset = match.fighter(defender).pos - point;
    const double distance = offset.length();
    // At distance 0 there is no direction to divide out, and at the outer radius or beyond the
    // barrier has no effect.
    if (distance <= 0.0 || distance >= settings.infinity_outer) {
        return motion;
    }
    const Vec2 toward = offset / distance;
    const double approach = motion.dot(toward);
    // Only motion towards the defender is slowed; moving away or purely sideways passes unchanged.
    if (approach <= 0.0) {
        return motion;
    }
    double allowed = approach * barrier_factor(settings, distance);
    if (dt > 0.0) {
        // Never across the inner radius within one step.
        allowed = std::min(allowed, std::max(0.0, distance - settings.infinity_inner) / dt);
    }
    // Takes away only the refused part of the approach. A motion of (100, 20) towards (1, 0) with
    // 55 allowed becomes (55, 20), so the sideways part is kept.
    return motion - toward * (approach - allowed);
}

std::optional<ClearveilInsight> VeylModule::insight(const DuelMatch& match) {
    if (match.ended) {
        return std::nullopt;
    }
    // The player's own sight first, should both sides hold the fighter.
    const int player = match.player_index == 1 ? 1 : 0;
    for (const int seer : {player, 1 - player}) {
        if (!match.is_veyl(seer)) {
            continue;
        }
        const DuelFighter& f = match.fighters[1 - seer];
        // An enemy without a listed wind-up does not end the search; the other side's sight is
        // tried next.
        if (f.cast_left <= 0.0 || !contains(MorrakKeys::WOUND_UP, f.cast_kind)) {
            continue;
        }
        return insight_of(f);
    }
    return std::nullopt;
}

ClearveilInsight VeylModule::insight_of(const DuelFighter& f) {
    ClearveilInsight insight;
    insight.kind = f.cast_kind;
    insight.remaining = f.cast_left;
    insight.pos = f.pos;
    insight.locked = f.line_locked;
    // Origin and direction are filled in only for a locked line. Before that they keep their
    // defaults, so a reader has to check `locked` first.
    if (f.line_locked) {
        insight.origin = f.cast_origin;
        insight.direction = f.cast_direction;
    }
    return insight;
}

// ---------------------------------------------------------------------------
// The orbs

void VeylModule::_release_blue(DuelV2Match& match, int side, double power, double range) {
    const DuelFighter& f = match.fighters[side];
    const DuelTechniqueData* blue = match.skill_data(side, VeylKeys::BLUE);
    const double reach = blue ? std::max(0.0, blue->cast_range) : 0.0;
    // Under its own sure hit the orb goes for the enemy and keeps after it.
    const bool guided = match.domain_sure_hit_active(side);
    // An unguided orb flies its full reach however near the aim was: with a reach of 400, aiming
    // 100 away still sends it 400 along that direction.
    const Vec2 target = guided ? f.cast_target : f.pos + f.cast_direction * reach;
    match.launch_blue_flight(side, target, guided, power, range);
    match.fx("release", f.pos, side, RELEASE_LIFE, "", RELEASE_RADIUS);
}

DuelProjectile* VeylModule::launch_purple(DuelV2Match& match, int side, const std::string& key) {
    // A chanted purple that was let go early is no longer empowered and flies as the instant one.
    const bool cut_short = key == VeylKeys::PURPLE_CHANT && !empowered(match.fighters[side], key);
    return match.launch_purple(side, cut_short ? VeylKeys::PURPLE_INSTANT : std::string_view(key));
}

bool VeylModule::empowered(const DuelFighter& fighter, const std::string& key) {
    // The key is compared too, so a chant of one technique does not strengthen the release of
    // another.
    return fighter.spell_chant && fighter.spell_chant->empowered && fighter.spell_chant->key == key;
}

bool VeylModule::purple_contact(DuelV2Match& match, DuelProjectile& purple, Vec2 previous) {
    if (purple.owner != 0 && purple.owner != 1) {
        return false;
    }
    const double contact =
        std::min(match.projectile_block_time(purple, previous, 1 - purple.owner),
                 match.extra_target_contact(purple.owner, previous, purple.pos, purple.radius));
    // The contact is a share of the way from `previous` to the present position, and a non-finite
    // value means nothing was met. The min above takes the earlier of the two.
    const bool met = std::isfinite(contact);
    const bool arrived =
        purple.endpoint && purple.pos.distance_to(*purple.endpoint) <= DuelV2Match::ARRIVAL_DISTANCE;
    // The orb bursts on meeting something, on reaching its endpoint or when its life runs out;
    // otherwise it flies on.
    if (!met && !arrived && purple.life > LIFE_EPSILON) {
        return false;
    }
    // Bursts where it touched, not where the step ended: from (0, 0) to (40, 0) with a contact of
    // 0.25, the centre is (10, 0).
    const Vec2 center = met ? previous.lerp(purple.pos, std::clamp(contact, 0.0, 1.0)) : purple.pos;
    DuelProjectile spent = purple;  // `purple` lives in the list it is about to leave
    // From here on only `spent` may be used, because the erase moves or destroys the element
    // `purple` refers to.
    std::erase_if(match.projectiles, [&](const DuelProjectile& p) { return p.id == spent.id; });
    _burst_purple(match, spent, center);
    return true;
}

void VeylModule::_burst_purple(DuelV2Match& match, const DuelProjectile& purple, Vec2 center) {
    const int owner = purple.owner;
    // A missing blast radius counts as 0; the burst then reaches only an enemy whose own body
    // covers the centre.
    const double radius = std::max(0.0, purple.blast_radius.value_or(0.0));
    match.fx("purple", center, owner, BURST_LIFE, "", radius);
    match.area_hits_extra(owner, "purple", center, radius, purple.damage, purple.knockback);
    // The area hits may already have ended the match, in which case the fighter and the summon are
    // left alone.
    if (match.ended) {
        return;
    }
    const DuelFighter& enemy = match.fighters[1 - owner];
    if (enemy.pos.distance_to(center) <= radius + enemy.definition.radius) {
        // `purple` is const here, so the evasion token is taken from a copy.
        DuelProjectile named = purple;
        DamageExtras extra;
        extra.knockback_origin = center;
        extra.evade_id = match.evasion.token(named);
        extra.damage_scale = purple.damage_scale.value_or(1.0);
        match.damage(owner, "purple", purple.damage, purple.knockback, extra);
        if (match.ended) {
            return;
        }
    }
    if (match.summon_faces(owner) &&
        match.quorvath->pos.distance_to(center) <= radius + match.settings().quorvath_radius) {
        match.hurt_quorvath(purple.damage, "purple");
    }
}

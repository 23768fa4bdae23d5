/*
 * Runs the nail, ratio, blood and swap fighters, and hands the specialists' fighters on to the
 * specialists member. Its state lies in arrays indexed by side and in lists of attacks, trails and
 * nails, which the static fighter classes work on through a reference to this object. A cast goes
 * through permitted, on_cast and release, and tick then moves clocks, lunges, chains and shots. A
 * hit is scaled in incoming_damage and settled in on_damage, with weak_hit carrying the weak
 * point's verdict from the first to the second. Many queries answer with a neutral value for its
 * own fighters.
 */
#include "fighters/expansion/ArenaRosterExpansion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arena/ArenaMatch.h"
#include "core/SameId.h"
#include "duel/AiCombatBrain.h"
#include "duel/DamageExtras.h"
#include "duel/DamageKind.h"
#include "duel/DuelMath.h"
#include "fighters/FighterRoster.h"
#include "fighters/expansion/BloodFighter.h"
#include "fighters/expansion/NailFighter.h"
#include "fighters/expansion/RatioFighter.h"
#include "fighters/expansion/SwapFighter.h"
#include "fighters/shikigami/ShikigamiModule.h"

namespace {

using K = ExpansionKeys;
using R = FighterRoster;
using duel_math::non_negative;

bool valid_side(int side) {
    return side == 0 || side == 1;
}

constexpr auto at = ArenaRosterExpansion::slot;

void count_down(double& value, double dt) {
    value = DuelMatch::count_down(value, dt);
}

}  // namespace

// ---------------------------------------------------------------------------
// Who it serves and the shared operations

bool ArenaRosterExpansion::supports(std::string_view id) const {
    return FighterModule::supports(id) || specialists.supports(id);
}

bool ArenaRosterExpansion::is(const DuelV2Match& match, int side, std::string_view id) {
    return valid_side(side) && same_id(match.fighter(side).definition.id, id);
}

// Both sides draw from one serial, which is raised before use, so a call for side 1 with the
// serial at 4 gives roster:1:5. find_attack relies on tokens being different.
std::string ArenaRosterExpansion::next_token(int side) {
    return "roster:" + std::to_string(side) + ":" + std::to_string(++serial);
}

void ArenaRosterExpansion::effect(DuelV2Match& match, int side, std::string_view key, Vec2 origin,
                                  Vec2 target, double radius, double life) const {
    match.fx(std::string(K::EFFECT_PREFIX) + std::string(key), origin, side, life, "", radius, target);
}

Vec2 ArenaRosterExpansion::place(DuelV2Match& match, Vec2 point, double radius) const {
    // In an arena the ruins decide where the point ends up. In another match it is just clamped
    // inside the arena's size.
    if (ArenaMatch* field = ArenaMatch::of(match)) {
        return field->constrain_to_ruins(point, non_negative(radius));
    }
    return duel_math::clamp_point(point, non_negative(radius), match.arena_size());
}

double ArenaRosterExpansion::technique_amount(const DuelV2Match& match, int side,
                                              std::string_view key) const {
    const DuelTechniqueData* technique = match.skill_data(side, key);
    // An attack of 80 with a power of 1.5 gives 120. A key without technique data gives 0 instead
    // of failing.
    return technique ? non_negative(match.fighter(side).definition.attack * technique->power) : 0.0;
}

double ArenaRosterExpansion::strike(DuelV2Match& match, int side, std::string_view key, Vec2 origin,
                                    double radius, double amount, const std::string& token) {
    // A shard pushes as its pillar's technique does.
    const DuelTechniqueData* technique = match.skill_data(side, key == K::SHARD ? K::COLLAPSE : key);
    DamageExtras extra;
    // threats offers flying shots for evasion under this same token, so the damage must carry it
    // for an evasion to be matched with its attack.
    extra.evade_id = token;
    extra.knockback_origin = origin;
    // Resonance alone changes these two flags; other keys keep the defaults of DamageExtras.
    if (key == K::RESONANCE) {
        extra.guarded = false;
        extra.ignore_defense = true;
    }
    const double dealt = match.damage(side, std::string(key), amount,
                                      technique ? non_negative(technique->knockback) : 0.0, extra);
    // The impact is drawn at the enemy, and only when the hit really took something.
    if (dealt > 0.0) {
        effect(match, side, std::string(K::IMPACT_PREFIX) + std::string(key), match.fighter(1 - side).pos,
               origin, radius);
    }
    return dealt;
}

// Attacks are looked up by token because adding to or erasing from the vector can invalidate
// iterators and references. The result is end() once the attack is gone, so callers that may come
// late must test it.
std::vector<ExpansionAttack>::iterator ArenaRosterExpansion::find_attack(const std::string& token) {
    return std::find_if(attacks.begin(), attacks.end(),
                        [&](const ExpansionAttack& a) { return a.token == token; });
}

void ArenaRosterExpansion::projectile(DuelV2Match& /*match*/, int side, std::string_view key, Vec2 origin,
                                      Vec2 direction, double reach, double speed, double radius,
                                      double amount) {
    ExpansionAttack shot;
    shot.owner = side;
    shot.key = std::string(key);
    shot.pos = origin;
    shot.origin = origin;
    // A zero direction has no unit vector, so such a shot flies to the right.
    shot.dir = direction.is_zero() ? Vec2{1.0, 0.0} : direction.normalized();
    shot.left = non_negative(reach);
    shot.speed = non_negative(speed);
    shot.radius = non_negative(radius);
    shot.amount = non_negative(amount);
    shot.token = next_token(side);
    // This may reallocate the list, so a reference to another attack must not be used after a call
    // to projectile.
    attacks.push_back(shot);
}

void ArenaRosterExpansion::hurt(DuelV2Match& match, ArenaUnit& unit, int owner, std::string_view kind,
                                double amount, double push, Vec2 origin) {
    ArenaMatch* field = ArenaMatch::of(match);
    // Units are hurt through the shadows module. Outside an arena, or without that module, the
    // call does nothing.
    if (ShikigamiModule* shadow = field ? field->shadows() : nullptr) {
        shadow->hurt_unit(match, unit, owner, kind, amount, push, origin);
    }
}

std::string ArenaRosterExpansion::fault(const DuelV2Match& match, size_t list_bound) const {
    using duel_math::finite;
    // A list exactly as long as the bound still passes. The first fault found is returned at once,
    // so later ones stay unreported until it is gone.
    if (attacks.size() > list_bound || trails.size() > list_bound) {
        return "a list of the expansion grew without bound";
    }
    for (const ExpansionAttack& a : attacks) {
        if (!finite(a.pos) || !finite(a.dir) || !finite(a.destination) || !std::isfinite(a.amount) ||
            !std::isfinite(a.left) || !std::isfinite(a.life) || !std::isfinite(a.speed)) {
            return "expansion attack " + a.key + " is not finite";
        }
    }
    for (const ExpansionTrail& trail : trails) {
        if (!finite(trail.pos) || !std::isfinite(trail.life)) {
            return "an afterimage is not finite";
        }
    }
    for (int side = 0; side < 2; ++side) {
        const size_t s = at(side);
        // Built only for a fault: the check runs every frame of a benchmark.
        const auto who = [side] { return "side " + std::to_string(side) + "'s "; };
        const auto own = std::count_if(nails.begin(), nails.end(),
                                       [&](const ExpansionNail& n) { return n.owner == side; });
        // The other side's nails pass this test unseen, so a broken nail is reported under its own
        // owner.
        const bool numbered = std::all_of(nails.begin(), nails.end(), [&](const ExpansionNail& n) {
            return n.owner != side || (finite(n.pos) && n.number >= 1 && n.number <= NailFighter::NUMBERS);
        });
        if (!numbered || own > NailFighter::NUMBERS) {
            return who() + "nails are broken or more than their numbers";
        }
        // The blood fighter's gauge runs from 0 to its top (or its start, set above the top);
        // everyone else's stays where it began.
        const double top = is(match, side, R::BRENNIK_ID) ? std::max(parameter(match, side, K::BLOOD_MAX),
                                                                     parameter(match, side, K::BLOOD_INITIAL))
                                                          : BLOOD_DEFAULT;
        // Written as a negated range so that a NaN, which fails both comparisons, is reported too.
        // The small margin forgives rounding at the top.
        if (!(blood[s] >= 0.0 && blood[s] <= top + 1e-9)) {
            return who() + "blood outside its gauge";
        }
        if (poison[s].size() > list_bound || stones[s].size() > list_bound || chain[s].size() > list_bound) {
            return who() + "poison, stones or chain grew without bound";
        }
        // These are tested for being finite and not for their sign, because a compression below
        // zero is the normal state of a side that holds no shot.
        const double clocks[] = {links[s],      weak[s],       weak_clock[s],  overtime[s],    work_time[s],
                                 trail_wait[s], combo_left[s], compression[s], shot_charge[s], flow[s],
                                 feint[s],      swap_left[s],  chain_wait[s]};
        if (!std::all_of(std::begin(clocks), std::end(clocks), [](double c) { return std::isfinite(c); }) ||
            !finite(weak_direction[s]) || !finite(compression_target[s])) {
            return who() + "expansion clock is not finite";
        }
        if (pillars[s] && (!finite(pillars[s]->pos) || !std::isfinite(pillars[s]->hp) ||
                           !std::isfinite(pillars[s]->life))) {
            return who() + "pillar is not finite";
        }
        if (lunges[s] && (!finite(lunges[s]->destination) || !std::isfinite(lunges[s]->left))) {
            return who() + "lunge is not finite";
        }
        for (const PoisonStack& stack : poison[s]) {
            if (!std::isfinite(stack.left) || !std::isfinite(stack.pulse)) {
                return who() + "poison is not finite";
            }
        }
        for (const ExpansionStone& stone : stones[s]) {
            if (!finite(stone.pos) || !std::isfinite(stone.life)) {
                return who() + "stone is not finite";
            }
        }
    }
    return specialists.fault(match, list_bound);
}

// ---------------------------------------------------------------------------
// Keys, permission, toggles and casts

std::vector<std::string> ArenaRosterExpansion::keys(const DuelV2Match& match, int side) const {
    if (_specialist(match, side)) {
        return specialists.keys(match, side);
    }
    if (!serves(match, side)) {
        return {};
    }
    const std::optional<Loadout::Keys> row = Loadout::find(K::LOADOUTS, match.fighter(side).definition.id);
    // A fighter that has no row in the loadouts gets an empty list, which makes permitted and
    // release turn its keys down.
    return row ? std::vector<std::string>(row->begin(), row->end()) : std::vector<std::string>{};
}

std::vector<std::string> ArenaRosterExpansion::button_keys(const DuelV2Match& match, int side) const {
    if (!serves(match, side)) {
        return {};
    }
    std::vector<std::string> row = keys(match, side);
    // The punch comes last and is added here rather than in keys, since release takes a key found
    // in keys for a technique of this module.
    row.emplace_back("punch");
    return row;
}

bool ArenaRosterExpansion::permitted(const DuelV2Match& match, int side, std::string_view key) const {
    if (_specialist(match, side)) {
        return specialists.permitted(match, side, key);
    }
    const std::vector<std::string> own = keys(match, side);
    const ArenaMatch* field = ArenaMatch::of(match);
    // The arena and the key's place in the fighter's own loadout are settled first, so the
    // fighters' checks below can take a valid field.
    if (field == nullptr || std::find(own.begin(), own.end(), key) == own.end()) {
        return false;
    }
    const size_t s = at(side);
    // PIERCING stays allowed during a hold, but a pending swap blocks that key as well.
    if (swap_pending[s] || (compression[s] >= 0.0 && key != K::PIERCING)) {
        return false;  // a pending swap or a hold takes the fighter's hands
    }
    // Blood equal to the cost is enough: with 20 left, a cost of 20 passes and a cost of 21 does
    // not.
    if (blood[s] < blood_cost(match, side, key)) {
        return false;
    }
    // The four classes are asked in turn whoever the fighter is, and one refusal is enough. Each
    // must therefore return true for keys that are not its own.
    return NailFighter::permitted(*this, *field, side, key) &&
           RatioFighter::permitted(*this, *field, side, key) &&
           BloodFighter::permitted(*this, *field, side, key) &&
           SwapFighter::permitted(*this, *field, side, key);
}

bool ArenaRosterExpansion::toggle_running(int side, std::string_view key) const {
    if (!valid_side(side)) {
        return false;
    }
    const size_t s = at(side);
    // Each toggle has its own sign of running: a flag for CONVERGENCE, time left for FLOW, and an
    // unanswered swap for BOOGIE.
    return (key == K::CONVERGENCE && converting[s]) || (key == K::FLOW && flow[s] > 0.0) ||
           (key == K::BOOGIE && swap_pending[s]);
}

bool ArenaRosterExpansion::stop_toggle(DuelV2Match& match, int side, std::string_view key) {
    // A toggle that is not running here may still be one of the specialists', so the question goes
    // on to them.
    if (!toggle_running(side, key)) {
        return specialists.stop_toggle(match, side, key);
    }
    // A switched-off toggle costs nothing and starts no cast.
    const size_t s = at(side);
    if (key == K::CONVERGENCE) {
        converting[s] = false;
    } else if (key == K::FLOW) {
        flow[s] = 0.0;
    } else {
        // toggle_running has already passed, so the key left for this branch is BOOGIE. The
        // waiting time goes together with the flag, as in cancel_input.
        swap_pending[s] = false;
        swap_left[s] = 0.0;
    }
    return true;
}

double ArenaRosterExpansion::blood_cost(const DuelV2Match& match, int side, std::string_view key) const {
    if (!is(match, side, R::BRENNIK_ID)) {
        return 0.0;
    }
    // The parameter's name is the key followed by the cost suffix. permitted and on_cast both read
    // the price here, so what is checked is what is paid, and a negative entry cannot add blood.
    return non_negative(parameter(match, side, std::string(key) + std::string(K::BLOOD_COST_SUFFIX)));
}

void ArenaRosterExpansion::on_cast(DuelV2Match& match, int side, std::string_view key) {
    if (!valid_side(side)) {
        return;
    }
    if (_specialist(match, side)) {
        specialists.on_cast(match, side, key);
        return;
    }
    const size_t s = at(side);
    // Fighters other than the blood fighter have a cost of 0, so their gauge stays where it began,
    // as fault expects.
    blood[s] = std::max(0.0, blood[s] - blood_cost(match, side, key));
    if (key == K::OVERTIME) {
        work_time[s] = 0.0;
    }
    // Whether a pillar stands tells the two uses of the key apart. Without one this cast is the
    // raising, so the cooldown entry is set back to zero.
    if (key == K::COLLAPSE && !pillars[s]) {
        // Raising the pillar starts no cooldown; only bursting it does.
        match.cooldowns[s][std::string(key)] = 0.0;
    }
}

void ArenaRosterExpansion::punch_started(DuelV2Match& match, int side) {
    if (!valid_side(side)) {
        return;
    }
    const size_t s = at(side);
    DuelFighter& f = match.fighter(side);
    const DuelTechniqueData* punch = match.skill_data(side, "punch");
    const double window = punch ? non_negative(punch->combo_window) : 0.0;
    if (_specialist(match, side)) {
        specialists.punch_started(match, side);
        // This fighter belongs to the specialists, yet its three-stage chain is kept here, where
        // punch_power_factor reads it.
        if (is(match, side, R::LIOREN_ID)) {
            advance_chain(combo[s], current_combo[s], combo_left[s], 3, window);
        }
        return;
    }
    if (is(match, side, R::HOLVARD_ID) && punch) {
        if (f.punch_flash) {
            // Stretches the wind-up already set by the ratio between this punch's and the standard
            // one. If the punch's is twice as long, 0.1 left becomes 0.2. cast_left must be scaled
            // first because busy is built from it.
            const double scale = non_negative(punch->windup) / DuelRules::PUNCH_WINDUP;
            f.cast_left *= scale;
            f.busy = f.cast_left + non_negative(punch->recovery);
        }
        // An empty multiplier list still counts as one stage; punch_power_factor then answers 1.0.
        const int stages = std::max(1, static_cast<int>(punch->combo_multipliers.size()));
        advance_chain(combo[s], current_combo[s], combo_left[s], stages, window);
        if (ArenaMatch* arena = ArenaMatch::of(match)) {
            arena->remove_windup_effects(side, f.cast_id);  // it shows its own swing
        }
    } else if (is(match, side, R::BRENNIK_ID) && flow[s] > 0.0) {
        const double quicker = parameter(match, side, "flow_attack_speed");
        // A speed of 1.25 turns a wind-up of 0.25 into 0.2. Zero or a negative value skips the
        // division and leaves the punch at its normal pace.
        if (quicker > 0.0) {
            f.cast_left /= quicker;
            f.busy /= quicker;
        }
    }
}

bool ArenaRosterExpansion::release(DuelV2Match& match, int side, const std::string& key) {
    if (_specialist(match, side)) {
        return specialists.release(match, side, key);
    }
    ArenaMatch* field = ArenaMatch::of(match);
    const std::vector<std::string> own = keys(match, side);
    if (field == nullptr || std::find(own.begin(), own.end(), key) == own.end()) {
        return false;  // the punch and the rest are the match's own
    }
    const DuelTechniqueData* technique = match.skill_data(side, key);
    // Returning true claims the key for this module although nothing is let go, unlike the false
    // above, which leaves it to the match.
    if (technique == nullptr) {
        return true;
    }
    const DuelFighter& f = match.fighter(side);
    const Vec2 end = f.pos + f.cast_direction * non_negative(technique->cast_range);
    // threats names an enemy's wind-up by this same cast token. Passing it on lets the nail and
    // ratio fighters' releases keep the identity under which the cast was offered for evasion.
    const std::string token = DuelEvasion::cast_token(match, side);
    // The picture takes the larger of the two radii, so a technique with a hit radius of 30 and an
    // area of 120 is drawn at 120.
    effect(match, side, key, f.pos, end,
           std::max(non_negative(technique->hit_radius), non_negative(technique->area_radius)));
    const std::string& id = f.definition.id;
    if (id == R::KESTRIN_ID) {
        NailFighter::release(*this, *field, side, key, token);
    } else if (id == R::HOLVARD_ID) {
        RatioFighter::release(*this, *field, side, key, token);
    } else if (id == R::BRENNIK_ID) {
        BloodFighter::release(*this, *field, side, key);
    } else if (id == R::GARVO_ID) {
        SwapFighter::release(*this, *field, side, key);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The fighters' operations

void ArenaRosterExpansion::show_weak(DuelV2Match& match, int side, double seconds) {
    // This and the forwards after it turn the general match into an ArenaMatch before calling a
    // fighter's static class. Without an arena the actions do nothing, the yes-or-no questions
    // answer false and the list of targets is empty.
    if (ArenaMatch* field = ArenaMatch::of(match); field && valid_side(side)) {
        RatioFighter::show_weak(*this, *field, side, seconds);
    }
}

bool ArenaRosterExpansion::hits_weak(const DuelV2Match& match, int side) const {
    const ArenaMatch* field = ArenaMatch::of(match);
    // The arena and side are tested first, so the fighter's check runs with both valid.
    // incoming_damage asks this while the hit is still being scaled.
    return field && valid_side(side) && RatioFighter::hits_weak(*this, *field, side);
}

void ArenaRosterExpansion::explode_nail(DuelV2Match& match, const ExpansionNail& nail, std::string_view key,
                                        const std::string& token) {
    if (ArenaMatch* field = ArenaMatch::of(match)) {
        NailFighter::explode(*this, *field, nail, key, token);
    }
}

void ArenaRosterExpansion::plant(DuelV2Match& match, const ExpansionAttack& shot) {
    if (ArenaMatch* field = ArenaMatch::of(match); field && valid_side(shot.owner)) {
        NailFighter::plant(*this, *field, shot);
    }
}

void ArenaRosterExpansion::explode_ball(DuelV2Match& match, const ExpansionAttack& ball) {
    if (ArenaMatch* field = ArenaMatch::of(match); field && valid_side(ball.owner)) {
        BloodFighter::explode(*this, *field, ball);
    }
}

void ArenaRosterExpansion::detonate_balls(DuelV2Match& match, int side) {
    if (ArenaMatch* field = ArenaMatch::of(match); field && valid_side(side)) {
        BloodFighter::detonate(*this, *field, side);
    }
}

bool ArenaRosterExpansion::begin_compression(DuelV2Match& match, int side, Vec2 target) {
    ArenaMatch* field = ArenaMatch::of(match);
    // False covers both a refusal by the blood fighter and a call without an arena or with a bad
    // side.
    return field && valid_side(side) && BloodFighter::begin_compression(*this, *field, side, target);
}

void ArenaRosterExpansion::release_compression(DuelV2Match& match, int side, Vec2 target) {
    if (ArenaMatch* field = ArenaMatch::of(match); field && valid_side(side)) {
        BloodFighter::release_compression(*this, *field, side, target);
    }
}

void ArenaRosterExpansion::try_fire_compression(DuelV2Match& match, int side) {
    if (ArenaMatch* field = ArenaMatch::of(match); field && valid_side(side)) {
        BloodFighter::try_fire(*this, *field, side);
    }
}

void ArenaRosterExpansion::cancel_input(int side) {
    if (!valid_side(side)) {
        return;
    }
    const size_t s = at(side);
    // Drops a held shot unfired and forgets a pending swap, with no refund of blood or cooldown
    // here. CONVERGENCE and FLOW are left running, since they end through stop_toggle or their own
    // rules.
    compression[s] = NO_COMPRESSION;
    compression_released[s] = false;
    swap_pending[s] = false;
    swap_left[s] = 0.0;
}

std::vector<SwapOption> ArenaRosterExpansion::swap_targets(const DuelV2Match& match, int side) const {
    const ArenaMatch* field = ArenaMatch::of(match);
    return field && valid_side(side) ? SwapFighter::targets(*this, *field, side) : std::vector<SwapOption>{};
}

bool ArenaRosterExpansion::choose_swap(DuelV2Match& match, int side, const SwapOption& option) {
    ArenaMatch* field = ArenaMatch::of(match);
    return field && valid_side(side) && SwapFighter::choose(*this, *field, side, option);
}

void ArenaRosterExpansion::stop_motion(DuelV2Match& match, int side) {
    if (ArenaMatch* field = ArenaMatch::of(match); field && valid_side(side)) {
        SwapFighter::stop_motion(*this, *field, side);
    }
}

// ---------------------------------------------------------------------------
// The step

void ArenaRosterExpansion::tick(DuelV2Match& match, double dt) {
    // The specialists run before the tests below, so they are stepped even outside an arena, and
    // an end of the match during their step is seen at once.
    specialists.tick(match, dt);
    ArenaMatch* field = ArenaMatch::of(match);
    if (match.ended || field == nullptr) {
        return;
    }
    // Afterimages belong to no side's loop, so they age once in a step. Inside the loop below they
    // would fade twice as fast.
    for (ExpansionTrail& trail : trails) {
        trail.life -= dt;
    }
    std::erase_if(trails, [](const ExpansionTrail& trail) { return trail.life <= 0.0; });
    // The condition is tested again for side 1, because a hit in side 0's part may have ended the
    // match.
    for (int side = 0; side < 2 && !match.ended; ++side) {
        const size_t s = at(side);
        // The lunge runs before this side's timers are lowered, so a strike made in it still meets
        // weak and overtime as the last step left them.
        RatioFighter::tick_lunge(*this, *field, side, dt);
        _count_down_side(side, dt);
        if (is(match, side, R::HOLVARD_ID)) {
            RatioFighter::tick_clocks(*this, *field, side, dt);
        }
        // These run for both sides, whoever the fighter is. The poison in a slot is the one dealt
        // by that side, so it works on the opponent.
        BloodFighter::tick(*this, *field, side, dt);
        SwapFighter::tick(*this, *field, side, dt);
        BloodFighter::tick_poison(*this, *field, side, dt);
        if (pillars[s]) {
            pillars[s]->life -= dt;
            if (pillars[s]->life <= 0.0) {
                pillars[s].reset();  // it crumbles away without a burst
            }
        }
        // The calls above can end the match, and a chain must not go on exploding nails after
        // that.
        if (!match.ended) {
            NailFighter::tick_chain(*this, *field, side, dt);
        }
    }
    // Shots move after both sides have been stepped, so clocks and pillars are up to date for both
    // when a shot lands.
    if (!match.ended) {
        _tick_attacks(match, dt);
    }
}

void ArenaRosterExpansion::_count_down_side(int side, double dt) {
    const size_t s = at(side);
    // These five clocks are lowered for either side without asking who the fighter is. The flow
    // and compression clocks are not among them.
    for (double* timer : {&links[s], &weak[s], &overtime[s], &feint[s], &combo_left[s]}) {
        count_down(*timer, dt);
    }
    // When the window between punches has closed, the next one starts the chain anew.
    // current_combo is left alone because the power and the swing's picture are still read from
    // it.
    if (combo_left[s] <= 0.0) {
        combo[s] = 0;
    }
}

void ArenaRosterExpansion::_tick_attacks(DuelV2Match& match, double dt) {
    ArenaMatch* field = ArenaMatch::of(match);
    if (field == nullptr) {
        return;
    }
    // Over a copy: an attack may burst, land or be stopped during the walk.
    std::vector<std::string> flying;
    for (const ExpansionAttack& attack : attacks) {
        flying.push_back(attack.token);
    }
    // Shots added during the walk are not on this list of tokens, so they make their first move in
    // the next step.
    for (const std::string& token : flying) {
        if (match.ended) {
            return;
        }
        auto found = find_attack(token);
        // An earlier attack in this same walk may have removed this one.
        if (found == attacks.end()) {
            continue;
        }
        const bool spent =
            found->ball() ? BloodFighter::roll(*this, *field, *found, dt) : _fly_shot(*field, *found, dt);
        if (spent) {
            // Searched for again, because the roll or flight may have changed the list and left
            // the earlier iterator invalid. The attack may also have been removed already.
            if (auto still = find_attack(token); still != attacks.end()) {
                attacks.erase(still);
            }
        }
    }
}

bool ArenaRosterExpansion::_fly_shot(ArenaMatch& match, ExpansionAttack& shot, double dt) {
    if (!valid_side(shot.owner)) {
        // A shot without a valid owner has no enemy to meet; true makes the caller erase it.
        return true;
    }
    const int owner = shot.owner;
    const DuelFighter& enemy = match.fighters[at(1 - owner)];
    const Vec2 previous = shot.pos;
    // The last move is cut to the reach that remains. At a speed of 600 and a step of 0.02 a shot
    // would move 12, but with 8 left it moves 8 and left becomes 0.
    const double travel = std::min(shot.left, shot.speed * dt);
    shot.pos = previous + shot.dir * travel;
    shot.left = std::max(0.0, shot.left - travel);
    // The contact is a share of this step's path, which is why it can be given to lerp below; a
    // miss is not finite. Testing the whole path keeps a fast shot from jumping over the fighter
    // between two steps.
    const double contact =
        DuelMatch::_segment_circle_time(previous, shot.pos, enemy.pos, shot.radius + enemy.definition.radius);
    const bool touches = std::isfinite(contact);
    // The path given to the pillar test ends at the fighter, so a pillar behind the fighter does
    // not take a shot that has already arrived.
    const Vec2 end = touches ? previous.lerp(shot.pos, contact) : shot.pos;
    if (blocks(match, owner, previous, end, shot.radius, shot.amount)) {
        return true;  // a pillar stops it; a nail stopped there plants nothing
    }
    // The unit it reaches first takes it, when it comes no later than the fighter.
    ArenaUnit* struck = nullptr;
    double struck_at = touches ? contact : std::numeric_limits<double>::infinity();
    for (ArenaUnit* unit : match.enemy_units(owner)) {
        const double t =
            DuelMatch::_segment_circle_time(previous, shot.pos, unit->pos, shot.radius + UNIT_REACH);
        // With the fighter met at 0.6, a unit at 0.4 takes the shot. A unit at exactly 0.6 also
        // goes before the fighter, but a second unit at the same moment does not replace the
        // first.
        if (std::isfinite(t) && (t < struck_at || (t <= struck_at && struck == nullptr))) {
            struck = unit;
            struck_at = t;
        }
    }
    const bool nail = shot.key == K::NAIL;
    if (struck != nullptr) {
        shot.pos = previous.lerp(shot.pos, struck_at);
        // shot refers into the attack list, which the damage that follows may change. The copy
        // keeps the values plant needs, including the place of contact set just above.
        const ExpansionAttack spent = shot;
        hurt(match, *struck, owner, spent.key, spent.amount, 0.0, previous);
        if (nail) {
            plant(match, spent);
        }
        return true;
    }
    if (touches) {
        shot.pos = end;
        const ExpansionAttack spent = shot;
        // The fighter is pushed away from where the shot was launched, while the unit above is hit
        // from the start of this step's path and gets no push.
        strike(match, owner, spent.key, spent.origin, spent.radius, spent.amount, spent.token);
        if (nail) {
            plant(match, spent);
        }
        return true;
    }
    // The margin ends a shot whose remaining reach is just rounding. A nail that met nobody is
    // still planted, at the point where its flight ran out.
    if (shot.left <= DuelV2Match::TRAVEL_LIMIT_EPSILON) {
        if (nail) {
            plant(match, shot);
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Pillars, damage and speed

void ArenaRosterExpansion::dispel(DuelV2Match& /*match*/, int owner, Vec2 origin, Vec2 end, double width) {
    // Removes the owner's attacks that the swept line touches where they are now, without a hit or
    // a burst. With a width of 40 and a shot radius of 10, a shot 50 away is still removed. A ball
    // counts with its contact radius.
    std::erase_if(attacks, [&](const ExpansionAttack& attack) {
        const double reach = attack.ball() ? attack.contact_radius : attack.radius;
        return attack.owner == owner &&
               duel_math::segment_point_distance(origin, end, attack.pos) <= width + reach;
    });
}

bool ArenaRosterExpansion::blocks(DuelV2Match& match, int owner, Vec2 origin, Vec2 end, double radius,
                                  double amount) {
    if (!valid_side(owner)) {
        return false;
    }
    const int defender = 1 - owner;
    std::optional<ExpansionPillar>& pillar = pillars[at(defender)];
    // The pillar that matters is the one raised by the side opposite the attack's owner, so a
    // fighter's own pillar does not stop its shots.
    if (!pillar || duel_math::segment_point_distance(origin, end, pillar->pos) > pillar->radius + radius) {
        return false;
    }
    pillar->hp -= non_negative(amount);
    effect(match, defender, "pillar_block", pillar->pos, origin, pillar->radius);
    // A pillar with 30 health hit for 50 breaks, yet the attack is still stopped: true is returned
    // either way and the remaining 20 go nowhere. The burst is drawn before the reset because it
    // reads the pillar's place.
    if (pillar->hp <= 0.0) {
        effect(match, defender, "collapse_burst", pillar->pos, pillar->pos,
               RatioFighter::PILLAR_BREAK_RADIUS);
        pillar.reset();
    }
    return true;
}

double ArenaRosterExpansion::incoming_damage(DuelV2Match& match, int attacker, std::string_view kind,
                                             double amount) {
    if (valid_side(attacker)) {
        const size_t s = at(attacker);
        const bool blow = kind == "body" || kind == "black_flash";
        // Cleared on each valid attacker's hit before it is judged. Otherwise a weak hit that
        // ended up dealing nothing would leave its mark, and the next hit would be rewarded for it
        // in on_damage.
        weak_hit[s] = false;
        if (overtime[s] > 0.0) {
            amount *= parameter(match, attacker, K::OVERTIME_MULTIPLIER);
        }
        if (flow[s] > 0.0 && blow) {
            amount *= parameter(match, attacker, K::FLOW_MULTIPLIER);
        }
        // The factors pile up. With overtime at 1.2, the weak point at 2 and overtime's extra at
        // 1.5, a blow of 10 becomes 12, then 24, then 36.
        if (is(match, attacker, R::HOLVARD_ID) && (blow || kind == K::PRECISION) &&
            hits_weak(match, attacker)) {
            weak_hit[s] = true;
            amount *= parameter(match, attacker, K::WEAK_MULTIPLIER);
            if (overtime[s] > 0.0) {
                amount *= parameter(match, attacker, K::OVERTIME_WEAK_MULTIPLIER);
            }
        }
        // Poison neither gains from the feint here nor uses it up in on_damage, so its pulses
        // cannot waste the bonus meant for the next real hit.
        if (feint[s] > 0.0 && kind != K::BLOOD_POISON) {
            amount *= parameter(match, attacker, K::FEINT_MULTIPLIER);
        }
    }
    // The specialists receive the amount already multiplied, and they are asked even when the
    // attacker's side is not valid.
    return specialists.incoming_damage(match, attacker, kind, amount);
}

void ArenaRosterExpansion::on_damage(DuelV2Match& match, int attacker, std::string_view kind, double dealt) {
    // The negated comparison also turns a NaN away. A hit that dealt nothing opens no link, adds
    // no poison and spends no feint.
    if (!(dealt > 0.0) || !valid_side(attacker)) {
        return;
    }
    specialists.on_damage(match, attacker, kind, dealt);
    const size_t s = at(attacker);
    if (kind == K::NAIL && is(match, attacker, R::KESTRIN_ID)) {
        // The time is set, not added, so another nail hit renews the link without stretching it
        // beyond its full length.
        links[s] = non_negative(parameter(match, attacker, K::LINK_SECONDS));
    }
    if ((kind == K::PIERCING || kind == K::SUPERNOVA) && is(match, attacker, R::BRENNIK_ID)) {
        // Each such hit adds a stack with its own clock. It is stored under the attacker, which is
        // why speed_multiplier looks up the opposite side.
        poison[s].push_back(PoisonStack{non_negative(parameter(match, attacker, K::POISON_SECONDS)),
                                        BloodFighter::POISON_PULSE_SECONDS});
    }
    // Uses up the verdict left by incoming_damage. Setting weak to zero closes the weak point, so
    // the next hit gets no bonus until one is shown again.
    if (weak_hit[s]) {
        weak_hit[s] = false;
        weak[s] = 0.0;
        if (kind == K::PRECISION) {
            // A precision hit on the weak point gives back half of its cooldown.
            const DuelTechniqueData* precision = match.skill_data(attacker, K::PRECISION);
            double& left = match.cooldowns[s][std::string(K::PRECISION)];
            // With a cooldown of 8, 7 seconds left become 3, and 3 seconds left become 0 rather
            // than a negative value.
            left = std::max(0.0, left - 0.5 * (precision ? non_negative(precision->cooldown) : 0.0));
        }
        // Taking the larger value keeps a longer stop that is already running from being cut
        // short.
        match.hitstop = std::max(match.hitstop, RatioFighter::WEAK_HIT_STOP);
        const DuelFighter& enemy = match.fighter(1 - attacker);
        match.impact_feedback("black_flash", enemy.pos, attacker);
        effect(match, attacker, "weak_slash", enemy.pos, match.fighter(attacker).pos,
               RatioFighter::WEAK_SLASH_RADIUS);
    }
    // The feint is spent by the first damaging hit of a kind other than poison, whether or not it
    // came from a punch.
    if (kind != K::BLOOD_POISON) {
        feint[s] = 0.0;
    }
}

double ArenaRosterExpansion::speed_multiplier(const DuelV2Match& match, int side) const {
    if (!valid_side(side)) {
        return 1.0;
    }
    const size_t s = at(side);
    double factor = 1.0;
    // The factors multiply: a flow speed of 1.2 with a compression factor of 0.5 leaves 0.6 of the
    // normal speed.
    if (overtime[s] > 0.0) {
        factor *= parameter(match, side, K::OVERTIME_SPEED);
    }
    if (flow[s] > 0.0) {
        factor *= parameter(match, side, K::FLOW_SPEED);
    }
    if (compression[s] >= 0.0) {
        factor *= parameter(match, side, K::COMPRESSION_MOVE);
    }
    if (const ArenaMatch* field = ArenaMatch::of(match)) {
        // The poison that slows this side is held in the slot of the enemy who dealt it.
        factor *= BloodFighter::poison_slow(*this, *field, 1 - side);
    }
    return factor * specialists.speed_multiplier(match, side);
}

std::optional<double> ArenaRosterExpansion::receive(DuelV2Match& match, int victim, double amount) {
    return specialists.receive(match, victim, amount);
}

void ArenaRosterExpansion::act_in_domain(DuelV2Match& match, int side, double active) {
    if (_specialist(match, side)) {
        specialists.act_in_domain(match, side, active);
    }
}

bool ArenaRosterExpansion::sure_hit_carries(const DuelV2Match& match, int attacker,
                                            std::string_view kind) const {
    return _specialist(match, attacker) && specialists.sure_hit_carries(match, attacker, kind);
}

// ---------------------------------------------------------------------------
// Threats

std::vector<EvasionThreat> ArenaRosterExpansion::threats(DuelV2Match& match, int side) {
    // The specialists' threats come first, and the ones found below are added to the same list,
    // even for an enemy that is not a specialist.
    std::vector<EvasionThreat> list = specialists.threats(match, side);
    if (!valid_side(side)) {
        return list;
    }
    const int enemy = 1 - side;
    const DuelFighter& self = match.fighter(side);
    const DuelFighter& foe = match.fighter(enemy);
    const double body = self.definition.radius;
    const double window = match.settings().evasion_window;
    const auto consider = [&](const std::string& id, double eta) {
        match.evasion.consider(list, id, side, eta, window);
    };
    // Radii come from the enemy's technique data, since the enemy's attacks are being judged. A
    // missing technique gives 0, which leaves just the body radius as reach.
    const auto area = [&](std::string_view key) {
        const DuelTechniqueData* technique = match.skill_data(enemy, key);
        return technique ? non_negative(technique->area_radius) : 0.0;
    };
    const auto nail_near = [&](std::string_view key) {
        return std::any_of(nails.begin(), nails.end(), [&](const ExpansionNail& n) {
            // The area is measured to the edge of the body: with a radius of 90 and a body of 20,
            // a nail 110 away still counts.
            return n.owner == enemy && n.pos.distance_to(self.pos) <= area(key) + body;
        });
    };
    // 1. A wind-up of the enemy's that would strike where the side stands.
    if (serves(match, enemy) && !_specialist(match, enemy) && foe.cast_left > 0.0) {
        const std::string& kind = foe.cast_kind;
        bool reaches = false;
        if (kind == K::RESONANCE) {
            // Resonance depends on the link opened by a nail hit, not on distance, so standing far
            // away does not remove the threat.
            reaches = links[at(enemy)] > 0.0;
        } else if (kind == K::PRECISION) {
            const DuelTechniqueData* precision = match.skill_data(enemy, K::PRECISION);
            reaches = precision && foe.pos.distance_to(self.pos) <
                                       non_negative(precision->cast_range) + RatioFighter::THREAT_REACH;
        } else if (kind == K::HAIRPIN || kind == K::HAIRPIN_CHAIN) {
            reaches = nail_near(kind);
        }
        if (reaches) {
            // The wind-up lands when it ends, so the time left of the cast is the time to impact.
            consider(DuelEvasion::cast_token(match, enemy), foe.cast_left);
        }
    }
    // 2. The enemy's chain, when its next nail lies close.
    const std::vector<ExpansionNail>& pending = chain[at(enemy)];
    // Just the front nail is judged, because chain_wait is the time until that one goes off.
    if (!pending.empty() && pending.front().pos.distance_to(self.pos) <= area(K::HAIRPIN_CHAIN) + body) {
        consider(chain_token[at(enemy)], chain_wait[at(enemy)]);
    }
    // 3. The enemy's lunge, when it ends close.
    if (const std::optional<PrecisionLunge>& lunge = lunges[at(enemy)];
        lunge && lunge->destination.distance_to(self.pos) <= RatioFighter::SLASH_FIGHTER_REACH + body) {
        consider(lunge->token, lunge->left);
    }
    // 4. Shots and blood balls of the enemy on their way.
    for (const ExpansionAttack& attack : attacks) {
        if (attack.owner == side) {
            continue;
        }
        const bool ball = attack.ball();
        // A ball that has reached its destination gets no velocity, as its direction to that point
        // would mean nothing. Moving balls steer by their destination and shots by their fixed
        // direction.
        const bool resting = ball && attack.pos == attack.destination;
        const Vec2 velocity =
            resting ? Vec2{}
                    : (ball ? attack.pos.direction_to(attack.destination) : attack.dir) * attack.speed;
        const double eta = DuelEvasion::flight_time(attack.pos, velocity, self.pos,
                                                    (ball ? attack.contact_radius : attack.radius) + body);
        // The test is negated so that a flight time that is not finite also skips the shot. With
        // 300 of reach left at a speed of 600, arrivals up to about 0.5 seconds count. Balls are
        // not held to this limit.
        if (!ball && !(eta * attack.speed <= attack.left + DuelV2Match::TRAVEL_LIMIT_EPSILON)) {
            continue;  // it runs out before it arrives
        }
        consider(attack.token, eta);
    }
    return list;
}

// ---------------------------------------------------------------------------
// The AI

bool ArenaRosterExpansion::ai(DuelV2Match& match, int side, AiCombatBrain& brain) {
    if (_specialist(match, side)) {
        return specialists.ai(match, side, brain);
    }
    ArenaMatch* field = ArenaMatch::of(match);
    if (field == nullptr || !serves(match, side)) {
        return false;
    }
    const size_t s = at(side);
    DuelFighter& f = field->fighters[s];
    const Vec2 enemy = field->fighters[at(1 - side)].pos;
    const double distance = f.pos.distance_to(enemy);
    // Movement is chosen before the early returns below, so the fighter keeps its steering up to
    // date while it holds a shot, is busy or is stunned.
    _ai_move(*field, side, brain);
    if (compression[s] >= 0.0) {
        // Holding a shot: let it go once it has charged a while, and do nothing else.
        if (compression[s] >= AI_HOLD_SECONDS - DuelMatch::SUM_TOLERANCE) {
            release_compression(match, side, enemy);
        }
        return true;
    }
    // True means the turn has been dealt with, here by deciding on nothing more than the movement.
    if (f.busy > 0.0 || f.stun > 0.0 || field->void_locked(side)) {
        return true;
    }
    // Being able to is not enough: the turn ends when the domain really opens, and otherwise the
    // choice goes on.
    if (field->can_activate_simple_domain(side) && field->activate_simple_domain(side)) {
        return true;
    }
    // A ready flash goes before techniques, so the punch is thrown without looking at the
    // distance.
    if (f.flash_ready > 0.0) {
        field->cast(side, "punch", enemy);
        return true;
    }
    // Accepting the offer does not end the turn; a technique or punch can still follow in the same
    // call.
    if (f.energy < AI_LOW_ENERGY_SHARE * f.max_energy && f.flash_offer) {
        brain.confirm_flash(*field, side);
    }
    const std::string& id = f.definition.id;
    std::vector<std::string_view> candidates;
    if (id == R::KESTRIN_ID) {
        candidates = NailFighter::ai_candidates(*this, *field, side);
    } else if (id == R::HOLVARD_ID) {
        candidates = RatioFighter::ai_candidates(*this, side);
    } else if (id == R::BRENNIK_ID) {
        // Charging is tried before the list, since a hold blocks the fighter's other keys in
        // permitted.
        if (BloodFighter::ai_charge(*this, *field, side)) {
            return true;
        }
        candidates = BloodFighter::ai_candidates(*this, *field, side);
    } else if (id == R::GARVO_ID) {
        candidates = SwapFighter::ai_candidates(*this, *field, side);
    }
    // Techniques go before the punch and the dash, which are reached when no candidate could be
    // cast.
    if (_ai_cast(*field, side, candidates)) {
        return true;
    }
    const bool ranged = id == R::KESTRIN_ID || id == R::BRENNIK_ID;
    // A swing at an enemy beyond the punch's own reach only whiffs and sends
    // the fighter backing off, so it punches within whichever is shorter.
    if (distance < std::min(AI_PUNCH_DISTANCE, field->basic_attack_range(side, f.punch_flash))) {
        field->cast(side, "punch", enemy);
    } else if (distance > (ranged ? AI_RANGED_DASH : AI_CLOSE_DASH)) {
        field->dash(side, f.pos.direction_to(enemy));
    }
    return true;
}

void ArenaRosterExpansion::_ai_move(ArenaMatch& match, int side, const AiCombatBrain& brain) {
    const size_t s = at(side);
    DuelFighter& f = match.fighters[s];
    const Vec2 enemy = match.fighters[at(1 - side)].pos;
    const double distance = f.pos.distance_to(enemy);
    const Vec2 toward = f.pos.direction_to(enemy);
    const bool ranged = is(match, side, R::KESTRIN_ID) || is(match, side, R::BRENNIK_ID);
    Vec2 move;
    // While the weak point shows, circling to it replaces the distance rules below, because
    // hits_weak decides whether the bonus is given.
    if (is(match, side, R::HOLVARD_ID) && weak[s] > 0.0) {
        // Round to the side of the enemy where its weak point lies.
        move = f.pos.direction_to(enemy + weak_direction[s] * RatioFighter::AI_WEAK_APPROACH);
    } else if (distance > (ranged ? AI_RANGED_APPROACH : AI_CLOSE_APPROACH)) {
        move = toward;
    } else if (ranged && distance < AI_RANGED_RETREAT) {
        move = -toward;
    } else {
        // A step at right angles to the enemy circles it; the brain's sign picks the direction.
        move = toward.orthogonal() * (brain.strafe_sign * AI_STRAFE);
    }
    f.move = move.limit_length(1.0);
}

bool ArenaRosterExpansion::_ai_cast(ArenaMatch& match, int side,
                                    const std::vector<std::string_view>& candidates) {
    const Vec2 self = match.fighters[at(side)].pos;
    const Vec2 enemy = match.fighters[at(1 - side)].pos;
    const double distance = self.distance_to(enemy);
    for (const std::string_view key : candidates) {
        // The distance is not looked at for these keys. The others must have the enemy within
        // their cast range plus a margin, and without technique data they are passed over.
        const bool anywhere = key == K::OVERTIME || key == K::RATIO || key == K::RESONANCE ||
                              key == K::FEINT || key == K::CONVERGENCE || key == K::FLOW ||
                              key == K::HAIRPIN || key == K::HAIRPIN_CHAIN;
        const DuelTechniqueData* technique = match.skill_data(side, key);
        const bool in_reach =
            anywhere || (technique && distance <= non_negative(technique->cast_range) + AI_REACH_MARGIN);
        // The order of the candidates is their priority. A cast the match refuses, for example
        // because permitted says no, moves on to the next key.
        if (in_reach && match.cast(side, std::string(key), enemy)) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// The arena's rules of its fighters

void ArenaRosterExpansion::on_reset(DuelV2Match& match) {
    for (int side = 0; side < 2; ++side) {
        // Another fighter's blood is not touched here, in line with fault, which holds it to the
        // default as its top.
        if (is(match, side, R::BRENNIK_ID)) {
            blood[at(side)] = parameter(match, side, K::BLOOD_INITIAL);
        }
    }
    specialists.on_reset(match);
}

std::optional<const DuelTechniqueData*> ArenaRosterExpansion::own_technique(const DuelV2Match& match,
                                                                            int side,
                                                                            std::string_view key) const {
    // An empty optional says that this module has nothing to change. The same holds for the
    // lookups that follow, up to cooldown_entry, which speak for the specialists' fighters alone.
    return _specialist(match, side) ? specialists.own_technique(match, side, key) : std::nullopt;
}

std::optional<std::string> ArenaRosterExpansion::remapped_skill(const DuelV2Match& match, int side,
                                                                std::string_view key) const {
    return _specialist(match, side) ? specialists.remapped_skill(match, side, key) : std::nullopt;
}

std::optional<std::string> ArenaRosterExpansion::recorded_release(const DuelMatch& match, int side,
                                                                  std::string_view key) const {
    return _specialist(match, side) ? specialists.recorded_release(match, side, key) : std::nullopt;
}

std::optional<std::string> ArenaRosterExpansion::adaptation_source(const DuelMatch& match, int side,
                                                                   std::string_view kind) const {
    return _specialist(match, side) ? specialists.adaptation_source(match, side, kind) : std::nullopt;
}

std::optional<std::string> ArenaRosterExpansion::cooldown_entry(const DuelV2Match& match, int side,
                                                                std::string_view key) const {
    return _specialist(match, side) ? specialists.cooldown_entry(match, side, key) : std::nullopt;
}

std::optional<double> ArenaRosterExpansion::cost_override(const DuelV2Match& match, int side,
                                                          std::string_view key) const {
    if (_specialist(match, side)) {
        // A specialist without a price of its own falls through to the rule below instead of
        // returning at once.
        if (const std::optional<double> price = specialists.cost_override(match, side, key)) {
            return price;
        }
    }
    // With the pillar already standing, the next use of the key is the burst, and it is free. The
    // 0.0 is a real price and must not be confused with the empty result, which overrides nothing.
    if (key == K::COLLAPSE && valid_side(side) && serves(match, side) && pillars[at(side)]) {
        return 0.0;
    }
    return std::nullopt;
}

bool ArenaRosterExpansion::weapon_bearer(const DuelV2Match& match, int side) const {
    // The test on the left guards the call on the right. For this module's own fighters, this
    // question and the ones after it up to meets_domains_head_on therefore answer false.
    return _specialist(match, side) && specialists.weapon_bearer(match, side);
}

bool ArenaRosterExpansion::halts_energy_regen(const DuelV2Match& match, int side) const {
    return _specialist(match, side) && specialists.halts_energy_regen(match, side);
}

bool ArenaRosterExpansion::beyond_domains(const DuelV2Match& match, int side) const {
    return _specialist(match, side) && specialists.beyond_domains(match, side);
}

bool ArenaRosterExpansion::hidden_from_curses(const DuelV2Match& match, int side) const {
    return _specialist(match, side) && specialists.hidden_from_curses(match, side);
}

bool ArenaRosterExpansion::nullifying_weapon(const DuelV2Match& match, int side) const {
    return _specialist(match, side) && specialists.nullifying_weapon(match, side);
}

bool ArenaRosterExpansion::hit_nullifies_barrier(const DuelV2Match& match, int attacker,
                                                 std::string_view kind) const {
    return _specialist(match, attacker) && specialists.hit_nullifies_barrier(match, attacker, kind);
}

bool ArenaRosterExpansion::meets_domains_head_on(const DuelV2Match& match, int side) const {
    return _specialist(match, side) && specialists.meets_domains_head_on(match, side);
}

void ArenaRosterExpansion::open_domain(DuelV2Match& match, int side) {
    if (_specialist(match, side)) {
        specialists.open_domain(match, side);
    }
}

bool ArenaRosterExpansion::armed_attack(const DuelV2Match& match, int side) const {
    return _specialist(match, side) && specialists.armed_attack(match, side);
}

std::optional<double> ArenaRosterExpansion::attack_reach(const DuelV2Match& match, int side) const {
    // The empty result leaves the reach without an override.
    return _specialist(match, side) ? specialists.attack_reach(match, side) : std::nullopt;
}

double ArenaRosterExpansion::punch_power_factor(const DuelV2Match& match, int side) const {
    if (!valid_side(side)) {
        return 1.0;
    }
    // Lioren is answered here before the specialists are asked, since its chain is advanced in
    // punch_started of this class.
    if (is(match, side, R::HOLVARD_ID) || is(match, side, R::LIOREN_ID)) {
        const DuelTechniqueData* punch = match.skill_data(side, "punch");
        if (punch == nullptr || punch->combo_multipliers.empty()) {
            return 1.0;
        }
        const std::vector<double>& stages = punch->combo_multipliers;
        // The remainder keeps the index inside the list: with stages 1.0, 1.2 and 1.5, a combo of
        // 4 reads 1.2. A negative combo is raised to 0 first, as it would turn into a huge
        // unsigned index.
        return stages[static_cast<size_t>(std::max(0, current_combo[at(side)])) % stages.size()];
    }
    return _specialist(match, side) ? specialists.punch_power_factor(match, side) : 1.0;
}

double ArenaRosterExpansion::push(const DuelV2Match& match, int attacker, std::string_view kind,
                                  double knockback) const {
    // Other fighters' knockback passes through unchanged.
    return _specialist(match, attacker) ? specialists.push(match, attacker, kind, knockback) : knockback;
}

bool ArenaRosterExpansion::swing_punch(DuelV2Match& match, int side) {
    if (_specialist(match, side)) {
        return specialists.swing_punch(match, side);
    }
    if (!is(match, side, R::HOLVARD_ID)) {
        return false;
    }
    const Vec2 from = match.fighter(side).pos;
    const Vec2 enemy = match.fighter(1 - side).pos;
    // fx may return no effect, in which case there is no stage to set. The result is true all the
    // same, so the swing counts as shown. The stage is the one chosen when the punch started.
    if (DuelEffect* swing = match.fx("holvard_swing", from, side, ArenaMatch::SWING_LIFE, "",
                                     ArenaMatch::HOLVARD_SWING_RADIUS, enemy)) {
        swing->stage = current_combo[at(side)];
    }
    return true;
}

void ArenaRosterExpansion::follow_up(DuelV2Match& match, int attacker, const std::string& kind, double amount,
                                     const DamageExtras& hit) {
    if (_specialist(match, attacker)) {
        specialists.follow_up(match, attacker, kind, amount, hit);
        return;
    }
    // Other kinds of damage, such as a precision hit, add no fist effect here.
    const bool fist = kind == DamageKind::BODY || kind == DamageKind::BLACK_FLASH;
    if (ArenaMatch* arena = ArenaMatch::of(match); arena && fist && is(match, attacker, R::HOLVARD_ID)) {
        arena->holvard_hit_effect(attacker, match.fighter(1 - attacker).pos);
    }
}

double ArenaRosterExpansion::evasion_lock_factor(const DuelV2Match& match, int side) const {
    // is also tests the side, so flow is not indexed with an invalid one. The multiplier applies
    // while the flow runs; a fighter without that passive gets 1.0, and a negative value becomes
    // 0.
    if (!is(match, side, R::BRENNIK_ID) || !(flow[at(side)] > 0.0)) {
        return 1.0;
    }
    return non_negative(passive_or(match, side, "flow_evasion_multiplier", 1.0));
}

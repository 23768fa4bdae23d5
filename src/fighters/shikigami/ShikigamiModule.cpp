/*
 * Runs the shikigami summoner: a release turns a cast into entries in the attacks, dogs or rituals
 * lists, and tick moves timers, pulls, strikes and dogs on. Strikes on a fighter go through
 * match.damage and those on units through hurt_unit, which cast_hits_units and projectile_hit also
 * use for other skills and shots. The lists are vectors that hits and releases may change, so a
 * pointer or reference into them holds just until the next change. Ritual units are created here
 * and offered as targets, but tick does not move them.
 */
#include "fighters/shikigami/ShikigamiModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arena/ArenaAiGeometry.h"
#include "arena/ArenaMatch.h"
#include "duel/DamageExtras.h"
#include "duel/DuelMath.h"
#include "duel/DuelRules.h"
#include "fighters/FighterRoster.h"
#include "fighters/quorvath/QuorvathAdaptation.h"
#include "results/BattleRecord.h"

namespace {

using duel_math::clamp_point;
using duel_math::contains;
using duel_math::direction_or;
using duel_math::non_negative;
using duel_math::segment_point_distance;
using duel_math::usable_scale;
using duel_math::whole_number_text;
using Keys = ShikigamiKeys;

bool valid_side(int side) {
    return side == 0 || side == 1;
}

// Whatever is not 1 maps to slot 0, so -1 would reach the first fighter. That is why release and
// launch check valid_side before they index with it.
size_t at(int side) {
    return static_cast<size_t>(side == 1 ? 1 : 0);
}

// A velocity slowed by `amount`, never past standing still.
Vec2 slowed(Vec2 velocity, double amount) {
    // A speed of 100 slowed by 30 keeps 0.7 of the velocity; slowed by 120 it stops. A standing
    // body fails the comparison too, so nothing is divided by zero.
    const double speed = velocity.length();
    return speed > amount ? velocity * ((speed - amount) / speed) : Vec2{};
}

// The point kept inside the arena by the body's radius.
Vec2 inside(const DuelV2Match& match, Vec2 point, double radius) {
    return clamp_point(point, radius, match.arena_size());
}

DamageExtras strike_extras(const std::optional<std::string>& evade_id, Vec2 origin) {
    DamageExtras extra;
    extra.pre_scaled = true;
    extra.evade_id = evade_id;
    extra.knockback_origin = origin;
    return extra;
}

}  // namespace

// Both sides start with the first choice of each pair: dog, toad, rabbits and domain.
ShikigamiModule::ShikigamiModule() {
    for (Selection& choice : selected) {
        for (int slot = 0; slot < Keys::SLOTS; ++slot) {
            choice[static_cast<size_t>(slot)] = std::string(Keys::PAIRS[static_cast<size_t>(slot)][0]);
        }
    }
}

bool ShikigamiModule::is_key(std::string_view key) {
    return contains(KEYS, key);
}

// One counter serves strikes, dogs and both sides, so ids stay distinct; _advance_attack relies on
// that when it removes a strike by its id.
std::string ShikigamiModule::_next_id(std::string_view prefix) {
    ++serial;
    return std::string(prefix) + std::to_string(serial);
}

// ---------------------------------------------------------------------------
// The summoner's numbers

double ShikigamiModule::snapshot(const DuelV2Match& match, int side, double power) const {
    if (!valid_side(side)) {
        return 0.0;
    }
    // Multiplies base attack by the fighter's current boosts, so the result holds the state at the
    // moment of the call: a base of 100, a power of 1.5 and a flash_boost of 1.2 give 180 when the
    // other scales are 1.
    const DuelFighter& f = match.fighters[at(side)];
    return f.definition.base_attack() * power * f.flash_boost * f.healing_damage_scale() *
           usable_scale(match.side_scales[at(side)].damage, 0.0);
}

bool ShikigamiModule::boosted(const DuelV2Match& match, int side) const {
    return valid_side(side) && serves(match, side) && match.fighters[at(side)].domain > 0.0;
}

// The pointer leads into the dogs vector and is void after the next insertion or removal. A fallen
// dog not yet swept up is passed over.
const ShikigamiDog* ShikigamiModule::dog_of(int side) const {
    for (const ShikigamiDog& dog : dogs) {
        if (dog.owner == side && dog.alive()) {
            return &dog;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Releases

void ShikigamiModule::launch(DuelV2Match& match, int side, std::string_view key, Vec2 origin, Vec2 direction,
                             double power, double delay) {
    const DuelTechniqueData* data = match.skill_data(side, key);
    if (data == nullptr || !valid_side(side)) {
        return;
    }
    ShikigamiAttack attack;
    attack.key = std::string(key);
    attack.owner = side;
    attack.evade_id = _next_id("shadow:");
    double reach = non_negative(data->cast_range);
    double width = non_negative(data->hit_radius);
    const bool boost = boosted(match, side);
    if (key == Keys::TOAD && boost) {
        reach += parameter(match, side, "domain_toad_range_bonus");
        width *= parameter(match, side, "domain_toad_width");
    }
    // A negative power asks for the skill's own; zero or more replaces it and also marks the
    // strike as an echo further down.
    double strength = power >= 0.0 ? power : data->power;
    if ((key == Keys::SERPENT || key == Keys::ELEPHANT) && boost) {
        strength *= parameter(match, side, "domain_" + std::string(key) + "_scale");
    }
    attack.pos = origin;
    attack.origin = origin;
    // Travel is later measured as dir times a distance, so dir must have length 1; a zero
    // direction falls back to +x.
    attack.dir = direction.is_zero() ? Vec2{1.0, 0.0} : direction.normalized();
    attack.left = std::max(0.0, reach);
    attack.speed = non_negative(data->projectile_speed);
    attack.radius = std::max(0.0, width);
    attack.amount = snapshot(match, side, strength);
    attack.delay = non_negative(delay);
    attack.echo = power >= 0.0;
    attacks.push_back(std::move(attack));
}

// False means the key or the fighter is not this module's concern; true means it was handled, even
// when there is no skill data and nothing appears.
bool ShikigamiModule::release(DuelV2Match& match, int side, const std::string& key) {
    if (!is_key(key) || !valid_side(side) || !serves(match, side)) {
        return false;
    }
    const DuelTechniqueData* data = match.skill_data(side, key);
    if (data == nullptr) {
        return true;  // nothing to call up, but the key was this module's
    }
    const DuelFighter& f = match.fighters[at(side)];
    const Vec2 from = f.pos;
    const Vec2 direction = f.cast_direction;
    if (key == Keys::RITUAL) {
        _release_ritual(match, side, *data);
    } else if (key == Keys::RABBITS) {
        _release_rabbits(match, side, *data);
    } else if (key == Keys::DOG) {
        _release_dog(match, side, *data);
    } else {
        launch(match, side, key, from, direction);
    }
    const double reach = non_negative(data->cast_range);
    match.fx("shadow_" + key, from, side, std::max(RELEASE_LIFE_MIN, non_negative(data->windup)), "",
             non_negative(data->hit_radius), from + direction * reach);
    return true;
}

void ShikigamiModule::_release_ritual(DuelV2Match& match, int side, const DuelTechniqueData& /*data*/) {
    const DuelFighter& f = match.fighters[at(side)];
    RitualUnit unit;
    unit.owner = side;
    unit.pos = clamp_point(f.pos + f.cast_direction * RITUAL_OFFSET, RITUAL_MARGIN, match.arena_size());
    unit.hp = parameter(match, side, "ritual_health");
    unit.max_hp = unit.hp;
    unit.damage = parameter(match, side, "ritual_damage");
    // Set to fighter 0 whichever side called, so a unit called by side 0 starts out after its own
    // summoner.
    unit.target_side = 0;
    SummonRecord& summon = unit.summon;
    // The embedded summon record gets the same position and health as the unit, because the attack
    // cycle runs on that record.
    summon.pos = unit.pos;
    summon.hp = unit.hp;
    summon.cooldown = match.settings().quorvath_initial_delay;
    summon.windup = 0.0;
    summon.kind = SummonRecord::SWEEP;
    summon.target = f.pos;
    summon.direction = Vec2{-1.0, 0.0};
    summon.model_direction = Vec2{1.0, 0.0};
    const PassiveParameters& learning = DuelV2Match::quorvath_definition().passive_parameters;
    // Both counters are made at once, so hurt_unit finds adaptation_state from the first hit on.
    summon.adaptation_state.emplace(learning);
    summon.control_adaptation.emplace(learning);
    rituals.push_back(std::move(unit));
    match.fx("summon", f.pos, side, SUMMON_LIFE, "", SUMMON_RADIUS);
}

void ShikigamiModule::_release_rabbits(DuelV2Match& match, int side, const DuelTechniqueData& data) {
    const DuelFighter& f = match.fighters[at(side)];
    const double duration = non_negative(data.duration);
    // The new span replaces what was left of an old one; in the domain a separate parameter takes
    // the place of the skill's duration.
    invulnerable[at(side)] =
        boosted(match, side) ? parameter(match, side, "domain_rabbit_invulnerability") : duration;
    const double reach = non_negative(data.cast_range);
    match.fx(std::string("shadow_") + std::string(Keys::RABBITS), f.pos, side, duration, "", RABBITS_RADIUS,
             f.pos + f.cast_direction * reach);
    // The summoner slides away under the rabbits' cover; no dash cooldown starts.
    const double speed = non_negative(data.projectile_speed);
    DashState& dash = match.dashes[at(side)];
    // The slide covers the cast range at projectile speed: 300 units at 1500 per second last 0.2
    // s. Zero speed gives no slide and avoids the division.
    dash.remaining = speed > 0.0 ? reach / speed : 0.0;
    dash.speed = speed;
    dash.direction = f.cast_direction;
}

void ShikigamiModule::_release_dog(DuelV2Match& match, int side, const DuelTechniqueData& data) {
    // One dog per summoner: the old one goes without a sink.
    std::erase_if(dogs, [side](const ShikigamiDog& dog) { return dog.owner == side; });
    const DuelFighter& f = match.fighters[at(side)];
    ShikigamiDog dog;
    dog.owner = side;
    dog.pos = f.pos;
    dog.hp = parameter(match, side, "dog_health");
    dog.max_hp = dog.hp;
    dog.life = non_negative(data.duration);
    dog.dir = f.cast_direction;
    dog.pounce = non_negative(data.cast_range);
    dog.amount = snapshot(match, side, data.power);
    dog.bite = snapshot(match, side, parameter(match, side, "dog_bite_power"));
    dog.evade_id = _next_id("dog:");
    dogs.push_back(std::move(dog));
}

// ---------------------------------------------------------------------------
// Strikes on fighters

bool ShikigamiModule::hit(DuelV2Match& match, const ShikigamiAttack& attack, int target) {
    if (!valid_side(target)) {
        return false;
    }
    DuelFighter& victim = match.fighters[at(target)];
    // Guard and position are read before match.damage, which may change them; the pull needs the
    // guard as it was, and the effects belong where the victim was struck.
    const bool guarded = victim.guard;
    const Vec2 struck = victim.pos;
    const double dealt = match.damage(attack.owner, attack.key, attack.amount, 0.0,
                                      strike_extras(attack.evade_id, attack.origin));
    if (!(dealt > 0.0)) {
        return false;  // blocked, evaded or untouchable: no control either
    }
    const int owner = attack.owner;
    if (attack.key == Keys::TOAD) {
        _pull(match, target, owner, guarded);
        vulnerable[at(target)] = parameter(match, owner, "toad_vulnerability_seconds");
        vulnerability[at(target)] = parameter(match, owner, "toad_vulnerability");
    } else if (attack.key == Keys::SERPENT || attack.key == Keys::NUE) {
        const bool serpent = attack.key == Keys::SERPENT;
        const double hold = parameter(match, owner, serpent ? "serpent_bind" : "nue_stun");
        // max keeps a longer stun that is already running. The serpent also notes its hold in
        // bindings, which _tick_timers caps by the stun. Clearing the cast and the dash breaks off
        // what the victim was doing.
        victim.stun = std::max(victim.stun, hold);
        if (serpent) {
            bindings[at(target)] = hold;
        }
        victim.cast_kind.clear();
        victim.cast_left = 0.0;
        match.cancel_dash(target);
    } else if (attack.key == Keys::ELEPHANT) {
        victim.pos = inside(match, victim.pos + attack.dir * parameter(match, owner, "elephant_push"),
                            victim.definition.radius);
    }
    match.fx("shadow_hit", struck, owner, HIT_LIFE, "", HIT_RADIUS);
    match.fx("shadow_impact_" + attack.key, struck, owner, IMPACT_LIFE, "", attack.radius,
             struck + attack.dir * IMPACT_REACH);
    return true;
}

void ShikigamiModule::_pull(DuelV2Match& match, int target, int owner, bool guarded) {
    const Vec2 from = match.fighters[at(target)].pos;
    const Vec2 to = match.fighters[at(owner)].pos;
    // The pull stops PULL_KEEP short of the owner. Were toad_pull 200 and PULL_KEEP 80, a victim
    // 230 away would be drawn 150, or 75 under guard; one closer than PULL_KEEP is not moved.
    double length =
        std::min(parameter(match, owner, "toad_pull"), std::max(0.0, from.distance_to(to) - PULL_KEEP));
    if (guarded) {
        length *= 0.5;
    }
    // A new pull replaces the one already on this target, so two do not add up.
    std::erase_if(pulls, [target](const ShikigamiPull& pull) { return pull.target == target; });
    pulls.push_back(ShikigamiPull{target, from.direction_to(to) * length, PULL_SECONDS});
}

void ShikigamiModule::finish_attack(DuelV2Match& match, const ShikigamiAttack& attack) {
    match.fx("shadow_end_" + attack.key, attack.pos, attack.owner, END_LIFE, "", attack.radius,
             attack.origin);
}

// ---------------------------------------------------------------------------
// The step

void ShikigamiModule::tick(DuelV2Match& match, double dt) {
    ArenaMatch* arena = ArenaMatch::of(match);
    if (match.ended || arena == nullptr) {
        return;
    }
    // The order matters: timers and pulls run before the strikes, so a vulnerability or a pull
    // caused by a hit in this step keeps its full time and starts to count in the next.
    _tick_timers(match, dt);
    _tick_pulls(match, dt);
    _tick_attacks(match, *arena, dt);
    _tick_dogs(match, dt);
}

void ShikigamiModule::_tick_timers(DuelV2Match& match, double dt) {
    for (int side = 0; side < 2; ++side) {
        const size_t s = at(side);
        invulnerable[s] = DuelMatch::count_down(invulnerable[s], dt);
        vulnerable[s] = DuelMatch::count_down(vulnerable[s], dt);
        // A binding cannot outlast the stun it belongs to: with 0.8 left, a step of 0.1 and a stun
        // cut to 0.3, it becomes 0.3.
        bindings[s] = std::min(std::max(0.0, bindings[s] - dt), std::max(0.0, match.fighters[s].stun));
    }
}

void ShikigamiModule::_tick_pulls(DuelV2Match& match, double dt) {
    for (ShikigamiPull& pull : pulls) {
        DuelFighter& f = match.fighters[at(pull.target)];
        if (!f.alive()) {
            pull.left = 0.0;
            continue;
        }
        // Moves the share dt / left of what remains, which gives an even pace: 90 units with 0.3 s
        // left and steps of 0.1 move 30, 30 and 30. The cap of 1 stops an overshoot on the last
        // step, and 0.001 keeps the divisor above zero.
        const double step = std::min(1.0, dt / std::max(0.001, pull.left));
        f.pos = inside(match, f.pos + pull.remaining * step, f.definition.radius);
        pull.remaining = pull.remaining * (1.0 - step);
        pull.left -= dt;
    }
    std::erase_if(pulls, [](const ShikigamiPull& pull) { return pull.left <= 0.0; });
}

void ShikigamiModule::_tick_attacks(DuelV2Match& match, ArenaMatch& arena, double dt) {
    // Only the strikes already flying move this step; an echo launched now waits for the next.
    const size_t flying = attacks.size();
    // i moves on just when a strike stays, since a removal shifts the next one into its place.
    // With strikes A, B and C and A hitting, the list becomes B, C and perhaps an echo; the
    // remaining two rounds handle B and C and leave the echo.
    size_t i = 0;
    for (size_t seen = 0; seen < flying && i < attacks.size() && !match.ended; ++seen) {
        if (!_advance_attack(match, arena, attacks[i], dt)) {
            ++i;
        }
    }
}

// Looks for an enemy unit that the moving circle meets no later than the enemy fighter. On a tie
// the unit takes the hit, and null leaves the fighter to the caller.
ArenaUnit* ShikigamiModule::_first_unit(DuelV2Match& match, ArenaMatch& arena, int owner, Vec2 from, Vec2 to,
                                        double radius) {
    const DuelFighter& enemy = match.fighters[at(1 - owner)];
    const double fighter =
        DuelMatch::_segment_circle_time(from, to, enemy.pos, radius + enemy.definition.radius);
    for (ArenaUnit* unit : arena.enemy_units(owner)) {
        const double meets = DuelMatch::_segment_circle_time(from, to, unit->pos, radius + UNIT_REACH);
        if (std::isfinite(meets) && meets <= fighter) {
            return unit;
        }
    }
    return nullptr;
}

// Returns true when the strike has left the list, in which case attack no longer refers to it;
// from the first removal on, the code works with the copy done.
bool ShikigamiModule::_advance_attack(DuelV2Match& match, ArenaMatch& arena, ShikigamiAttack& attack,
                                      double dt) {
    if (attack.delay > 0.0) {
        attack.delay = DuelMatch::count_down(attack.delay, dt);
        return false;
    }
    const Vec2 start = attack.pos;
    // The last step is cut to the reach left: 20 left at 900 per second and 0.05 s gives 20, not
    // 45.
    const double travel = std::min(attack.left, attack.speed * dt);
    attack.pos = start + attack.dir * travel;
    attack.left = std::max(0.0, attack.left - travel);
    const ShikigamiAttack done = attack;  // the list may change under the hits below
    const auto remove = [&] {
        std::erase_if(attacks, [&](const ShikigamiAttack& a) { return a.evade_id == done.evade_id; });
    };
    if (ArenaUnit* unit = _first_unit(match, arena, done.owner, start, done.pos, done.radius)) {
        remove();
        hurt_unit(match, *unit, done.owner, done.key, done.amount, ATTACK_PUSH, start, true);
        finish_attack(match, done);
        return true;
    }
    const int target = 1 - done.owner;
    const DuelFighter& enemy = match.fighters[at(target)];
    // Measures from the whole stretch covered in this step, so a fast strike cannot jump over the
    // fighter between two positions.
    if (segment_point_distance(start, done.pos, enemy.pos) <= done.radius + enemy.definition.radius) {
        remove();
        hit(match, done, target);
        finish_attack(match, done);
        // The echo also follows a strike that was blocked, since the result of hit is not asked.
        // An echo starts none itself, and it leaves from the first launch point in the same
        // direction.
        if (done.key == Keys::NUE && !done.echo && boosted(match, done.owner) && !match.ended) {
            launch(match, done.owner, Keys::NUE, done.origin, done.dir,
                   parameter(match, done.owner, "nue_domain_echo"), ECHO_DELAY);
        }
        return true;
    }
    if (done.left <= 0.0) {
        remove();
        finish_attack(match, done);
        return true;
    }
    return false;
}

void ShikigamiModule::_tick_dogs(DuelV2Match& match, double dt) {
    for (size_t i = 0; i < dogs.size() && !match.ended;) {
        ShikigamiDog& dog = dogs[i];
        dog.life -= dt;
        dog.pose_left = DuelMatch::count_down(dog.pose_left, dt);
        // A dog sinks when it falls, its time runs out or its owner is down. After the erase i
        // already names the next dog, so it is not raised.
        if (!dog.alive() || dog.life <= 0.0 || !match.fighters[at(dog.owner)].alive()) {
            match.fx("shadow_dog_sink", dog.pos, dog.owner, SINK_LIFE, "", SINK_RADIUS);
            dogs.erase(dogs.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        _run_dog(match, i, dt);
        ++i;
    }
}

bool ShikigamiModule::_dog_strike(DuelV2Match& match, ShikigamiDog dog, double amount, double knockback,
                                  Vec2 origin) {
    const int owner = dog.owner;
    const double dealt =
        match.damage(owner, std::string(Keys::DOG), amount, knockback, strike_extras(dog.evade_id, origin));
    if (!(dealt > 0.0)) {
        return false;
    }
    const Vec2 enemy = match.fighters[at(1 - owner)].pos;
    match.fx("shadow_claws", enemy, owner, CLAWS_LIFE, "", CLAWS_RADIUS, enemy + dog.dir * CLAWS_REACH);
    return true;
}

// Runs one of three states: the opening pounce, a bite winding up, or the chase that waits for the
// next bite. Drift from being hit comes on top in all three.
void ShikigamiModule::_run_dog(DuelV2Match& match, size_t index, double dt) {
    ShikigamiDog& dog = dogs[index];
    dog.pos += dog.velocity * dt;
    dog.velocity = slowed(dog.velocity, UNIT_FRICTION * dt);
    const int owner = dog.owner;
    const DuelFighter& enemy = match.fighters[at(1 - owner)];
    const double body = enemy.definition.radius;
    const double distance = dog.pos.distance_to(enemy.pos);
    const double interval = parameter(match, owner, "dog_bite_interval");
    if (dog.pounce > 0.0) {
        const DuelTechniqueData* data = match.skill_data(owner, Keys::DOG);
        const double speed = data ? non_negative(data->projectile_speed) : 0.0;
        const Vec2 start = dog.pos;
        const double travel = std::min(dog.pounce, speed * dt);
        dog.pos = start + dog.dir * travel;
        dog.pounce = std::max(0.0, dog.pounce - travel);
        if (dog.pounce <= 0.0) {
            dog.pose_left = DOG_POSE;
        }
        // Contact is tested over the whole stretch and ends the pounce early; the first bite then
        // waits a full interval. A pounce that reaches nothing leaves wait as it was.
        if (segment_point_distance(start, dog.pos, enemy.pos) < body + UNIT_REACH) {
            dog.pounce = 0.0;
            dog.pose_left = DOG_POSE;
            dog.wait = interval;
            _dog_strike(match, dog, dog.amount, POUNCE_KNOCKBACK, start);
        }
    } else if (dog.windup > 0.0) {
        dog.windup = DuelMatch::count_down(dog.windup, dt);
        if (dog.windup <= 0.0) {
            // The wait restarts whether or not the bite lands. The bite needs the fighter within
            // BITE_REACH at this moment, so one who has moved out during the wind-up escapes it.
            dog.wait = interval;
            const double scale = boosted(match, owner) ? parameter(match, owner, "domain_dog_scale") : 1.0;
            if (distance < body + BITE_REACH &&
                _dog_strike(match, dog, dog.bite * scale, BITE_KNOCKBACK, dog.pos) && index < dogs.size()) {
                dogs[index].pose_left = DOG_POSE;
            }
        }
    } else {
        dog.wait = DuelMatch::count_down(dog.wait, dt);
        if (distance < parameter(match, owner, "dog_detect_range")) {
            dog.dir = direction_or(dog.pos, enemy.pos, dog.dir);
            if (distance > body + STOP_DISTANCE) {
                dog.pos += dog.dir * (parameter(match, owner, "dog_speed") * dt);
            } else if (dog.wait <= 0.0) {
                dog.evade_id = _next_id("dog:");
                dog.windup = BITE_WINDUP;
            }
        }
    }
    // A hit may have changed the list (it never does today); look the dog up again.
    if (index < dogs.size()) {
        dogs[index].pos = inside(match, dogs[index].pos, DOG_MARGIN);
    }
}

// ---------------------------------------------------------------------------
// Threats

std::vector<EvasionThreat> ShikigamiModule::threats(DuelV2Match& match, int side) {
    std::vector<EvasionThreat> list;
    if (!valid_side(side)) {
        return list;
    }
    const DuelFighter& f = match.fighters[at(side)];
    const double body = f.definition.radius;
    const double window = match.settings().evasion_window;
    for (ShikigamiAttack& attack : attacks) {
        if (attack.owner == side || !attack.evade_id) {
            continue;
        }
        const double eta =
            DuelEvasion::flight_time(attack.pos, attack.dir * attack.speed, f.pos, attack.radius + body);
        // Reports a strike just when its reach lasts until contact: 0.5 s at 800 per second needs
        // 400 units left. A delayed strike arrives that much later, so its delay is added.
        if (std::isfinite(eta) && eta * attack.speed <= attack.left) {
            match.evasion.consider(list, *attack.evade_id, side, eta + std::max(0.0, attack.delay), window);
        }
    }
    for (ShikigamiDog& dog : dogs) {
        if (dog.owner == side || !dog.alive() || !dog.evade_id) {
            continue;
        }
        // A bite lands when its wind-up ends, so the time left is the wind-up itself; a pounce is
        // judged like a flying strike. A dog that merely chases is not reported.
        if (dog.windup > 0.0) {
            if (dog.pos.distance_to(f.pos) < body + BITE_REACH) {
                match.evasion.consider(list, *dog.evade_id, side, dog.windup, window);
            }
        } else if (dog.pounce > 0.0) {
            const DuelTechniqueData* data = match.skill_data(dog.owner, Keys::DOG);
            const double speed = data ? non_negative(data->projectile_speed) : 0.0;
            const double eta = DuelEvasion::flight_time(dog.pos, dog.dir * speed, f.pos, UNIT_REACH + body);
            if (std::isfinite(eta) && eta * speed <= dog.pounce) {
                match.evasion.consider(list, *dog.evade_id, side, eta, window);
            }
        }
    }
    return list;
}

// ---------------------------------------------------------------------------
// Units on the field

std::vector<ArenaUnit*> ShikigamiModule::targets(DuelV2Match& /*match*/, int side) {
    std::vector<ArenaUnit*> units;
    // Ritual units are offered to both sides, their caller included, while a dog is a target just
    // for its owner's enemy. The pointers lead into the lists and must not be kept past a change
    // to them.
    for (RitualUnit& unit : rituals) {
        if (unit.alive()) {
            units.push_back(&unit);
        }
    }
    for (ShikigamiDog& dog : dogs) {
        if (dog.owner != side && dog.alive()) {
            units.push_back(&dog);
        }
    }
    return units;
}

RitualUnit* ShikigamiModule::_ritual_at(const ArenaUnit& unit) {
    for (RitualUnit& ritual : rituals) {
        if (&ritual == &unit) {
            return &ritual;
        }
    }
    return nullptr;
}

void ShikigamiModule::hurt_unit(DuelV2Match& match, ArenaUnit& unit, int side, std::string_view kind,
                                double amount, double push, Vec2 origin, bool pre_scaled) {
    if (!valid_side(side)) {
        return;
    }
    const DuelFighter& attacker = match.fighters[at(side)];
    // Unscaled amounts already contain the base attack, and so does snapshot, so one is divided
    // out: a base of 100, an amount of 150 and a boost of 1.2 give 120 * 150 / 100 = 180.
    double actual =
        pre_scaled ? amount
                   : snapshot(match, side, 1.0) * amount / std::max(0.001, attacker.definition.base_attack());
    if (!std::isfinite(actual)) {
        return;
    }
    actual = std::max(0.0, actual);
    if (RitualUnit* ritual = _ritual_at(unit); ritual && ritual->summon.adaptation_state) {
        const FighterModule* module = match.module_for(side);
        const std::string key = FighterModule::adaptation_key(match, side, kind);
        const bool bypass = (module && module->bypasses_adaptation(match, side)) ||
                            QuorvathAdaptation::bypasses(attacker.definition, key);
        if (!bypass) {
            QuorvathAdaptation& learned = *ritual->summon.adaptation_state;
            const std::string category = QuorvathAdaptation::category_for(attacker.definition, key);
            // The reduction learned so far is applied before this hit is observed, so a hit that
            // earns a layer is not weakened by it. At a reduction of 0.2, 50 becomes 40, and
            // observe is given the 40.
            actual *= 1.0 - learned.reduction(category);
            if (learned.observe(category, match.elapsed, actual)) {
                // Whoever called it up, the unit's wheel shows on the summon's side.
                match.fx("adaptation_turn", unit.pos, QuorvathSummon::SUMMONER_SIDE, ADAPTATION_TURN_LIFE,
                         learned.summary(BattleRecord::kind_name(attacker.definition, key)),
                         ADAPTATION_TURN_RADIUS);
            }
        }
    }
    unit.hp = std::max(0.0, unit.hp - actual);
    unit.velocity += origin.direction_to(unit.pos) * push;
    match.fx("damage", unit.pos, side, UNIT_DAMAGE_LIFE, whole_number_text("%lld", std::min(actual, 1e15)),
             0.0);
}

// Returns true just for a punch that landed. Other skills hurt the units they reach and still
// return false, so false does not mean that nothing was hit.
bool ShikigamiModule::cast_hits_units(DuelV2Match& match, int side, std::string_view key) {
    ArenaMatch* arena = ArenaMatch::of(match);
    if (arena == nullptr || !valid_side(side) || !contains(UNIT_STRIKES, key)) {
        return false;
    }
    std::vector<ArenaUnit*> units = arena->enemy_units(side);
    if (units.empty()) {
        return false;
    }
    DuelFighter& f = match.fighters[at(side)];
    const bool punch = key == "punch";
    const DuelTechniqueData* data = match.skill_data(side, key);
    if (!punch && data == nullptr) {
        return false;
    }
    const Vec2 from = f.pos;
    std::stable_sort(units.begin(), units.end(), [&](const ArenaUnit* a, const ArenaUnit* b) {
        return from.distance_squared_to(a->pos) < from.distance_squared_to(b->pos);
    });
    const double enemy = from.distance_to(match.fighters[at(1 - side)].pos);
    const double reach =
        punch ? match.basic_attack_range(side, f.punch_flash) : non_negative(data->cast_range);
    // Three shapes: world and model strike along a line, stomp in a full circle, and the rest
    // within a cone in front, where a unit whose direction has a dot product of CONE_DOT or less
    // is passed over.
    const bool line = key == "world" || key == "model";
    const bool cone = !line && key != "stomp";
    const double power =
        punch ? match.basic_attack_power(side) * (f.punch_flash ? FLASH_FACTOR : 1.0) : data->power;
    const Vec2 end = from + f.cast_direction * reach;
    for (ArenaUnit* unit : units) {
        const double distance = from.distance_to(unit->pos);
        // Units farther off than the enemy fighter are left out, so they cannot draw the punch
        // away from it.
        if (punch && distance > enemy) {
            continue;
        }
        const bool reached =
            line ? segment_point_distance(from, end, unit->pos) < non_negative(data->hit_radius) + UNIT_REACH
                 : distance < reach + UNIT_REACH;
        if (!reached || (cone && f.cast_direction.dot(from.direction_to(unit->pos)) <= CONE_DOT)) {
            continue;
        }
        const Vec2 struck = unit->pos;
        hurt_unit(match, *unit, side, key, f.definition.base_attack() * power, CAST_PUSH, from, false);
        if (!punch) {
            continue;
        }
        if (arena->identity(side) == FighterRoster::HOLVARD_ID) {
            arena->holvard_hit_effect(side, struck);
        }
        if (f.punch_flash) {
            f.add_energy(std::max(DuelRules::BLACK_FLASH_ENERGY_MIN,
                                  f.max_energy * DuelRules::BLACK_FLASH_ENERGY_RATIO));
            f.gain_flash_boost();
            f.zone = DuelRules::BLACK_FLASH_ZONE_SECONDS;
            match.fx("black_flash", struck, side, FLASH_LIFE, "", FLASH_RADIUS);
        }
        f.punch_flash = false;
        return true;
    }
    return false;
}

bool ShikigamiModule::projectile_hit(DuelV2Match& match, DuelProjectile& projectile, Vec2 previous) {
    ArenaMatch* arena = ArenaMatch::of(match);
    if (arena == nullptr || !valid_side(projectile.owner)) {
        return false;
    }
    const DuelProjectile shot = projectile;  // the reference goes with the list below
    const double radius = shot.radius;
    ArenaUnit* unit = _first_unit(match, *arena, shot.owner, previous, shot.pos, radius);
    if (unit == nullptr) {
        return false;
    }
    if (shot.kind == "red") {
        // meets is a share of the path: 0.25 of the way from x = 0 to x = 200 puts the blast at x
        // = 50. The unit takes no direct damage here; the blast takes over.
        const double meets =
            DuelMatch::_segment_circle_time(previous, shot.pos, unit->pos, radius + UNIT_REACH);
        match._red_blast(shot, previous.lerp(shot.pos, meets));
        return true;
    }
    std::erase_if(match.projectiles, [&](const DuelProjectile& p) { return p.id == shot.id; });
    hurt_unit(match, *unit, shot.owner, shot.kind, shot.damage, shot.knockback, previous, false);
    return true;
}

// owner is the side whose strikes vanish. A width of 40 and a strike radius of 60 clear strikes up
// to 100 from the segment, without an end effect; dogs and ritual units stay.
void ShikigamiModule::dispel(DuelV2Match& /*match*/, int owner, Vec2 origin, Vec2 end, double width) {
    std::erase_if(attacks, [&](const ShikigamiAttack& attack) {
        return attack.owner == owner &&
               segment_point_distance(origin, end, attack.pos) <= width + attack.radius;
    });
}

// ---------------------------------------------------------------------------
// The AI

bool ShikigamiModule::ai(DuelV2Match& match, int side, AiCombatBrain& brain) {
    // True means this fighter's step is settled, even if nothing was done because it is busy or
    // stunned; false means the module does not steer this fighter.
    ArenaMatch* arena = ArenaMatch::of(match);
    if (arena == nullptr || !valid_side(side) || !serves(match, side)) {
        return false;
    }
    DuelFighter& self = match.fighters[at(side)];
    if (self.busy > 0.0 || self.stun > 0.0 || match.void_locked(side)) {
        return true;
    }
    if (match.can_activate_simple_domain(side)) {
        match.activate_simple_domain(side);
        return true;
    }
    const ArenaAiGeometry g = ArenaAiGeometry::measure(match, side, brain);
    if (g.low_energy && self.flash_offer) {
        brain.confirm_flash(match, side);
    }
    const Vec2 enemy = match.fighters[at(1 - side)].pos;
    if (!g.low_energy) {
        // AI_KEYS is tried in order, and the first cast that succeeds ends the step. Rabbits go to
        // the front when the enemy is close and health is low.
        std::vector<std::string_view> keys(AI_KEYS.begin(), AI_KEYS.end());
        if (g.distance < RABBITS_DISTANCE &&
            ArenaAiGeometry::share(self.health.current_hp, self.health.max_hp) < RABBITS_HEALTH) {
            keys.insert(keys.begin(), Keys::RABBITS);
        }
        for (const std::string_view key : keys) {
            if (key == Keys::DOG && dog_of(side) != nullptr) {
                continue;  // one dog at a time: it hunts on its own
            }
            const DuelTechniqueData* data = match.skill_data(side, key);
            if (data && data->cast_range >= g.distance && arena->cast(side, std::string(key), enemy)) {
                return true;
            }
        }
    }
    self.move = g.distance > g.punch_range - INSIDE_MARGIN ? g.toward : g.tangent * INSIDE_STRAFE;
    if (g.distance <= g.punch_range) {
        // Thrown from beyond the fist's own reach a punch only whiffs and the
        // brain backs off, so the summoner walks in until it reaches.
        if (g.fist_reaches) {
            arena->cast(side, "punch", enemy);
        } else {
            self.move = g.toward;
        }
    }
    if (g.distance > DASH_DISTANCE) {
        arena->dash(side, g.toward);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The summoner's domain and buttons

bool ShikigamiModule::incomplete_domain(const DuelV2Match& match, int side) const {
    return serves(match, side);
}

// Lists one button for each picker slot, named by fixed keys whichever choice is selected, plus
// the punch.
std::vector<std::string> ShikigamiModule::button_keys(const DuelV2Match& match, int side) const {
    if (!serves(match, side)) {
        return {};
    }
    return {std::string(Keys::DOG), std::string(Keys::TOAD), std::string(Keys::RABBITS), "punch", "domain"};
}

// The captions name the slot's kind, not the selected shikigami, so they fit both choices of a
// pair.
std::optional<std::string> ShikigamiModule::button_caption(const DuelV2Match& /*match*/, int /*side*/,
                                                           std::string_view key) const {
    if (key == Keys::DOG) {
        return "追击式神";
    }
    if (key == Keys::TOAD) {
        return "控制式神";
    }
    if (key == Keys::RABBITS) {
        return "战术式神";
    }
    if (key == "domain") {
        return "领域／仪式";
    }
    return std::nullopt;  // the punch shows its technique's name
}

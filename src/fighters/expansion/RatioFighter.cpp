/*
 * Runs one fighter's rules on state that the module keeps per side; the class itself holds none.
 * release() turns a key into its effect, and permitted() gates overtime by the work time that
 * tick_clocks() gathers. A lunge takes several steps: _lunge() stores it in the module,
 * tick_lunge() carries the fighter along it, and _slash() deals the damage at its end. The weak
 * point is opened by show_weak(), from the ratio key or from the passive clock, and hits_weak()
 * tests it by angle.
 */
#include "fighters/expansion/RatioFighter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/ArenaMatch.h"
#include "duel/DuelMath.h"
#include "fighters/expansion/ArenaRosterExpansion.h"

namespace {

using K = ExpansionKeys;
using duel_math::non_negative;

// Adding up steps of dt leaves rounding error, so a clock that should have reached its threshold
// may sit a hair below it. Thresholds are lowered by this much to keep the event from coming a
// step late.
constexpr double TOLERANCE = DuelMatch::SUM_TOLERANCE;

constexpr auto at = ArenaRosterExpansion::slot;

}  // namespace

// Overtime needs none running and a full work time. tick_clocks() caps that time at the same
// interval, so it can reach the threshold but not pass it.
bool RatioFighter::permitted(const ArenaRosterExpansion& module, const ArenaMatch& match, int side,
                             std::string_view key) {
    if (key == K::OVERTIME) {
        const double needed = module.parameter(match, side, K::OVERTIME_INTERVAL);
        return module.overtime[at(side)] <= 0.0 && module.work_time[at(side)] >= needed - TOLERANCE;
    }
    return true;
}

// The null test here also covers _lunge() and _collapse(), which look up the same side and key and
// read the technique without testing it again.
void RatioFighter::release(ArenaRosterExpansion& module, ArenaMatch& match, int side, std::string_view key,
                           const std::string& token) {
    const DuelTechniqueData* technique = match.skill_data(side, key);
    if (technique == nullptr) {
        return;
    }
    if (key == K::RATIO) {
        show_weak(module, match, side, RATIO_WEAK_SECONDS);
    } else if (key == K::PRECISION) {
        _lunge(module, match, side, token);
    } else if (key == K::COLLAPSE) {
        _collapse(module, match, side);
    } else if (key == K::OVERTIME) {
        module.overtime[at(side)] = non_negative(technique->duration);
    }
}

// Overwrites whatever weak point is open, both its time and its side, so a short new one can cut a
// longer one off.
void RatioFighter::show_weak(ArenaRosterExpansion& module, ArenaMatch& match, int side, double seconds) {
    const size_t s = at(side);
    module.weak[s] = non_negative(seconds);
    // The side is drawn from the match's own generator, and the clamp below keeps the index within
    // the four entries of WEAK_SIDES.
    const int64_t pick = match.rng.randi_range(0, static_cast<int64_t>(WEAK_SIDES.size()) - 1);
    module.weak_direction[s] = WEAK_SIDES[static_cast<size_t>(std::clamp<int64_t>(pick, 0, 3))];
    const Vec2 enemy = match.fighters[at(1 - side)].pos;
    module.effect(match, side, "weak", enemy, enemy + module.weak_direction[s] * WEAK_EFFECT_REACH,
                  WEAK_EFFECT_REACH);
}

// Compares the direction from the enemy to this fighter with the weak side. The parameter is the
// angle allowed to either side of it: at 60 degrees the least dot product is 0.5, so with the weak
// side (0, -1) a fighter straight above the enemy scores 1 and hits, and one level with it scores
// 0 and does not.
bool RatioFighter::hits_weak(const ArenaRosterExpansion& module, const ArenaMatch& match, int side) {
    const size_t s = at(side);
    if (module.weak[s] <= 0.0) {
        return false;
    }
    const Vec2 enemy = match.fighters[at(1 - side)].pos;
    const Vec2 from = enemy.direction_to(match.fighters[s].pos);
    const double degrees = module.parameter(match, side, K::WEAK_ANGLE_DEGREES);
    return from.dot(module.weak_direction[s]) >= std::cos(degrees * std::numbers::pi / 180.0);
}

void RatioFighter::tick_clocks(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt) {
    const size_t s = at(side);
    const double interval = module.parameter(match, side, K::WEAK_INTERVAL);
    module.weak_clock[s] += dt;
    if (module.weak_clock[s] >= interval - TOLERANCE) {
        // The clock restarts even when a weak point is still open, and that opening is skipped,
        // not put off. With an interval of 10 seconds, one still open at 10 leaves the next
        // passive chance for 20.
        module.weak_clock[s] = 0.0;
        if (module.weak[s] <= 0.0) {
            show_weak(module, match, side, module.parameter(match, side, K::WEAK_SECONDS));
        }
    }
    const double work = non_negative(module.parameter(match, side, K::OVERTIME_INTERVAL));
    // Time beyond the interval is not banked.
    module.work_time[s] = std::min(module.work_time[s] + dt, work);
    if (module.overtime[s] <= 0.0) {
        // Holding the wait at zero outside overtime makes the first step of overtime leave an
        // afterimage at once.
        module.trail_wait[s] = 0.0;
        return;
    }
    module.trail_wait[s] = DuelMatch::count_down(module.trail_wait[s], dt);
    if (module.trail_wait[s] <= 0.0) {
        // The wait starts afresh instead of carrying a remainder, so one call leaves at most one
        // afterimage, however long dt is.
        module.trail_wait[s] = TRAIL_INTERVAL;
        module.trails.push_back(ExpansionTrail{side, match.fighters[s].pos, TRAIL_LIFE});
    }
}

// With a cast range of 500, an aimed point 400 away and two radii of 40, the lunge covers 400 - 40
// - 40 - 30 = 290. An aimed point nearer than those margins gives zero length, and the slash still
// follows.
void RatioFighter::_lunge(ArenaRosterExpansion& module, ArenaMatch& match, int side,
                          const std::string& token) {
    DuelFighter& f = match.fighters[at(side)];
    const DuelFighter& enemy = match.fighters[at(1 - side)];
    const DuelTechniqueData* technique = match.skill_data(side, K::PRECISION);
    double length = non_negative(technique->cast_range);
    // It stops short of the aimed point by both bodies and a little more.
    const double short_of =
        f.pos.distance_to(f.cast_target) - f.definition.radius - enemy.definition.radius - LUNGE_GAP;
    if (short_of < length) {
        length = std::max(0.0, short_of);
    }
    PrecisionLunge lunge;
    lunge.origin = f.pos;
    // The end point goes through place() once, here; tick_lunge() then moves toward it without
    // placing the fighter again.
    lunge.destination = module.place(match, f.pos + f.cast_direction * length, f.definition.radius);
    lunge.left = LUNGE_SECONDS;
    lunge.duration = LUNGE_SECONDS;
    lunge.direction = f.cast_direction;
    lunge.token = token;
    module.lunges[at(side)] = lunge;
    // Covers the flight and the recovery after it, and does not shorten a longer busy time already
    // running.
    f.busy = std::max(f.busy, LUNGE_SECONDS + non_negative(technique->recovery));
    module.effect(match, side, K::PRECISION, lunge.origin,
                  lunge.destination + lunge.direction * LUNGE_EFFECT_REACH, LUNGE_EFFECT_RADIUS);
}

void RatioFighter::tick_lunge(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt) {
    std::optional<PrecisionLunge>& running = module.lunges[at(side)];
    if (!running) {
        return;
    }
    DuelFighter& f = match.fighters[at(side)];
    if (f.stun > 0.0 || match.void_locked(side)) {
        running.reset();
        return;
    }
    running->left = DuelMatch::count_down(running->left, dt);
    const double progress = running->duration > 0.0 ? 1.0 - running->left / running->duration : 1.0;
    f.pos = running->origin.lerp(running->destination, std::clamp(progress, 0.0, 1.0));
    if (running->left > 0.0) {
        return;
    }
    // The copy keeps the direction and token past reset(), since running refers to the module's
    // slot. Clearing it first means that whatever the slash sets off finds no lunge under way.
    const PrecisionLunge done = *running;
    running.reset();
    _slash(module, match, side, done.direction, done.token);
}

void RatioFighter::_slash(ArenaRosterExpansion& module, ArenaMatch& match, int side, Vec2 direction,
                          const std::string& token) {
    const Vec2 from = match.fighters[at(side)].pos;
    module.effect(match, side, "blade", from, from + direction * LUNGE_EFFECT_REACH, BLADE_RADIUS);
    const DuelTechniqueData* technique = match.skill_data(side, K::PRECISION);
    const double amount = module.technique_amount(match, side, K::PRECISION);
    const double push = technique ? non_negative(technique->knockback) : 0.0;
    // A cone of 0.2 takes in about 78 degrees to either side of the lunge.
    const auto ahead = [&](Vec2 point) { return from.direction_to(point).dot(direction) > SLASH_CONE; };
    for (ArenaUnit* unit : match.enemy_units(side)) {
        if (unit->pos.distance_to(from) < SLASH_UNIT_REACH && ahead(unit->pos)) {
            module.hurt(match, *unit, side, K::PRECISION, amount, push, from);
        }
    }
    const DuelFighter& enemy = match.fighters[at(1 - side)];
    // Read after the units are hurt, so a match that has ended by then gets no strike. Unlike a
    // unit's reach, the fighter's is widened by its radius.
    if (!match.ended && enemy.pos.distance_to(from) < SLASH_FIGHTER_REACH + enemy.definition.radius &&
        ahead(enemy.pos)) {
        module.strike(match, side, K::PRECISION, from, technique ? non_negative(technique->hit_radius) : 0.0,
                      amount, token);
    }
}

// One key does two things, told apart by the side's pillar slot: empty, it raises a pillar;
// filled, it bursts the one there and raises none.
void RatioFighter::_collapse(ArenaRosterExpansion& module, ArenaMatch& match, int side) {
    const DuelFighter& f = match.fighters[at(side)];
    const DuelTechniqueData* technique = match.skill_data(side, K::COLLAPSE);
    std::optional<ExpansionPillar>& standing = module.pillars[at(side)];
    if (!standing) {
        const double range = non_negative(technique->cast_range);
        // The cast range has the last word. An aim 50 away with a range of 600 gives 180, but with
        // a range of 150 it gives 150.
        const double distance = std::min(std::max(f.pos.distance_to(f.cast_target), PILLAR_NEAREST), range);
        const double radius = non_negative(technique->hit_radius);
        ExpansionPillar pillar;
        pillar.pos = module.place(match, f.pos + f.cast_direction * distance, radius);
        pillar.hp = module.parameter(match, side, K::PILLAR_HEALTH);
        pillar.life = non_negative(technique->duration);
        pillar.radius = radius;
        standing = pillar;
        return;
    }
    // Copied before reset() because the effect and the shards start from here.
    const Vec2 at_pillar = standing->pos;
    standing.reset();
    module.effect(match, side, "collapse_burst", at_pillar, at_pillar, PILLAR_BURST_RADIUS);
    // The two bounds may come in either order: a minimum of 7 and a maximum of 4.6 round to 7 and
    // 5, and the draw runs from 5 to 7. Clamping before the cast keeps the count between 0 and
    // SHARDS_MOST.
    const double low = std::round(module.parameter(match, side, K::SHARD_MIN));
    const double high = std::round(module.parameter(match, side, K::SHARD_MAX));
    const auto bounded = [](double n) {
        return static_cast<int64_t>(std::clamp(n, 0.0, double{SHARDS_MOST}));
    };
    const int64_t count = match.rng.randi_range(bounded(std::min(low, high)), bounded(std::max(low, high)));
    const double reach = non_negative(module.parameter(match, side, K::SHARD_RANGE));
    const double amount = module.technique_amount(match, side, K::COLLAPSE);
    for (const Vec2 direction : shard_directions(f.cast_direction, static_cast<int>(count))) {
        module.projectile(match, side, K::SHARD, at_pillar, direction, reach,
                          non_negative(technique->projectile_speed), SHARD_RADIUS, amount);
    }
}

std::vector<Vec2> RatioFighter::shard_directions(Vec2 aim, int count) {
    std::vector<Vec2> directions;
    if (count <= 0) {
        return directions;
    }
    if (count == 1) {
        return {aim};  // a lone shard flies along the aim line
    }
    for (int i = 0; i < count; ++i) {
        const double turn = SHARD_SPREAD * (-0.5 + static_cast<double>(i) / static_cast<double>(count - 1));
        directions.push_back(aim.rotated(turn));
    }
    return directions;
}

// While no weak point is open the ratio line is offered, which opens one; once it is open, the
// lunge takes its place in the list.
std::vector<std::string_view> RatioFighter::ai_candidates(const ArenaRosterExpansion& module, int side) {
    return {K::OVERTIME, module.weak[at(side)] > 0.0 ? K::PRECISION : K::RATIO, K::COLLAPSE};
}

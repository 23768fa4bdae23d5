/*
 * Runs the training enemy's side of a duel: it picks a skill, starts the wind-up, and on release
 * turns the skill into a shield, moving attacks or placed fields that tick then advances and lets
 * strike the player. The wind-up's target, origin and direction are stored on the fighter by cast
 * and read back by release and by the threat scan, so a cast must come before its release. The
 * attacks and fields lists are the shared state: release adds to them, tick rebuilds them, a
 * safe-area skill empties them, and threats reads them without changing them. Tuning values come
 * from the enemy's definition, with constants as fallbacks.
 */
#include "training/TrainingEnemy.h"

#include <algorithm>
#include <cmath>

#include "data/DuelTechniqueData.h"
#include "duel/DuelEvasion.h"
#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Match.h"
#include "duel/v2/DuelV2Settings.h"
#include "training/TrainingCatalog.h"
#include "training/TrainingEncounter.h"
#include "training/TrainingSkillKeys.h"

namespace {

using duel_math::direction_or;
using duel_math::segment_point_distance;
using Keys = TrainingSkillKeys;

constexpr std::string_view SHAPES_TABLE = TrainingCatalog::SHAPES_TABLE;

// The side cannot act on its own: the void lock (or whatever the match calls a lock).
bool locked_side(const DuelV2Match& match, int side) {
    // An answer from match.locked wins even when it is false; the void lock counts only when that
    // call gives no value.
    return match.locked(side).value_or(match.void_locked(side));
}

// The divisor is at least 1, so a fighter with a maximum of 0 gives a finite ratio instead of a
// division by zero.
double health_ratio(const DuelFighter& fighter) {
    return fighter.health.current_hp / std::max(1.0, fighter.health.max_hp);
}

}  // namespace

void TrainingEnemy::configure(const TrainingEncounter& encounter) {
    rank = encounter.rank;
}

double TrainingEnemy::parameter(const DuelV2Match& match, std::string_view key, double fallback) const {
    return match.fighters[ENEMY].definition.passive(key, fallback);
}

// When no shape comes back, cast refuses the skill and release does nothing.
std::optional<TrainingShape> TrainingEnemy::shape(const DuelV2Match& match, std::string_view key) const {
    return training_shape_named(
        match.fighters[ENEMY].definition.passive_parameters.table_entry(SHAPES_TABLE, key));
}

// Gives the factor left after the shield: a reduction of 0.25 yields 0.75 while the shield lasts,
// and 1.0 once it has run out.
double TrainingEnemy::damage_multiplier(const DuelV2Match& match) const {
    if (shield_left <= 0.0) {
        return 1.0;
    }
    // A reduction past the whole hit would heal, and one below nothing would amplify.
    return 1.0 - std::clamp(parameter(match, "shield_reduction", SHIELD_REDUCTION), 0.0, 1.0);
}

int TrainingEnemy::field_limit(const DuelV2Match& match) const {
    // Below 1 the fire rule could never make room for the field it places.
    const double limit = parameter(match, "field_limit", FIELD_LIMIT);
    // The value is rounded down before clamping, so 0.4 becomes 0 and is then raised to 1.
    return static_cast<int>(std::clamp(std::floor(limit), 1.0, static_cast<double>(MAX_SHOTS)));
}

// A rush that has already hit still counts here, since it stays in the list until its range is
// spent.
bool TrainingEnemy::rushing() const {
    return std::any_of(attacks.begin(), attacks.end(),
                       [](const TrainingAttack& a) { return a.shape == TrainingShape::rush; });
}

const DuelTechniqueData* TrainingEnemy::_technique(const DuelV2Match& match, std::string_view key) const {
    return match.skill_data(ENEMY, key);
}

// ---------------------------------------------------------------------------
// Choice

bool TrainingEnemy::_skipped(const DuelV2Match& match, const std::string& key, double ratio) const {
    // Missing skills, running cooldowns and unaffordable costs are ruled out first, so the health
    // rules below only concern skills the enemy could pay for now.
    const DuelTechniqueData* technique = _technique(match, key);
    if (technique == nullptr || match.cooldown_left(ENEMY, key) > 0.0 ||
        match.fighters[ENEMY].energy < technique->energy_cost) {
        return true;
    }
    const bool hidden = match.is_morrak(ENEMY);
    if (hidden) {
        // These limits hold a skill back until health has fallen to the threshold; a ratio exactly
        // on it already allows the skill.
        if ((key == Keys::DOMAIN || key == SkillKeys::SUPER) && ratio > HIDDEN_FINISHER_HEALTH) {
            return true;
        }
        if (key == MorrakKeys::WORLD && ratio > HIDDEN_WORLD_HEALTH) {
            return true;
        }
    }
    if (rank == TrainingTier::boss) {
        if ((key == Keys::ROOT_BIND || key == Keys::REMNANT || key == Keys::METEOR) &&
            ratio > BOSS_HEAVY_HEALTH) {
            return true;
        }
        if (key == Keys::ROOT_BLOOM && ratio > BOSS_LAST_HEALTH) {
            return true;
        }
        // The hidden opponent has its own domain threshold above, so the boss one must not be
        // applied on top of it.
        if (key == Keys::DOMAIN && !hidden && ratio > BOSS_LAST_HEALTH) {
            return true;
        }
    }
    // The used set is filled by release, not by cast, so a wind-up that never reaches release does
    // not use up the single use.
    if ((key == Keys::ROOT_BLOOM || key == Keys::DOMAIN) && used.contains(key)) {
        return true;
    }
    return key == Keys::CURSE_GUARD && shield_left > 0.0;
}

std::string TrainingEnemy::choose_skill(const DuelV2Match& match, const std::vector<std::string>& allowed) {
    const DuelFighter& enemy = match.fighters[ENEMY];
    const double ratio = health_ratio(enemy);
    const bool amplifies =
        std::find(allowed.begin(), allowed.end(), MorrakKeys::AMPLIFICATION) != allowed.end();
    // Switching amplification takes priority over the rotation and leaves the cursor alone. It
    // turns on when the player is near and off when far; at a distance meeting neither test the
    // current state is kept and the normal choice follows.
    if (match.is_morrak(ENEMY) && amplifies) {
        const double distance = enemy.pos.distance_to(match.fighters[PLAYER].pos);
        if ((!enemy.amplification && distance < AMPLIFY_NEAR) ||
            (enemy.amplification && distance > AMPLIFY_FAR)) {
            return std::string(MorrakKeys::AMPLIFICATION);
        }
    }
    const int count = static_cast<int>(allowed.size());
    if (count == 0) {
        return "";
    }
    // Brings the cursor into 0 to count - 1 even if the list has become shorter or the cursor is
    // negative: with 3 skills, 3 gives 0 and -1 gives 2.
    const int start = ((cursor % count) + count) % count;
    // Each skill is tried at most once, beginning where the last choice left off. With 3 skills, a
    // start of 2 and skill 2 skipped, skill 0 is tried next and the cursor then becomes 1. If all
    // are skipped, the cursor stays put and the result is empty.
    for (int step = 0; step < count; ++step) {
        const int index = (start + step) % count;
        if (!_skipped(match, allowed[static_cast<size_t>(index)], ratio)) {
            cursor = index + 1;
            return allowed[static_cast<size_t>(index)];
        }
    }
    return "";
}

// ---------------------------------------------------------------------------
// Cast and release

bool TrainingEnemy::cast(DuelV2Match& match, const std::string& key) {
    const DuelTechniqueData* technique = _technique(match, key);
    const std::optional<TrainingShape> form = shape(match, key);
    DuelFighter& enemy = match.fighters[ENEMY];
    if (technique == nullptr || !form || match.ended || !enemy.alive() || enemy.busy > 0.0 ||
        enemy.stun > 0.0 || enemy.burnout > 0.0 || locked_side(match, ENEMY) ||
        match.cooldown_left(ENEMY, key) > 0.0) {
        return false;
    }
    // Energy is spent only after the other conditions have passed, so a cast refused above costs
    // nothing.
    if (!enemy.spend(technique->energy_cost)) {
        return false;
    }
    if (*form == TrainingShape::safe_area) {
        _clear_play();
    }
    // The aim is fixed here: the player's position and the direction are those at the start of the
    // wind-up, so moving away during it can escape a field placed at the target.
    enemy.cast_kind = key;
    enemy.cast_id = match.next_serial();
    enemy.cast_left = technique->windup;
    enemy.busy = technique->windup + technique->recovery;
    enemy.cast_target = match.fighters[PLAYER].pos;
    enemy.cast_origin = enemy.pos;
    enemy.cast_direction = direction_or(enemy.cast_origin, enemy.cast_target, Vec2{1.0, 0.0});
    enemy.line_locked = true;
    // The wind-up and recovery are added so that the full cooldown remains once the enemy is free
    // again: 5 s with 0.5 s and 0.3 s is stored as 5.8 s.
    match.cooldowns[ENEMY][key] = technique->cooldown + technique->windup + technique->recovery;
    return true;
}

TrainingAttack TrainingEnemy::_record(DuelV2Match& match, const std::string& key,
                                      const DuelTechniqueData& technique, TrainingShape form, Vec2 at,
                                      Vec2 direction) {
    TrainingAttack a;
    a.key = key;
    a.shape = form;
    a.pos = at;
    a.origin = at;
    a.dir = direction;
    // A projectile uses the narrow hit radius, while a rush is as wide as the skill's area. Fan
    // and burst shots are recorded as projectiles and so take the hit radius too.
    a.radius = form == TrainingShape::projectile ? technique.hit_radius : technique.area_radius;
    a.range = technique.cast_range;
    a.speed = technique.projectile_speed;
    a.left = technique.duration;
    a.amount = match.technique_amount(ENEMY, key);
    // The serial gives each record its own token, so the shots of one fan or burst are told apart
    // when evaded.
    a.evade_id = "training:" + std::to_string(++serial);
    return a;
}

void TrainingEnemy::release(DuelV2Match& match, const std::string& key) {
    const DuelTechniqueData* technique = _technique(match, key);
    const std::optional<TrainingShape> form = shape(match, key);
    if (technique == nullptr || !form) {
        return;
    }
    used.insert(key);
    const DuelFighter& enemy = match.fighters[ENEMY];
    const Vec2 direction = enemy.cast_direction;
    // One count serves both fan and burst, and it is kept between 1 and MAX_SHOTS so that a
    // release yields at least one shot.
    const int count = static_cast<int>(std::clamp(std::floor(parameter(match, "fan_count", FAN_COUNT)), 1.0,
                                                  static_cast<double>(MAX_SHOTS)));
    switch (*form) {
        case TrainingShape::shield:
            shield_left = technique->duration;
            return;
        case TrainingShape::projectile:
        case TrainingShape::rush:
            attacks.push_back(_record(match, key, *technique, *form, enemy.pos, direction));
            return;
        case TrainingShape::fan:
            for (int i = 0; i < count; ++i) {
                // Spreads the shots evenly around the aim: 3 shots turn by -1, 0 and 1 steps, and
                // 4 shots by -1.5, -0.5, 0.5 and 1.5, with none straight ahead.
                const double turn = (i - (count - 1) * 0.5) * FAN_STEP;
                attacks.push_back(_record(match, key, *technique, TrainingShape::projectile, enemy.pos,
                                          direction.rotated(turn)));
            }
            return;
        case TrainingShape::burst:
            for (int i = 0; i < count; ++i) {
                TrainingAttack shot =
                    _record(match, key, *technique, TrainingShape::projectile, enemy.pos, direction);
                // Shots wait at the release point and leave one after another: the third has a
                // delay of 2 * BURST_STEP. They share one direction, so the burst does not follow
                // the player.
                shot.delay = i * BURST_STEP;
                attacks.push_back(shot);
            }
            return;
        default:
            _place_field(match, key, *technique, *form);
            return;
    }
}

// Builds the geometry for both the real field and the wind-up probe, so a threat scan tests the
// same area that will later strike. It leaves out the amount, token and delay, which _place_field
// sets.
TrainingAttack TrainingEnemy::_laid_field(const DuelV2Match& match, const std::string& key,
                                          const DuelTechniqueData& technique, TrainingShape form) const {
    const DuelFighter& enemy = match.fighters[ENEMY];
    TrainingAttack field;
    field.key = key;
    field.shape = form;
    field.pos = placed_at_target(form) ? enemy.cast_target : enemy.cast_origin;
    field.origin = enemy.cast_origin;
    field.dir = enemy.cast_direction;
    field.radius = technique.area_radius;
    field.range = technique.cast_range;
    field.speed = technique.projectile_speed;
    field.left = technique.duration;
    if (form == TrainingShape::safe_area) {
        // The hole is shifted from the field's centre against the cast direction by a share of the
        // field's radius.
        field.safe = field.pos - field.dir * (technique.area_radius * SAFE_HOLE_SHIFT);
        field.safe_radius = parameter(match, "safe_radius", SAFE_RADIUS);
    }
    return field;
}

void TrainingEnemy::_place_field(DuelV2Match& match, const std::string& key,
                                 const DuelTechniqueData& technique, TrainingShape form) {
    TrainingAttack field = _laid_field(match, key, technique, form);
    field.amount = match.technique_amount(ENEMY, key);
    // The field carries the wind-up's token, so a dodge during the wind-up also voids its first strike.
    field.evade_id = DuelEvasion::cast_token(match, ENEMY);
    field.delay = FIELD_DELAY;
    // Play is cleared again at placement, since cast did so at the start of the wind-up. It has to
    // happen before the push below, or the new field would be removed too.
    if (form == TrainingShape::safe_area) {
        _clear_play();
    }
    if (form == TrainingShape::fire) {
        // Fading fields no longer hit, so they take no room: only standing ones are dropped, oldest first.
        const int limit = field_limit(match);
        const auto standing = [this] {
            return std::count_if(fields.begin(), fields.end(),
                                 [](const TrainingAttack& f) { return !f.fading(); });
        };
        // Makes room for one more: with a limit of 3 and 3 standing, the oldest goes and the new
        // field brings the count back to 3. The limit is at least 1, so a standing field exists
        // whenever the loop runs and the iterator passed to erase is valid.
        while (standing() >= limit) {
            const auto oldest = std::find_if(fields.begin(), fields.end(),
                                             [](const TrainingAttack& f) { return !f.fading(); });
            fields.erase(oldest);
        }
    }
    fields.push_back(field);
    if (key == Keys::ROOT_SPIKE && rank == TrainingTier::boss &&
        health_ratio(match.fighters[ENEMY]) <= SPIKE_FORK_HEALTH) {
        // The forks copy the finished field, including its amount and token, and differ only in
        // direction and delay. Copying before the token is set would leave them without one.
        for (const double turn : {-SPIKE_FORK_ANGLE, SPIKE_FORK_ANGLE}) {
            TrainingAttack fork = field;
            fork.dir = field.dir.rotated(turn);
            fork.delay = SPIKE_FORK_DELAY;
            fields.push_back(fork);
        }
    }
}

void TrainingEnemy::_clear_play() {
    attacks.clear();
    fields.clear();
}

// ---------------------------------------------------------------------------
// Hits and the step

bool TrainingEnemy::contains(const DuelV2Match& match, const TrainingAttack& field, Vec2 point) const {
    const double r = match.fighters[PLAYER].definition.radius;
    // A line reaches from its position along its direction for its range, with the radius as half
    // its width. The player's radius is added, so touching the edge counts as inside.
    if (field.shape == TrainingShape::line) {
        return segment_point_distance(field.pos, field.pos + field.dir * field.range, point) <=
               field.radius + r;
    }
    // The player's whole body must fit in the hole: with a hole of 60 and a player of 15, the
    // centre has to be closer than 45. Without a hole the limit is negative and this test cannot
    // pass.
    if (point.distance_to(field.safe) < field.safe_radius - r) {
        return false;
    }
    return point.distance_to(field.pos) <= field.radius + r;
}

void TrainingEnemy::_hit(DuelV2Match& match, const TrainingAttack& attack, bool continuous) {
    const DuelTechniqueData* technique = _technique(match, attack.key);
    DamageExtras extra;
    extra.knockback_origin = attack.origin;
    // Repeated hits carry a token of their own, so evading the first strike is not mistaken for
    // evading the ones that follow.
    extra.evade_id = continuous ? attack.evade_id + ":ongoing" : attack.evade_id;
    const double dealt = match.damage(ENEMY, attack.key, attack.amount,
                                      technique != nullptr ? technique->knockback : 0.0, extra);
    // Only a hit that dealt damage can stun, and not while the immunity from an earlier stun is
    // running; the damage itself still applies then. Taking the larger value keeps a longer stun
    // already in force.
    if (dealt > 0.0 && attack.key == Keys::ROOT_BIND && control_lock <= 0.0) {
        DuelFighter& player = match.fighters[PLAYER];
        player.stun = std::max(player.stun, parameter(match, "control_seconds", CONTROL_SECONDS));
        control_lock = parameter(match, "control_immunity", CONTROL_IMMUNITY);
    }
}

void TrainingEnemy::tick(DuelV2Match& match, double dt) {
    // The timers run down before any hit, so an immunity granted during this step keeps its full
    // length until the next one.
    shield_left = std::max(0.0, shield_left - dt);
    control_lock = std::max(0.0, control_lock - dt);
    _tick_attacks(match, dt);
    _tick_fields(match, dt);
}

void TrainingEnemy::_tick_attacks(DuelV2Match& match, double dt) {
    DuelFighter& enemy = match.fighters[ENEMY];
    // Over a copy: a hit runs the match's damage rule, which must see the list whole.
    const std::vector<TrainingAttack> current = attacks;
    std::vector<TrainingAttack> kept;
    for (TrainingAttack a : current) {
        a.delay -= dt;
        if (a.delay > 0.0) {
            kept.push_back(a);
            continue;
        }
        // A stunned or locked enemy loses its rush altogether: the attack is not kept, so it does
        // not resume afterwards. Shots already in flight carry on.
        if (a.shape == TrainingShape::rush && (enemy.stun > 0.0 || locked_side(match, ENEMY))) {
            continue;
        }
        const Vec2 from = a.pos;
        // The step is cut to the range left: at speed 300 and dt 0.1 a shot with 20 to go moves
        // 20, not 30. Its last stretch is still tested for a hit before it is dropped.
        const double travel = std::min(a.range, a.speed * dt);
        a.pos += a.dir * travel;
        a.range -= travel;
        // A rush carries the enemy along, so the fighter's position follows the attack for as long
        // as it lasts.
        if (a.shape == TrainingShape::rush) {
            enemy.pos = a.pos;
        }
        const DuelFighter& player = match.fighters[PLAYER];
        // The whole stretch travelled is tested, not just its end, so a fast attack cannot jump
        // over the player between two steps.
        if (!a.hit &&
            segment_point_distance(from, a.pos, player.pos) <= a.radius + player.definition.radius) {
            _hit(match, a, false);
            a.hit = true;
            // A shot is used up by its hit. A rush goes on to the end of its range, with the hit
            // flag keeping it from striking twice.
            if (a.shape != TrainingShape::rush) {
                continue;
            }
        }
        if (a.range > 0.0) {
            kept.push_back(a);
        }
    }
    attacks = std::move(kept);
}

void TrainingEnemy::_tick_fields(DuelV2Match& match, double dt) {
    const double field_tick = parameter(match, "field_tick", FIELD_TICK);
    const double pull = parameter(match, "pull_speed", PULL_SPEED);
    const std::vector<TrainingAttack> current = fields;
    std::vector<TrainingAttack> kept;
    for (TrainingAttack f : current) {
        f.delay -= dt;
        if (f.delay > 0.0) {
            kept.push_back(f);
            continue;
        }
        // The first strike happens once, when the delay runs out, and the flag is set even if the
        // player was outside. The field's life starts to count down only on the next step.
        if (!f.hit) {
            if (contains(match, f, match.fighters[PLAYER].pos)) {
                _hit(match, f, false);
            }
            f.hit = true;
            f.tick = field_tick;
            kept.push_back(f);
            continue;
        }
        // A spent field does nothing but fade: it is kept until visual_left runs out and is not
        // tested against the player again.
        if (f.left <= 0.0) {
            f.visual_left -= dt;
            if (f.visual_left > 0.0) {
                kept.push_back(f);
            }
            continue;
        }
        f.left -= dt;
        // The tick timer also runs while the player is outside, so someone returning after it has
        // expired is hit at once. Resetting it to a full tick afterwards means missed ticks are
        // not made up.
        f.tick -= dt;
        DuelFighter& player = match.fighters[PLAYER];
        if (contains(match, f, player.pos)) {
            if (f.shape == TrainingShape::vortex) {
                // The pull is added to velocity in proportion to dt, so its strength does not
                // depend on the step length.
                player.velocity += player.pos.direction_to(f.pos) * (pull * dt);
            }
            if (f.tick <= 0.0) {
                _hit(match, f, true);
                f.tick = field_tick;
            }
        }
        kept.push_back(f);
    }
    fields = std::move(kept);
}

// ---------------------------------------------------------------------------
// Threats

std::optional<TrainingAttack> TrainingEnemy::_windup_probe(const DuelV2Match& match) const {
    const DuelFighter& enemy = match.fighters[ENEMY];
    // Only a running wind-up of a field skill gives a probe; moving shapes and shields are left
    // out.
    if (enemy.cast_kind.empty() || enemy.cast_left <= 0.0) {
        return std::nullopt;
    }
    const std::optional<TrainingShape> form = shape(match, enemy.cast_kind);
    const DuelTechniqueData* technique = _technique(match, enemy.cast_kind);
    if (!form || !is_field_shape(*form) || technique == nullptr) {
        return std::nullopt;
    }
    return _laid_field(match, enemy.cast_kind, *technique, *form);
}

std::vector<EvasionThreat> TrainingEnemy::threats(DuelV2Match& match, int side) const {
    std::vector<EvasionThreat> list;
    // Everything this enemy puts in play is aimed at the player, so the other side has no threats
    // here.
    if (side != PLAYER) {
        return list;
    }
    const double window = match.settings().evasion_window;
    const DuelFighter& player = match.fighters[PLAYER];
    if (const std::optional<TrainingAttack> probe = _windup_probe(match);
        probe && contains(match, *probe, player.pos)) {
        // Uses the same token the placed field will carry, so the threat keeps its identity from
        // the wind-up through to the first strike.
        match.evasion.consider(list, DuelEvasion::cast_token(match, ENEMY), side,
                               match.fighters[ENEMY].cast_left, window);
    }
    for (const TrainingAttack& a : attacks) {
        if (a.hit) {
            continue;
        }
        const double eta =
            DuelEvasion::flight_time(a.pos, a.dir * a.speed, player.pos, a.radius + player.definition.radius);
        // An attack that would run out of range first is no threat: at speed 200 an eta of 0.6 s
        // needs 120 units, so one with 100 left is ignored. A waiting shot's delay is added only
        // afterwards, as it covers no distance.
        if (std::isfinite(eta) && eta * a.speed <= a.range) {
            match.evasion.consider(list, a.evade_id, side, eta + std::max(0.0, a.delay), window);
        }
    }
    for (const TrainingAttack& f : fields) {
        // Only the first strike is announced; once it has happened, the field's repeated hits are
        // not listed as threats.
        if (!f.hit && contains(match, f, player.pos)) {
            match.evasion.consider(list, f.evade_id, side, std::max(0.0, f.delay), window);
        }
    }
    return list;
}

/*
 * Runs a battle between two actors in fixed time steps. start builds both actors from the loaded
 * rules, and advance turns frame time into whole steps; a step ages the effects, moves the actors,
 * then works judgments, the drag, the other skills with their projectiles, the summons and body
 * contact. Damage goes through hit, which settles dodges, bonuses and executions and then writes
 * the record, the damage numbers and the sounds. Sides are 0 and 1, so the enemy of a side is 1 -
 * side. Random draws share one seeded generator, so adding, dropping or reordering a draw changes
 * the ones after it.
 */
#include "meme_brawl/MemeMatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "duel/DuelMath.h"

namespace {

// Time sums of 1/120 s steps land a hair short of round numbers; these let
// them count as reached.
constexpr double ACCUMULATOR_SLACK = 1e-8;
constexpr double TIME_SLACK = 1e-6;
// Velocities this short have no direction to keep.
constexpr double STILL_SPEED = 0.001;
constexpr double STILL_DIRECTION = 0.000001;
// Centres closer than this push apart along +x.
constexpr double COINCIDENT = 0.001;
// The drag's victim sits this many radii behind (or in front of) the dragger.
constexpr double DRAG_HOLD_RADII = 2.0;
// Two bodies pushed apart end this far clear of each other.
constexpr double COLLISION_CLEARANCE = 0.01;

constexpr double JUDGMENT_LIFE = 0.5;
constexpr double KICK_LIFE = 0.3;
constexpr double SWAP_LIFE = 0.3;
constexpr double BLACK_FLASH_LIFE = 0.45;
constexpr double DODGE_LIFE = 0.45;
constexpr double DAMAGE_LIFE = 0.8;
constexpr double BLACK_FLASH_DAMAGE_LIFE = 1.1;

const Vec2 FALLBACK_DIRECTION{1.0, 0.0};

// Stops at exactly 0, so tests such as `> 0.0` turn false in the step the timer runs out and no
// negative rest is carried along.
void count_down(double& timer) {
    timer = std::max(0.0, timer - MemeMatch::STEP);
}

Vec2 direction_or_fallback(Vec2 from, Vec2 to) {
    return duel_math::direction_or(from, to, FALLBACK_DIRECTION);
}

// The velocity's direction at the given speed; a still actor sets off along +x.
Vec2 at_speed(Vec2 velocity, double speed) {
    const Vec2 direction = velocity.normalized();
    return (direction.is_zero() ? FALLBACK_DIRECTION : direction) * speed;
}

// Lands exactly on the target when it is within max_distance, so a mover cannot overshoot and
// jitter around it. Otherwise the offset is scaled down: 10 units away with a maximum of 4 moves
// by 0.4 of the offset. A zero distance never reaches the division.
Vec2 move_toward(Vec2 from, Vec2 to, double max_distance) {
    const Vec2 offset = to - from;
    const double distance = offset.length();
    if (distance <= max_distance || distance <= 0.0) {
        return to;
    }
    return from + offset * (max_distance / distance);
}

// Halves round away from zero: 12.5 gives "13" and 0.4 gives "0".
std::string rounded_text(double amount) {
    return std::to_string(std::llround(amount));
}

}  // namespace

MemeMatch::MemeMatch(std::string_view data_folder) : rules(MemeRules::load(data_folder)) {}

// Refuses bad choices before it changes anything, so a failed start leaves the current match as it
// was. After that all state of the previous match is cleared, and the generator is seeded before
// the first draw, which is side 0's start angle.
bool MemeMatch::start(std::array<int, 2> selected, uint64_t seed_value) {
    if (!ready() || !MemeRoster::valid_index(selected[0]) || !MemeRoster::valid_index(selected[1])) {
        return false;
    }
    choices = selected;
    _rng.set_seed(seed_value);

    actors.clear();
    projectiles.clear();
    summons.clear();
    drag.reset();
    effects.clear();
    sounds.clear();
    record = BattleRecord();
    accumulator = 0.0;
    elapsed = 0.0;
    steps = 0;
    paused = false;
    ended = false;
    winner = -1;

    for (int side = 0; side < 2; ++side) {
        const MemeCharacter& spec = rules.character(choices[side]);
        double angle = _rng.randf_range(-START_SPREAD, START_SPREAD);
        // Side 0 sets off along +x, give or take the spread; half a turn makes side 1 set off
        // along -x with the same spread.
        if (side == 1) {
            angle += std::numbers::pi;
        }
        MemeActor actor;
        actor.key = spec.key;
        actor.character = choices[side];
        actor.skill = spec.kind;
        actor.name = spec.character_name;
        actor.hp = spec.hp;
        actor.max_hp = spec.hp;
        actor.pos = bounds(START_POINTS[side]);
        actor.velocity = Vec2::from_angle(angle) * spec.speed;
        actor.skill_cooldown = spec.skill.initial_cooldown();
        actors.push_back(std::move(actor));
    }
    return true;
}

void MemeMatch::advance(double delta, int speed) {
    // Written as `!(delta > 0.0)` so that a NaN is turned away along with zero and negative times;
    // it would otherwise stay in the accumulator.
    if (paused || ended || actors.size() != 2 || !(delta > 0.0)) {
        return;
    }
    const int factor = std::clamp(speed, 1, MAX_SPEED);
    // The cap applies before the speed factor, so after a long stall the battle advances by at
    // most MAX_FRAME_DELTA times the factor, and the time beyond the cap is dropped instead of
    // being caught up in a burst of steps.
    accumulator += std::min(delta, MAX_FRAME_DELTA) * factor;
    // Time short of a whole step waits for the next call. With steps of 1/120 s, a 1/60 s frame
    // gives 2 steps at speed 1 and 4 at speed 2. The test of `ended` drops the remaining steps
    // once one of them finishes the match.
    while (accumulator + ACCUMULATOR_SLACK >= STEP && !ended) {
        accumulator -= STEP;
        _step();
    }
}

Vec2 MemeMatch::bounds(Vec2 point) const {
    return duel_math::clamp_point(point, rules.arena.radius, Vec2{rules.arena.width, rules.arena.height});
}

void MemeMatch::_step() {
    if (paused || ended) {
        return;
    }
    ++steps;
    // Worked out from the step count instead of summed up, so rounding errors do not pile up: step
    // 180 is 1.5 s.
    elapsed = static_cast<double>(steps) / STEPS_PER_SECOND;

    // Old effects age before anything else happens, so a mark made later in this step starts with
    // its full life.
    for (MemeEffect& effect : effects) {
        effect.life -= STEP;
    }
    std::erase_if(effects, [](const MemeEffect& effect) { return effect.life <= 0.0; });

    // Timers run down before the skills are looked at, so a cooldown that ends in this step can be
    // used in it. Both actors have moved before any range is measured.
    for (int side = 0; side < 2; ++side) {
        _count_down(actors[side]);
        _move(side);
    }
    // The order decides what can still happen in the same step. A seal that lands here already
    // blocks the enemy's grab or skill below, and a grab comes before _update_skills, which passes
    // over a dragged actor.
    _update_judgments();
    _update_drag();
    _update_skills();
    _update_summons();
    _collide();

    // Checked once the whole step is done, so both actors can fall in the same step and the match
    // then has no winner.
    if (actors[0].fallen() || actors[1].fallen() || elapsed + TIME_SLACK >= rules.arena.time_limit) {
        finish();
    }
}

// pull_left is left out on purpose of order: _update_pull counts it down itself, because it has to
// act in the very step in which the pull runs out.
void MemeMatch::_count_down(MemeActor& actor) {
    count_down(actor.skill_cooldown);
    count_down(actor.contact_cd);
    count_down(actor.hit_flash);
    count_down(actor.knock_left);
    count_down(actor.cast_left);
    count_down(actor.buff_left);
    count_down(actor.seal_left);
}

void MemeMatch::_move(int side) {
    MemeActor& actor = actors[side];
    // While knock_left runs, a push keeps its own speed. Once it is 0, the direction stays and the
    // length returns to the base speed: an actor thrown at 900 with a base speed of 300 goes on at
    // 300.
    if (actor.knock_left <= 0.0) {
        actor.velocity = at_speed(actor.velocity, character_of(side).speed);
    }
    // A dragged actor does not move by itself; _hold_drag sets its place.
    if (_dragged(side)) {
        return;
    }
    actor.pos += actor.velocity * STEP;
    const Vec2 kept = bounds(actor.pos);
    if (kept == actor.pos) {
        return;
    }
    // An axis that the clamp changed has met a wall, so that part of the velocity turns round. In
    // a corner both parts do.
    if (kept.x != actor.pos.x) {
        actor.velocity.x = -actor.velocity.x;
    }
    if (kept.y != actor.pos.y) {
        actor.velocity.y = -actor.velocity.y;
    }
    actor.velocity = _wall_rebound_direction(actor.velocity);
    actor.pos = kept;
}

// Keeps the speed and changes the direction only when one part is thinner than WALL_MIN_AXIS. If
// that limit were 0.6, a direction of about (0.1, -0.99) would become (0.6, -0.8). The signs are
// kept, so the actor still leaves the wall it has just hit.
Vec2 MemeMatch::_wall_rebound_direction(Vec2 velocity) {
    const double speed = velocity.length();
    if (speed <= STILL_SPEED) {
        return velocity;
    }
    // The length of the other part that makes the tilted direction a unit vector again; without it
    // the tilt would change the actor's speed.
    static const double other_axis = std::sqrt(1.0 - WALL_MIN_AXIS * WALL_MIN_AXIS);
    Vec2 direction = velocity / speed;
    // A direction too close to one axis bounces back and forth along it; tilt it.
    const auto tilt = [&](double& thin, double& wide) {
        double thin_sign = thin < 0.0 ? -1.0 : 1.0;
        // A part this close to 0 has no side worth keeping, so one is drawn at random. The
        // generator is used only in this case.
        if (std::abs(thin) <= STILL_DIRECTION) {
            thin_sign = _rng.randf() < 0.5 ? -1.0 : 1.0;
        }
        const double wide_sign = wide < 0.0 ? -1.0 : 1.0;
        thin = WALL_MIN_AXIS * thin_sign;
        wide = other_axis * wide_sign;
    };
    if (std::abs(direction.x) < WALL_MIN_AXIS) {
        tilt(direction.x, direction.y);
    } else if (std::abs(direction.y) < WALL_MIN_AXIS) {
        tilt(direction.y, direction.x);
    }
    return direction * speed;
}

void MemeMatch::_update_judgments() {
    std::array<bool, 2> pending{false, false};
    for (int side = 0; side < 2; ++side) {
        MemeActor& judge = actors[side];
        if (judge.skill != MemeSkillKind::JUDGMENT || judge.fallen() || actors[1 - side].fallen()) {
            continue;
        }
        const MemeSkill& skill = skill_of(side);
        // A skill without a first_delay counts as having a delay of 0.
        if (elapsed + TIME_SLACK < skill.first_delay.value_or(0.0)) {
            continue;
        }
        // The sword depends on the first delay alone. It is taken up before the cooldown and the
        // seal are looked at, so a sealed judge gets it too, and from then on _collide deals sword
        // hits instead of plain contact hits.
        judge.sword = true;
        if (judge.skill_cooldown > TIME_SLACK) {
            continue;
        }
        judge.skill_cooldown = skill.cooldown;
        // A sealed judge passes nothing this time, but its cooldown still restarts.
        pending[side] = !judge.sealed();
    }
    // Both sides are decided before either seal lands, so a mirror match seals both.
    for (int side = 0; side < 2; ++side) {
        if (!pending[side]) {
            continue;
        }
        MemeActor& enemy = actors[1 - side];
        // Set, not added: a seal on an enemy that is still sealed replaces the time left. With 2 s
        // left and a duration of 5 s, the enemy is sealed for 5 s, not 7.
        enemy.seal_left = skill_of(side).seal_duration;
        _release(side, MemeRecordKey::JUDGMENT);
        _add_effect(MemeEffectKind::JUDGMENT, enemy.pos, JUDGMENT_LIFE);
    }
}

// A new grab is held in the same step, so the victim is put in place at once and the drag's first
// step of time counts.
void MemeMatch::_update_drag() {
    if (!drag) {
        _grab();
        if (!drag) {
            return;
        }
    }
    _hold_drag();
}

void MemeMatch::_grab() {
    std::array<int, 2> candidates{};
    int count = 0;
    // A pull by either side rules out a grab, since both would set the position of the same actor.
    const bool anyone_pulling = actors[0].pulling() || actors[1].pulling();
    for (int side = 0; side < 2; ++side) {
        const MemeActor& dragger = actors[side];
        const MemeActor& enemy = actors[1 - side];
        if (dragger.skill != MemeSkillKind::DRAG || dragger.fallen() || enemy.fallen() || dragger.sealed() ||
            dragger.skill_cooldown > 0.0 || anyone_pulling) {
            continue;
        }
        if (dragger.pos.distance_to(enemy.pos) <= skill_of(side).grab_range) {
            candidates[count++] = side;
        }
    }
    if (count == 0) {
        return;
    }
    // Two draggers can come into range in the same step, but only one drag can run, so chance
    // picks. A single candidate costs no random draw.
    const int side = count == 1 ? candidates[0] : candidates[_rng.randi_range(0, count - 1)];
    const MemeSkill& skill = skill_of(side);
    MemeActor& dragger = actors[side];
    drag = MemeDrag{side, 0.0, 0};
    // The cooldown starts at the grab, not at the throw. Setting knock_left to the whole duration
    // keeps _move from resetting drag_speed to the base speed, and the dragger heads directly away
    // from its enemy.
    dragger.skill_cooldown = skill.cooldown;
    dragger.cast_left = skill.duration;
    dragger.knock_left = skill.duration;
    dragger.velocity = direction_or_fallback(actors[1 - side].pos, dragger.pos) * skill.drag_speed;
    _release(side, MemeRecordKey::DRAG);
}

// Needs a running drag. Places the victim, deals the parts that are due and ends the drag when its
// time is up or the victim falls.
void MemeMatch::_hold_drag() {
    const int side = drag->side;
    MemeActor& dragger = actors[side];
    MemeActor& victim = actors[drag->victim()];
    if (dragger.fallen() || victim.fallen()) {
        _end_drag(false);
        return;
    }
    const MemeSkill& skill = skill_of(side);
    drag->elapsed += STEP;

    // The victim trails behind, or goes in front where there is no room behind.
    const Vec2 offset = at_speed(dragger.velocity, 1.0) * (rules.arena.radius * DRAG_HOLD_RADII);
    Vec2 place = dragger.pos - offset;
    if (bounds(place) != place) {
        place = dragger.pos + offset;
    }
    // Clamped once more, because the place in front may be out of bounds as well.
    victim.pos = bounds(place);

    // The k-th of n equal parts falls at k / n of the drag; a drag without
    // duration deals them all at once.
    const int parts = skill.drag_parts();
    // For a drag of 2 s with 40 damage in 4 parts, 0.5 s gives a share of 0.25, so floor(0.25 * 4)
    // = 1 part of 10 is due. The cap at `parts` stops the slack or a late step from owing one
    // more.
    int due = parts;
    if (skill.duration > 0.0) {
        const double share = (drag->elapsed + TIME_SLACK) / skill.duration;
        due = static_cast<int>(std::min(static_cast<double>(parts), std::floor(share * parts)));
    }
    while (drag->ticks < due) {
        // Counted before the hit, so a part that is dodged is used up and not tried again in the
        // next step.
        ++drag->ticks;
        hit(side, MemeRecordKey::DRAG, skill.damage / parts);
    }
    // A fallen victim ends the drag early and is not thrown.
    if (drag->elapsed + TIME_SLACK >= skill.duration || victim.fallen()) {
        _end_drag(!victim.fallen());
    }
}

void MemeMatch::_end_drag(bool with_throw) {
    const int side = drag->side;
    MemeActor& dragger = actors[side];
    MemeActor& victim = actors[drag->victim()];
    const MemeCharacter& spec = character_of(side);
    dragger.knock_left = 0.0;
    dragger.cast_left = 0.0;
    dragger.velocity = at_speed(dragger.velocity, spec.speed);
    // The two bodies are next to each other when the drag ends. Starting both contact cooldowns
    // keeps _collide, which runs later in the same step, from dealing contact hits right after the
    // throw.
    dragger.contact_cd = rules.arena.collision_cooldown;
    victim.contact_cd = rules.arena.collision_cooldown;
    if (with_throw) {
        const Vec2 direction = direction_or_fallback(dragger.pos, victim.pos);
        victim.velocity = direction * spec.skill.throw_speed;
        // Without this time _move would bring the throw speed back to the victim's base speed in
        // the next step.
        victim.knock_left = spec.skill.throw_duration;
        _add_effect(MemeEffectKind::KICK, victim.pos, KICK_LIFE);
        // _add_effect appends, so back() is the mark just made.
        effects.back().direction = direction;
    }
    drag.reset();
}

void MemeMatch::_update_skills() {
    // Kicks are collected and dealt after both sides have acted. If side 0's kick landed inside
    // the loop and felled side 1, side 1 would lose its own action in this step.
    std::vector<QueuedKick> kicks;
    for (int side = 0; side < 2; ++side) {
        MemeActor& actor = actors[side];
        if (actor.fallen() || actors[1 - side].fallen() || _dragged(side)) {
            continue;
        }
        // Comes before the seal is checked, so a seal stops new casts but not a pull that is
        // already running.
        if (actor.pulling()) {
            _update_pull(side, kicks);
        }
        // The judge and the dragger act in their own updates.
        if (actor.skill == MemeSkillKind::JUDGMENT || actor.skill == MemeSkillKind::DRAG || actor.sealed() ||
            actor.skill_cooldown > 0.0) {
            continue;
        }
        _use_skill(side);
    }
    for (const QueuedKick& kick : kicks) {
        hit(kick.side, MemeRecordKey::BLUE_KICK, kick.damage);
    }
    // Runs after both casts, so a slash fired in this step also makes its first move in it.
    _update_projectiles();
}

void MemeMatch::_update_pull(int side, std::vector<QueuedKick>& kicks) {
    MemeActor& puller = actors[side];
    MemeActor& enemy = actors[1 - side];
    const MemeSkill& skill = skill_of(side);
    count_down(puller.pull_left);
    const Vec2 direction = direction_or_fallback(puller.pos, enemy.pos);
    const Vec2 hold = puller.pos + direction * PULL_HOLD_DISTANCE;
    // Draws the enemy towards a point PULL_HOLD_DISTANCE in front of the puller, not onto the
    // puller itself. An enemy closer than that is moved outwards to the same point.
    enemy.pos = bounds(move_toward(enemy.pos, hold, skill.pull_speed * STEP));
    // The kick comes only in the step in which the pull runs out, and only if the enemy is within
    // reach by then; otherwise the pull ends without one.
    if (puller.pulling() || !(puller.pos.distance_to(enemy.pos) < KICK_REACH)) {
        return;
    }
    kicks.push_back({side, skill.kick_damage});
    // The push is set here, while the dodge is rolled later in hit, so an enemy that dodges the
    // kick's damage is still thrown back.
    enemy.velocity = direction * skill.kick_speed;
    enemy.knock_left = skill.kick_duration;
    _add_effect(MemeEffectKind::KICK, enemy.pos, KICK_LIFE);
    effects.back().direction = direction;
    sounds.push_back(MemeSound::USER_PUNCH);
}

void MemeMatch::_use_skill(int side) {
    MemeActor& actor = actors[side];
    const MemeSkill& skill = skill_of(side);
    // Cooldown and cast pose start for every kind that gets here, whether or not the skill goes on
    // to reach the enemy.
    actor.skill_cooldown = skill.cooldown;
    actor.cast_left = skill.pose_time();
    switch (actor.skill) {
        case MemeSkillKind::PULL_KICK:
            // Only starts the timer; _update_pull does the work from the next step on. A missing
            // duration counts as 0, so no pull follows.
            actor.pull_left = skill.pull_duration.value_or(0.0);
            _release(side, MemeRecordKey::BLUE_KICK);
            break;
        case MemeSkillKind::SLASH:
            _fire_slash(side);
            break;
        case MemeSkillKind::SWAP:
            _teleport(side);
            break;
        case MemeSkillKind::SUMMON:
            _call_summons(side);
            break;
        // _update_skills passes over these two kinds before it calls this method.
        case MemeSkillKind::JUDGMENT:
        case MemeSkillKind::DRAG:
            break;
    }
}

// Aims once, at where the enemy stands now. The slash then flies straight with the speed, damage
// and life it was given here.
void MemeMatch::_fire_slash(int side) {
    const MemeSkill& skill = skill_of(side);
    const MemeActor& actor = actors[side];
    MemeProjectile slash;
    slash.side = side;
    slash.pos = actor.pos;
    // An enemy on the very same spot gets a slash that stands still and hits at once.
    slash.velocity = actor.pos.direction_to(actors[1 - side].pos) * skill.projectile_speed;
    slash.radius = skill.projectile_radius;
    slash.damage = skill.damage;
    slash.life = skill.projectile_lifetime;
    projectiles.push_back(slash);
    _release(side, MemeRecordKey::SLASH);
    sounds.push_back(MemeSound::SLASH);
}

void MemeMatch::_teleport(int side) {
    MemeActor& actor = actors[side];
    const double radius = rules.arena.radius;
    const Vec2 old_pos = actor.pos;
    // x is drawn before y, and a seed's outcome depends on that order. The ranges leave one radius
    // to each wall, so no clamp is needed: a width of 1000 and a radius of 50 give x from 50 to
    // 950.
    const double x = _rng.randf_range(radius, rules.arena.width - radius);
    const double y = _rng.randf_range(radius, rules.arena.height - radius);
    actor.pos = Vec2{x, y};
    actor.buff_left = skill_of(side).buff_duration;
    _release(side, MemeRecordKey::SWAP);
    _add_effect(MemeEffectKind::SWAP, old_pos, SWAP_LIFE);
    _add_effect(MemeEffectKind::SWAP, actor.pos, SWAP_LIFE);
}

void MemeMatch::_call_summons(int side) {
    const MemeSkill& skill = skill_of(side);
    // The use is recorded even when there is no room for another summon.
    _release(side, MemeRecordKey::SUMMON);
    const auto live = std::count_if(summons.begin(), summons.end(),
                                    [side](const MemeSummon& summon) { return summon.side == side; });
    // The file's numbers may have fractions, so they are rounded down. With a maximum of 6, 5
    // alive and 3 per cast, room is 1 and one summon appears. A count of 0 or below skips the loop
    // and draws no angle.
    const int room = static_cast<int>(std::floor(skill.max_summons)) - static_cast<int>(live);
    const int count = std::min(static_cast<int>(std::floor(skill.summon_count)), room);
    for (int i = 0; i < count; ++i) {
        const double angle = _rng.randf_range(0.0, 2.0 * std::numbers::pi);
        MemeSummon summon;
        summon.side = side;
        summon.pos = bounds(actors[side].pos + Vec2::from_angle(angle) * SUMMON_SPAWN_DISTANCE);
        summon.life = skill.lifetime;
        summons.push_back(summon);
    }
}

void MemeMatch::_update_projectiles() {
    for (MemeProjectile& slash : projectiles) {
        const Vec2 from = slash.pos;
        slash.pos += slash.velocity * STEP;
        slash.life -= STEP;
        const MemeActor& target = actors[1 - slash.side];
        // The slash flies on until its life ends but cannot hit an enemy that has already fallen.
        if (target.fallen()) {
            continue;
        }
        // Measures from the whole path of this step, not just its end, so a fast slash cannot jump
        // over the enemy: at 6000 units per second it covers 50 units in one step.
        if (duel_math::segment_point_distance(from, slash.pos, target.pos) <=
            rules.arena.radius + slash.radius) {
            // Used up even when the hit is dodged.
            hit(slash.side, MemeRecordKey::SLASH, slash.damage);
            slash.life = 0.0;
        }
    }
    std::erase_if(projectiles, [](const MemeProjectile& slash) { return slash.life <= 0.0; });
}

void MemeMatch::_update_summons() {
    for (MemeSummon& summon : summons) {
        summon.life -= STEP;
        count_down(summon.cooldown);
        // Life is spent before acting, so a summon whose time ends in this step neither moves nor
        // strikes.
        if (summon.life <= 0.0) {
            continue;
        }
        const MemeActor& enemy = actors[1 - summon.side];
        // Checked for each summon, so when one of them fells the enemy, those after it in the list
        // vanish in the same step without striking.
        if (actors[summon.side].fallen() || enemy.fallen()) {
            summon.life = 0.0;
            continue;
        }
        const MemeSkill& skill = skill_of(summon.side);
        summon.pos = bounds(move_toward(summon.pos, enemy.pos, skill.summon_speed * STEP));
        if (summon.pos.distance_to(enemy.pos) <= rules.arena.radius + SUMMON_REACH &&
            summon.cooldown <= 0.0) {
            summon.cooldown = skill.attack_interval;
            hit(summon.side, MemeRecordKey::SUMMON, skill.damage);
        }
    }
    std::erase_if(summons, [](const MemeSummon& summon) { return summon.life <= 0.0; });
}

void MemeMatch::_collide() {
    const Vec2 delta = actors[1].pos - actors[0].pos;
    const double reach = rules.arena.radius * 2.0;
    const double distance = delta.length();
    // Bodies that just touch, at exactly two radii, do not collide.
    if (!(distance < reach)) {
        return;
    }
    const Vec2 normal = distance > COINCIDENT ? delta / distance : FALLBACK_DIRECTION;
    // Each body takes half of the overlap. With a radius of 50 and centres 90 apart, the overlap
    // is 10.01, each moves 5.005 and they end 100.01 apart, unless a wall holds one back.
    const double overlap = reach - distance + COLLISION_CLEARANCE;
    actors[0].pos = bounds(actors[0].pos - normal * (overlap / 2.0));
    actors[1].pos = bounds(actors[1].pos + normal * (overlap / 2.0));

    for (int side = 0; side < 2; ++side) {
        MemeActor& actor = actors[side];
        const Vec2 away = side == 0 ? -normal : normal;
        // Negative when the actor is moving towards the other one; only then is that part of its
        // velocity mirrored. With `away` (1, 0), a velocity of (-300, 40) gives -300 and becomes
        // (300, 40). An actor already on its way out keeps its course.
        const double into = actor.velocity.dot(away);
        if (into < 0.0) {
            actor.velocity -= away * (2.0 * into);
        }
        // Every contact hit lands on its own, so both may fall in one collision.
        if (drag || actor.contact_cd > 0.0 || actors[0].pulling() || actors[1].pulling()) {
            continue;
        }
        // The cooldown starts and the use is recorded before the hit is settled, so a dodged
        // contact costs the attacker its turn as well.
        actor.contact_cd = rules.arena.collision_cooldown;
        const MemeRecordKey key = actor.sword ? MemeRecordKey::EXECUTION_SWORD : MemeRecordKey::CONTACT;
        _release(side, key);
        hit(side, key, character_of(side).contact);
    }
}

// The steps build on each other: the dodge comes first, so a dodged hit rolls no black flash; then
// bonuses and the sword set the amount; last, the amount is cut to the health left. A fallen
// victim or an amount that is not above 0 ends it before any draw.
void MemeMatch::hit(int side, MemeRecordKey key, double amount) {
    if (actors.size() != 2 || (side != 0 && side != 1)) {
        return;
    }
    const int victim_side = 1 - side;
    MemeActor& victim = actors[victim_side];
    const MemeActor& attacker = actors[side];
    if (victim.fallen() || !(amount > 0.0)) {
        return;
    }
    if (_dodges(victim_side)) {
        return;
    }
    if (attacker.skill == MemeSkillKind::SWAP && attacker.buff_left > 0.0 && key == MemeRecordKey::CONTACT) {
        const MemeSkill& skill = skill_of(side);
        // With a contact of 40, a bonus of 0.5 and a multiplier of 2, the hit deals 60, or 120 as
        // a black flash. Changing `key` makes the record, the number and the sounds below treat it
        // as a black flash.
        amount *= 1.0 + skill.damage_bonus;
        if (_rng.randf() < skill.black_flash_chance) {
            amount *= skill.black_flash_multiplier;
            key = MemeRecordKey::BLACK_FLASH;
            _release(side, MemeRecordKey::BLACK_FLASH);
            _add_effect(MemeEffectKind::BLACK_FLASH, victim.pos, BLACK_FLASH_LIFE);
        }
    }
    if (key == MemeRecordKey::EXECUTION_SWORD) {
        const MemeSkill& skill = skill_of(side);
        // The sword ignores the amount passed in and takes a share of the victim's maximum health.
        // With 1200 maximum, a ratio of 0.1 and a threshold of 0.2, a victim at 350 would keep
        // 230, which is below 240, so it loses all 350. At 360 it keeps exactly 240 and is not
        // executed.
        amount = victim.max_hp * skill.sword_damage_ratio;
        if (victim.hp - amount < victim.max_hp * skill.execute_threshold - TIME_SLACK) {
            amount = victim.hp;
            _add_effect(MemeEffectKind::JUDGMENT, victim.pos, JUDGMENT_LIFE);
        }
    }
    // Damage beyond the health left is not counted: a hit of 50 on 30 health records and shows 30.
    const double dealt = std::min(amount, victim.hp);
    if (!(dealt > 0.0)) {
        return;
    }
    victim.hp = std::max(0.0, victim.hp - dealt);
    victim.hit_flash = HIT_FLASH;
    record.record_damage(side, meme_record_key::id(key), dealt);
    _damage_number(victim_side, key, dealt);
    switch (key) {
        case MemeRecordKey::BLACK_FLASH:
            sounds.push_back(MemeSound::BLACK_FLASH);
            sounds.push_back(MemeSound::FLASH_IMPACT);
            break;
        case MemeRecordKey::CONTACT:
        case MemeRecordKey::DRAG:
            sounds.push_back(MemeSound::USER_PUNCH);
            break;
        case MemeRecordKey::EXECUTION_SWORD:
            sounds.push_back(MemeSound::EXECUTION_SWORD);
            break;
        default:
            // A slash sounds when fired and a kick when kicking.
            break;
    }
}

bool MemeMatch::_dodges(int victim_side) {
    const MemeActor& victim = actors[victim_side];
    if (victim.skill != MemeSkillKind::DRAG) {
        return false;
    }
    // Only a victim with the drag skill gets this far, so hits on the others use no random draw.
    if (!(_rng.randf() < skill_of(victim_side).dodge_chance)) {
        return false;
    }
    record.evade(victim_side);
    _add_effect(MemeEffectKind::DODGE, victim.pos, DODGE_LIFE);
    effects.back().text = DODGE_TEXT;
    return true;
}

void MemeMatch::_damage_number(int victim, MemeRecordKey key, double amount) {
    // Summon hits close together add up in one number. The window runs from the number's creation
    // and is not extended by later hits. The text is rounded from the sum, so two hits of 0.4 show
    // 1, not 0.
    if (key == MemeRecordKey::SUMMON) {
        for (MemeEffect& effect : effects) {
            if (effect.kind == MemeEffectKind::DAMAGE && effect.victim == victim &&
                effect.attack == MemeRecordKey::SUMMON && elapsed - effect.created <= SUMMON_NUMBER_MERGE) {
                effect.amount += amount;
                effect.text = rounded_text(effect.amount);
                return;
            }
        }
    }
    // Counted before the new number is added, so numbers on one victim take lanes 0, 1, 2 and then
    // 0 again.
    const auto shown = std::count_if(effects.begin(), effects.end(), [victim](const MemeEffect& effect) {
        return effect.kind == MemeEffectKind::DAMAGE && effect.victim == victim;
    });
    _add_effect(MemeEffectKind::DAMAGE, actors[victim].pos,
                key == MemeRecordKey::BLACK_FLASH ? BLACK_FLASH_DAMAGE_LIFE : DAMAGE_LIFE);
    MemeEffect& number = effects.back();
    number.victim = victim;
    number.attack = key;
    number.amount = amount;
    number.created = elapsed;
    number.lane = static_cast<int>(shown % DAMAGE_LANES);
    number.text = rounded_text(amount);
}

void MemeMatch::_add_effect(MemeEffectKind kind, Vec2 pos, double life) {
    MemeEffect effect;
    effect.kind = kind;
    effect.pos = pos;
    effect.life = life;
    // life runs down in _step while duration keeps the total.
    effect.duration = life;
    effects.push_back(std::move(effect));
}

void MemeMatch::_release(int side, MemeRecordKey key) {
    record.release(side, meme_record_key::id(key));
}

void MemeMatch::finish() {
    // A second call does nothing, so the winner and the frozen record stay as the first call left
    // them.
    if (ended || actors.size() != 2) {
        return;
    }
    ended = true;
    drag.reset();
    const bool first_stands = !actors[0].fallen();
    const bool second_stands = !actors[1].fallen();
    if (first_stands && !second_stands) {
        winner = 0;
    } else if (second_stands && !first_stands) {
        winner = 1;
    } else {
        winner = -1;  // both fell, or the time ran out with both standing
    }
    // Has to come after the winner is set, because the snapshot copies it.
    record.freeze_with(_snapshot());
}

BattleSnapshot MemeMatch::_snapshot() const {
    BattleSnapshot snapshot;
    for (int side = 0; side < 2; ++side) {
        const MemeActor& actor = actors[side];
        const MemeCharacter& spec = character_of(side);
        BattleSnapshotSide& entry = snapshot.sides[side];
        // Assigns only the base part of the entry, the recorded statistics; the fields below come
        // from the actor and its character.
        static_cast<BattleSideStats&>(entry) = record.side(side);
        entry.id = actor.key;
        entry.name = actor.name;
        // The awakened portrait needs both the sword and an image path; a character without one
        // keeps its normal portrait.
        entry.portrait =
            actor.sword && !spec.awakened_portrait.empty() ? spec.awakened_portrait : spec.portrait;
        entry.hp = actor.hp;
        entry.max_hp = actor.max_hp;
        for (auto& [id, row] : entry.skills) {
            // An id without a caption is shown as the id itself.
            row.name = std::string(meme_record_key::caption(id).value_or(id));
        }
    }
    snapshot.winner = winner;
    snapshot.player = 0;
    snapshot.duration = elapsed;
    snapshot.last_hit = record.last_hit();
    return snapshot;
}

/*
 * Runs a training battle on top of ArenaMatch: both fighters walk by themselves along stored
 * headings, turn at walls, and on touching either trade punches or lock into a timed melee clash.
 * A frame first runs the launch and clash clocks, then the base tick. Inside a step the order is
 * pursuit, base step, enemy skills, clamping, then the enemy's next decision. Stages that can deal
 * damage are followed by a check of `ended`, so nothing later acts on a finished battle. The clash
 * timer is shared widely: while it runs it stops movement, knockback, launches, enemy decisions
 * and the end check.
 */
#include "training/TrainingMatch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "duel/DamageKind.h"
#include "duel/DuelMath.h"
#include "duel/SkillKeys.h"
#include "training/TrainingCatalog.h"

namespace {

using duel_math::clamp_point;
using duel_math::direction_or;
using duel_math::finite;
using duel_math::non_negative;
using duel_math::one_of;
using Pinball = TrainingRules;

constexpr std::string_view DOMAIN = SkillKeys::DOMAIN;
constexpr std::string_view PUNCH = "punch";

// Multiplies axis by axis, so a share of (0.25, 0.5) of a 1200 by 800 arena is the point (300,
// 400).
Vec2 scaled(Vec2 size, Vec2 share) {
    return Vec2{size.x * share.x, size.y * share.y};
}

}  // namespace

// A null table makes the constructor below choose the unadjusted definitions.
TrainingMatch::TrainingMatch() : TrainingMatch(nullptr) {}

// The pinball battles are fought away from the ruins, so by default the
// fighters come as their own files give them, without the ruins' adjustments.
TrainingMatch::TrainingMatch(std::shared_ptr<const Definitions> definitions, Rng random,
                             std::shared_ptr<const DuelV2Settings> settings)
    : ArenaMatch(definitions ? std::move(definitions)
                             // The table lives for the whole program; share it without owning.
                             : std::shared_ptr<const Definitions>(std::shared_ptr<const Definitions>{},
                                                                  &unadjusted_definitions()),
                 random, std::move(settings)) {
    // Called from the body, once the base and this class's own members exist, because it writes to
    // both.
    reset();
}

// ---------------------------------------------------------------------------
// Set-up and the lifecycle

bool TrainingMatch::configure_training(int choice, const TrainingNode& node, double health_ratio,
                                       const TrainingEncounterOverrides& overrides) {
    // Loaded first: the reset at the end of _configure() already asks for rule values such as the
    // arena size and the full charge time.
    training_config = TrainingRules::load();
    return _configure(choice, TrainingCatalog::encounter(node, overrides), health_ratio);
}

bool TrainingMatch::_configure(int choice, std::optional<TrainingEncounter> battle, double health_ratio) {
    encounter = std::move(battle);
    // NaN is caught before the clamp, which would let it through because every comparison with NaN
    // is false, and the player's starting health would then be NaN. Other values are pulled into
    // range: 1.4 becomes 1 and -0.2 becomes 0.
    initial_health_ratio = std::isnan(health_ratio) ? 1.0 : std::clamp(health_ratio, 0.0, 1.0);
    // With no encounter the match is still reset, but choices, roster and scales keep their
    // earlier values, and start() then refuses to begin.
    if (!encounter) {
        reset();
        return false;
    }
    // An index the roster doesn't know falls back to a fixed fighter instead of failing the
    // set-up.
    const int pick = FighterRoster::at(choice) ? choice : FighterRoster::VEYL_INDEX;
    // Side 1 carries this index in curse battles too; the definition it is given comes from the
    // encounter, in the roster entry below.
    choices = {pick, FighterRoster::MORRAK_INDEX};
    scales = {};
    roster = {definitions()[static_cast<size_t>(pick)],
              std::make_shared<const CombatantDefinition>(encounter->definition)};
    player_index = PLAYER;
    side_scales[PLAYER] = SideScale{1.0, 1.0, 1.0, 0.0};
    side_scales[ENEMY] = SideScale{encounter->health_scale, encounter->damage_scale, 1.0, 0.0};
    // Must come last, since reset() reads the encounter and the health ratio stored above.
    reset();
    return true;
}

// The base reset goes first because the rest builds on its result: placing needs each fighter's
// radius, and the starting health needs the player's maximum. With a maximum of 1200 and a ratio
// of 0.4 the player begins at 480; the enemy's health is left as the base set it.
void TrainingMatch::reset() {
    ArenaMatch::reset();
    for (int side = 0; side < 2; ++side) {
        fighters[side].pos = _place(side);
    }
    ai_enabled = false;
    // A new object drops attacks, fields, the shield and the list of used skills together, which
    // is also what lets the enemy open its domain again in the next battle.
    enemy_skills = TrainingEnemy{};
    if (encounter) {
        enemy_skills.configure(*encounter);
    }
    auto_directions = {START_HEADINGS[0].normalized(), START_HEADINGS[1].normalized()};
    charge_active = false;
    charge_time = 0.0;
    launch_cooldown = 0.0;
    // The slow-motion allowance starts equal to one full charge.
    slow_budget = non_negative(rule(Pinball::LAUNCH_CHARGE));
    melee_clash_left = 0.0;
    enemy_tap_left = 0.0;
    contact_ready = true;
    contact_pause = 0.0;
    pursuit_left = 0.0;
    enemy_decision_left = FIRST_DECISION;
    HealthComponent& health = fighters[PLAYER].health;
    health.current_hp = health.max_hp * initial_health_ratio;
}

// The share gives the spot and the clamp takes the fighter's radius into account, so this may run
// only after the fighter has its definition.
Vec2 TrainingMatch::_place(int side) const {
    const Vec2 arena = arena_size();
    return clamp_point(scaled(arena, START_SHARES[static_cast<size_t>(side)]),
                       fighters[side].definition.radius, arena);
}

void TrainingMatch::start() {
    if (!encounter) {
        return;
    }
    ArenaMatch::start();
}

Vec2 TrainingMatch::arena_size() const {
    return Vec2{rule(Pinball::ARENA_WIDTH), rule(Pinball::ARENA_HEIGHT)};
}

// ---------------------------------------------------------------------------
// The frame tick and the time scale

void TrainingMatch::tick(double delta) {
    // Written as !(delta > 0.0) so that NaN is refused along with zero and negative time; infinity
    // needs the second test.
    if (paused || ended || !(delta > 0.0) || !std::isfinite(delta)) {
        return;
    }
    // The cooldown, the charge and the slow budget count the delta as passed in, not a step's dt.
    launch_cooldown = count_down(launch_cooldown, delta);
    if (charge_active) {
        charge_time = std::min(non_negative(rule(Pinball::LAUNCH_CHARGE)), charge_time + delta);
        slow_budget = count_down(slow_budget, delta);
    }
    // An enemy tap, or the end check when the clash runs out, can finish the battle here, before
    // the base tick.
    _tick_clash(delta);
    if (ended) {
        return;
    }
    ArenaMatch::tick(delta);
}

// The tap clock may go below zero and is then set back to the full interval, so a frame gives at
// most one tap. With 0.1 s left and a frame of 0.25 s it reaches -0.15, one tap lands and the
// overshoot is dropped. It also keeps falling while the enemy is stunned or void-locked, so a
// delayed tap lands on the first frame it is able to act, if the clash still runs.
void TrainingMatch::_tick_clash(double delta) {
    if (melee_clash_left <= 0.0) {
        return;
    }
    melee_clash_left = count_down(melee_clash_left, delta);
    enemy_tap_left -= delta;
    const DuelFighter& enemy = fighters[ENEMY];
    if (enemy_tap_left <= SUM_TOLERANCE && enemy.alive() && enemy.stun <= 0.0 && !void_locked(ENEMY)) {
        enemy_tap_left = rule(Pinball::ENEMY_CLASH_TAP_INTERVAL);
        DamageExtras extra;
        extra.preserve_chain = true;
        damage(ENEMY, std::string(DamageKind::BODY),
               enemy.definition.base_attack() * rule(Pinball::CLASH_PUNCH_MULTIPLIER), 0.0, extra);
    }
    // _check_end() does nothing while the clash timer is above zero, so it has to be asked again
    // here; otherwise a fighter felled during the clash would not be judged at this point.
    if (melee_clash_left <= 0.0) {
        _bounce();
        _check_end();
    }
}

// Charging can only slow the match further, never speed up a slowdown the base already has. Once
// the budget is spent, a charge that is still held goes on at the inherited speed.
double TrainingMatch::time_scale() const {
    const double inherited = ArenaMatch::time_scale();
    if (charge_active && slow_budget > 0.0) {
        return std::min(inherited, non_negative(rule(Pinball::CHARGE_TIME_SCALE)));
    }
    return inherited;
}

// ---------------------------------------------------------------------------
// The step

void TrainingMatch::_step(double dt) {
    // Pursuit moves the player before the base step, so the base works with the new position.
    contact_pause = count_down(contact_pause, dt);
    _tick_pursuit(dt);
    if (ended) {
        return;
    }
    ArenaMatch::_step(dt);
    if (ended) {
        return;
    }
    // Runs after the base step, so shaped attacks are resolved against where the fighters have
    // moved to.
    enemy_skills.tick(*this, dt);
    if (ended) {
        return;
    }
    // Catches whatever the stages above did to the positions, so the decision that follows aims at
    // a point inside the arena.
    _clamp_to_arena();
    _decide(dt);
}

// The distance is tested after the timer has been counted down, so a player who is close enough on
// the very last step still lands the flash. The timer also runs on while the player is stunned or
// void-locked, when no ground is gained.
void TrainingMatch::_tick_pursuit(double dt) {
    if (pursuit_left <= 0.0) {
        return;
    }
    pursuit_left = count_down(pursuit_left, dt);
    DuelFighter& player = fighters[PLAYER];
    if (gap(PLAYER) <= PURSUIT_GAP) {
        // Cleared before the strike, so one pursuit gives one flash and damage() stops voiding the
        // enemy's hits from here on.
        pursuit_left = 0.0;
        _black_flash(PLAYER, false);
        if (!ended) {
            _bounce();
        }
        return;
    }
    if (void_locked(PLAYER) || player.stun > 0.0) {
        return;
    }
    const Vec2 to_enemy = fighters[ENEMY].pos - player.pos;
    const double reach = non_negative(rule(Pinball::BLACK_FLASH_PURSUIT_SPEED)) * dt;
    // Lands exactly on the enemy when the step would reach or pass it, which prevents overshoot
    // and keeps a zero-length vector from being normalised. At speed 1000 and a dt of 0.02 the
    // reach is 20: a distance of 15 is closed at once, one of 50 shrinks to 30.
    player.pos =
        to_enemy.length() <= reach ? fighters[ENEMY].pos : player.pos + to_enemy.normalized() * reach;
}

void TrainingMatch::_clamp_to_arena() {
    const Vec2 arena = arena_size();
    for (DuelFighter& f : fighters) {
        f.pos = clamp_point(f.pos, f.definition.radius, arena);
    }
}

void TrainingMatch::_decide(double dt) {
    // It keeps falling through a clash, so the first step after one decides at once.
    enemy_decision_left -= dt;
    if (enemy_decision_left > SUM_TOLERANCE || melee_clash_left > 0.0) {
        return;
    }
    // Restarted before a skill is chosen, so an empty choice or a refused cast also waits a full
    // interval before the next try.
    enemy_decision_left = rule(Pinball::ENEMY_DECISION_INTERVAL);
    if (!encounter) {
        return;
    }
    const std::string key = enemy_skills.choose_skill(*this, encounter->allowed_skills);
    if (key.empty()) {
        return;
    }
    // These casts go through the match, so the key is marked as used here, and only if the cast
    // was accepted. A curse's domain has already marked itself by then; `used` is a set, so the
    // second insert changes nothing.
    if (is_morrak(ENEMY) || key == DOMAIN) {
        if (cast(ENEMY, key, fighters[PLAYER].pos)) {
            enemy_skills.used.insert(key);
        }
        return;
    }
    enemy_skills.cast(*this, key);
}

// ---------------------------------------------------------------------------
// Pinball movement, contacts and the bounce

void TrainingMatch::move_fighter(int side, double dt, double speed, bool rooted) {
    if (side != PLAYER && side != ENEMY) {
        return;
    }
    DuelFighter& f = fighters[side];
    // Both fighters stand still in a clash. Velocity is cleared as well, so a launch or knockback
    // from before it doesn't resume afterwards.
    if (melee_clash_left > 0.0) {
        f.move = Vec2{};
        f.velocity = Vec2{};
        return;
    }
    Vec2& heading = auto_directions[static_cast<size_t>(side)];
    const Vec2 arena = arena_size();
    const double edge = f.definition.radius + WALL_TURN_MARGIN;
    // The sign is set, not flipped. A fighter may stay inside the margin for several steps, and
    // flipping would send it back to the wall on every second one: a heading of -0.6 at the left
    // edge becomes 0.6 and stays 0.6.
    if (f.pos.x <= edge) {
        heading.x = std::abs(heading.x);
    }
    if (f.pos.x >= arena.x - edge) {
        heading.x = -std::abs(heading.x);
    }
    if (f.pos.y <= edge) {
        heading.y = std::abs(heading.y);
    }
    if (f.pos.y >= arena.y - edge) {
        heading.y = -std::abs(heading.y);
    }
    // Only the walking is suspended; the base movement is still called with the fighter's
    // velocity. The heading is kept and still turned at walls, so walking resumes along it once
    // the speed drops to COAST_SPEED or the pause ends.
    const bool still = contact_pause > 0.0 || (side == ENEMY && enemy_skills.rushing()) ||
                       f.velocity.length() > COAST_SPEED || f.stun > 0.0 || rooted;
    f.move = still ? Vec2{} : heading;
    ArenaMatch::move_fighter(side, dt, speed, rooted);
}

void TrainingMatch::_contacts() {
    // One touch counts once. After a contact the latch stays shut until the gap exceeds
    // SEPARATION_GAP, otherwise fighters resting against each other would start a new exchange
    // every step.
    const double between = gap(PLAYER);
    if (between > SEPARATION_GAP) {
        contact_ready = true;
    }
    if (between <= CONTACT_GAP && contact_ready && melee_clash_left <= 0.0) {
        contact_ready = false;
        // Covers the player's punch wind-up plus a little more, so neither fighter walks off
        // before the blow is out.
        contact_pause = cast_windup(PLAYER, PUNCH) + CONTACT_PAUSE_EXTRA;
        const DuelFighter& player = fighters[PLAYER];
        const DuelFighter& enemy = fighters[ENEMY];
        const bool may_clash = !player.guard && player.busy <= 0.0 && enemy.busy <= 0.0 &&
                               !void_locked(PLAYER) && !void_locked(ENEMY);
        // The roll is made only when a clash is possible, so a refused one takes no number from
        // the random sequence.
        if (may_clash && rng.randf() < rule(Pinball::CLASH_CHANCE)) {
            melee_clash_left = rule(Pinball::CLASH_SECONDS);
            enemy_tap_left = FIRST_ENEMY_TAP;
            fx("punch_clash", (player.pos + enemy.pos) * 0.5, PLAYER, CLASH_EFFECT_LIFE, "",
               CLASH_EFFECT_RADIUS);
        } else {
            // Pressing and releasing in the same step makes the punch automatic. A guarding or
            // busy side skips it; the player goes first, and the enemy's state is read only after
            // that.
            for (int side = 0; side < 2; ++side) {
                const DuelFighter& f = fighters[side];
                if (!f.guard && f.busy <= 0.0) {
                    punch_press(side);
                    punch_release(side);
                }
            }
            _bounce();
        }
        // Rolled once per contact, whether it became a clash or an exchange of punches.
        if (rng.randf() < rule(Pinball::BLACK_FLASH_CHANCE)) {
            _offer_flash();
        }
    }
    ArenaMatch::_contacts();
}

// Sends the fighters apart by changing headings only, not velocities. With the player at (100,
// 100) and the enemy at (200, 100), the player turns to (-1, 0) and the enemy to (1, 0), each then
// rotated by its own random angle within BOUNCE_SPREAD. If both stand on one point, the fallback
// axis still separates them.
void TrainingMatch::_bounce() {
    const Vec2 away = direction_or(fighters[PLAYER].pos, fighters[ENEMY].pos, Vec2{1.0, 0.0});
    auto_directions[PLAYER] = (away * -1.0).rotated(rng.randf_range(-BOUNCE_SPREAD, BOUNCE_SPREAD));
    auto_directions[ENEMY] = away.rotated(rng.randf_range(-BOUNCE_SPREAD, BOUNCE_SPREAD));
}

void TrainingMatch::_offer_flash() {
    DuelFighter& player = fighters[PLAYER];
    player.flash_offer = true;
    player.punch_chain_left = rule(Pinball::BLACK_FLASH_WINDOW);
}

// ---------------------------------------------------------------------------
// The slingshot and the punch button

bool TrainingMatch::begin_launch() {
    // Energy is only checked here. It is spent on release, at a price worked out there, so a
    // charge that was allowed to start can still be refused.
    const DuelFighter& player = fighters[PLAYER];
    if (paused || ended || launch_cooldown > 0.0 || melee_clash_left > 0.0 || void_locked(PLAYER) ||
        player.stun > 0.0 || player.busy > 0.0 || player.energy < cost(PLAYER, "dash")) {
        return false;
    }
    charge_active = true;
    charge_time = 0.0;
    return true;
}

// Leaves slow_budget as it stands: only a paid launch or a reset refills it, so starting and
// cancelling charges can't stretch the slow motion.
void TrainingMatch::cancel_launch() {
    charge_active = false;
    charge_time = 0.0;
}

bool TrainingMatch::release_launch(Vec2 direction) {
    if (!charge_active) {
        return false;
    }
    // A full charge that takes no time is always full.
    const double full = rule(Pinball::LAUNCH_CHARGE);
    // The share of a full charge: 0.2 s out of 0.8 s gives 0.25.
    const double charge = full > 0.0 ? std::clamp(charge_time / full, 0.0, 1.0) : 1.0;
    // The charge ends before the checks, so a refused release doesn't leave the match slowed. The
    // conditions are tested again because stun, a clash or a void lock may have begun while
    // charging.
    cancel_launch();
    DuelFighter& player = fighters[PLAYER];
    if (paused || ended || melee_clash_left > 0.0 || !finite(direction) ||
        direction.length() < MIN_LAUNCH_DEFLECTION || player.busy > 0.0 || player.stun > 0.0 ||
        void_locked(PLAYER)) {
        return false;
    }
    // The launch price follows the fighter's own dash cost: a launch cost of 12 becomes 24 for a
    // fighter whose dash costs twice the standard.
    const double price =
        non_negative(rule(Pinball::LAUNCH_COST)) * (cost(PLAYER, "dash") / STANDARD_DASH_COST);
    // A failed payment returns before the cooldown, the slow budget, the heading and the velocity
    // are touched.
    if (!player.spend(price)) {
        return false;
    }
    launch_cooldown = rule(Pinball::LAUNCH_COOLDOWN);
    slow_budget = non_negative(full);
    const Vec2 heading = direction.normalized();
    // The walking heading is turned too, so the fighter keeps going this way when the launch speed
    // has faded.
    auto_directions[PLAYER] = heading;
    // Charge picks the speed between the two limits: with 400 and 1000, a charge of 0.25 gives
    // 550.
    player.velocity =
        heading * std::lerp(rule(Pinball::LAUNCH_MIN_SPEED), rule(Pinball::LAUNCH_MAX_SPEED), charge);
    fx("dash", player.pos, PLAYER, LAUNCH_EFFECT_LIFE, "", LAUNCH_EFFECT_RADIUS,
       player.pos + heading * LAUNCH_EFFECT_REACH);
    return true;
}

void TrainingMatch::training_punch() {
    DuelFighter& player = fighters[PLAYER];
    if (paused || ended || void_locked(PLAYER) || player.stun > 0.0) {
        return;
    }
    if (player.flash_offer) {
        // The offer is used up by the press whatever follows: in a clash it strikes at once,
        // outside one it starts a pursuit, and if the player is busy or already pursuing it is
        // simply gone.
        player.flash_offer = false;
        if (melee_clash_left > 0.0) {
            _black_flash(PLAYER, true);
        } else if (pursuit_left <= 0.0 && player.busy <= 0.0) {
            pursuit_left = rule(Pinball::BLACK_FLASH_PURSUIT_LIMIT);
        }
        return;
    }
    if (melee_clash_left <= 0.0) {
        return;  // outside a clash punches come on contact by themselves
    }
    DamageExtras extra;
    extra.preserve_chain = true;
    damage(PLAYER, std::string(DamageKind::BODY),
           player.definition.base_attack() * rule(Pinball::CLASH_PUNCH_MULTIPLIER), 0.0, extra);
    fx("punch_clash", fighters[ENEMY].pos, PLAYER, TAP_EFFECT_LIFE, "", TAP_EFFECT_RADIUS);
    // A tap offers a flash less or more often than a contact by the factor TAP_FLASH_SHARE; a
    // chance of 0.2 and a share of 0.5 would give 0.1.
    if (rng.randf() < rule(Pinball::BLACK_FLASH_CHANCE) * TAP_FLASH_SHARE) {
        _offer_flash();
    }
}

void TrainingMatch::defense_release(int side) {
    // A defence tap never turns an offer into a readied black flash here: the punch button takes it.
    DuelFighter& f = fighter(side);
    const bool offered = f.flash_offer;
    f.flash_offer = false;
    ArenaMatch::defense_release(side);
    // Written back after the base call, so the offer stands exactly as before the tap, whatever
    // that call did to the flag.
    f.flash_offer = offered;
}

// ---------------------------------------------------------------------------
// Damage

double TrainingMatch::damage(int side, const std::string& kind, double amount, double knockback,
                             const DamageExtras& extra) {
    // A black-flash pursuit outruns the enemy's skills, not the ground it holds.
    if (side == ENEMY && pursuit_left > 0.0 &&
        !one_of(kind, {DamageKind::SHRINE, DOMAIN, DamageKind::BURN})) {
        return 0.0;
    }
    if (melee_clash_left > 0.0) {
        knockback = 0.0;
    }
    const double dealt = ArenaMatch::damage(side, kind, amount, knockback, extra);
    // Only a flash that really dealt damage earns the boost. The side is tested before it is used
    // as an index.
    if (dealt > 0.0 && kind == DamageKind::BLACK_FLASH && (side == PLAYER || side == ENEMY)) {
        fighters[side].flash_boost_left = rule(Pinball::BLACK_FLASH_BUFF_SECONDS);
    }
    return dealt;
}

// The enemy's shield is applied here, after the base's own changes and to the player's attacks
// only: an amount of 40 with a multiplier of 0.5 arrives as 20.
double TrainingMatch::incoming_damage(int attacker, const std::string& kind, double amount) {
    amount = ArenaMatch::incoming_damage(attacker, kind, amount);
    return attacker == PLAYER ? amount * enemy_skills.damage_multiplier(*this) : amount;
}

// A base answer of none becomes an empty list, so callers always get a list here. The enemy's
// threats come in a temporary vector, which is why they can be moved out of it.
std::optional<std::vector<EvasionThreat>> TrainingMatch::extra_evasion_threats(int side) {
    std::vector<EvasionThreat> threats =
        ArenaMatch::extra_evasion_threats(side).value_or(std::vector<EvasionThreat>{});
    for (EvasionThreat& threat : enemy_skills.threats(*this, side)) {
        threats.push_back(std::move(threat));
    }
    return threats;
}

// ---------------------------------------------------------------------------
// Casts, domains and the world cut

bool TrainingMatch::_enemy_is_curse() const {
    return !is_morrak(ENEMY);
}

// Worked out anew on each call, so an enemy healed back above the health limit is locked again.
// For the player it depends on the encounter's floor, and without an encounter it stays locked.
bool TrainingMatch::world_unlocked(int side) const {
    if (!is_morrak(side)) {
        return false;
    }
    if (side == PLAYER) {
        return encounter && encounter->node.floor >= PLAYER_WORLD_FLOOR;
    }
    const HealthComponent& health = fighters[ENEMY].health;
    return health.current_hp <= health.max_hp * ENEMY_WORLD_HEALTH;
}

bool TrainingMatch::_cast_permitted(int side, std::string_view key) const {
    if (side == ENEMY && key == DOMAIN && enemy_skills.used.contains(key)) {
        return false;  // an enemy opens its domain once a battle
    }
    return ArenaMatch::_cast_permitted(side, key);
}

bool TrainingMatch::cast(int side, const std::string& key, std::optional<Vec2> aim) {
    if (side == ENEMY && key == DOMAIN && _enemy_is_curse()) {
        return _cast_curse_domain();
    }
    return ArenaMatch::cast(side, key, aim);
}

// Replaces the base cast for a curse's domain. Payment is the last condition, so a refusal for any
// other reason costs no energy.
bool TrainingMatch::_cast_curse_domain() {
    const DuelTechniqueData* domain = skill_data(ENEMY, DOMAIN);
    DuelFighter& f = fighters[ENEMY];
    if (domain == nullptr || !available(ENEMY, DOMAIN) || !f.spend(cost(ENEMY, DOMAIN))) {
        return false;
    }
    f.clear_input();
    f.velocity = Vec2{};
    f.chant_left = non_negative(domain->windup);
    cooldowns[ENEMY][std::string(DOMAIN)] = non_negative(domain->cooldown);
    // Marked when the chant starts, not when the domain opens, so a chant that is cut short still
    // uses up the battle's one domain.
    enemy_skills.used.insert(std::string(DOMAIN));
    fx("charge", f.pos, ENEMY, f.chant_left, domain->display_name, DOMAIN_CHARGE_RADIUS);
    if (f.chant_left <= 0.0) {
        _open_domain(ENEMY);  // the naming clock only opens what it counts down
    }
    _sync_states();
    return true;
}

// The base opens the domain first; only then can its kind be replaced by the curse's identity and
// the effect on screen be given the domain's own name.
void TrainingMatch::_open_domain(int side) {
    ArenaMatch::_open_domain(side);
    if (side != ENEMY || !_enemy_is_curse()) {
        return;
    }
    DuelFighter& f = fighters[ENEMY];
    f.domain_kind = identity(ENEMY);
    const DuelTechniqueData* domain = skill_data(ENEMY, DOMAIN);
    if (domain == nullptr) {
        return;
    }
    for (DuelEffect& e : effects) {
        if (e.kind == "domain" && e.owner == ENEMY) {
            e.text = domain->display_name;
        }
    }
}

void TrainingMatch::_tick_domains(double dt) {
    if (clash && _enemy_is_curse()) {
        _break_clash();
    }
    // Read before the base tick counts it down, so the last step pays only for the time the domain
    // was open: with 0.01 s left and a dt of 0.02, it runs for 0.01. A domain that opens during
    // this tick starts its strikes on the next one.
    const double open_before = fighters[ENEMY].domain;
    ArenaMatch::_tick_domains(dt);
    if (!ended) {
        _run_curse_domain(std::min(dt, open_before));
    }
}

// Each side that isn't fixed is measured against a share of its own maximum health: with 1000 and
// a ratio of 0.2, its barrier breaks at 200. Both sides are judged before anything changes, so
// both can break together.
void TrainingMatch::_break_clash() {
    std::array<bool, 2> broken{false, false};
    for (int side = 0; side < 2; ++side) {
        if (!is_fixed(side)) {
            const double share = domain_or_default(side).break_damage_ratio;
            broken[side] = clash->damage[side] >= fighters[side].health.max_hp * share;
        }
    }
    if (!broken[0] && !broken[1]) {
        return;
    }
    // Dropped only after both totals have been read, and before the domains are ended. A side that
    // held keeps its domain.
    clash.reset();
    for (int side = 0; side < 2; ++side) {
        if (broken[side]) {
            _end_domain(side, non_negative(domain_or_default(side).broken_burnout));
        }
    }
    fx("clash_end", _arena_center(), ENEMY, BARRIER_BREAK_LIFE, "结界破碎", BARRIER_BREAK_RADIUS);
}

void TrainingMatch::_run_curse_domain(double active) {
    if (!_enemy_is_curse() || !(active > 0.0) || !domain_sure_hit_active(ENEMY)) {
        return;
    }
    run_domain_ticks(ENEMY, active, SUM_TOLERANCE, [this] {
        // Leaves only this one strike; the tick clock belongs to run_domain_ticks() and goes on.
        if (simple_domains[PLAYER]) {
            return;  // the simple domain answers every cut; the clock still runs
        }
        const DuelDomainData& data = domain_or_default(ENEMY);
        // A gap exactly equal to close_range counts as far.
        const double amount = gap(ENEMY) < data.close_range ? data.close_tick_damage : data.far_tick_damage;
        // A sure hit: a token of its own that no threat ever named, so no dodge voids it.
        DamageExtras extra;
        // Raised before use, so a serial of 7 gives "training:8". The counter lives in the enemy
        // module and starts over with each reset.
        extra.evade_id = "training:" + std::to_string(++enemy_skills.serial);
        damage(ENEMY, std::string(DOMAIN), amount, 0.0, extra);
    });
}

void TrainingMatch::_check_end() {
    if (melee_clash_left > 0.0) {
        return;  // whoever falls in a clash stays up until it runs out
    }
    ArenaMatch::_check_end();
}

// An enemy key that its file maps to a shape is released by the skill module; the player's casts
// and enemy keys without a shape take the base route.
void TrainingMatch::_release_cast(int side, const std::string& key) {
    if (side == ENEMY && enemy_skills.shape(*this, key)) {
        enemy_skills.release(*this, key);
        return;
    }
    ArenaMatch::_release_cast(side, key);
}

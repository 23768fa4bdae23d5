#include "duel/DuelMatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "data/DataLoader.h"

namespace {

constexpr std::string_view VEYL_ID = "duel_veyl";
constexpr std::string_view MORRAK_ID = "duel_morrak";

// Countdowns that land this close to zero have reached it; adding up 1/120 s
// sub-steps would otherwise leave crumbs that cost a whole extra sub-step.
constexpr double TIME_EPSILON = 1e-9;

// A flash punch crawls through the last part of its wind-up at a quarter speed.
constexpr double FLASH_CRAWL_WINDOW = 0.025;
constexpr double FLASH_CRAWL_SPEED = 0.25;

constexpr double HEAL_DISPLAY_SECONDS = 1.0;
constexpr double REPAIR_BUSY = 0.35;
constexpr double DOMAIN_OPEN_BUSY = 0.45;
constexpr double CLASH_HITSTOP = 0.3;
// The base match's own domain times, for `veyl` and everyone else.
constexpr double BASE_DOMAIN_SECONDS[2] = {6.0, 7.0};
constexpr double WORLD_MOVE_MULTIPLIER = 0.6;
constexpr double SLASH_RECOVERY_MOVE_MULTIPLIER = 0.5;

bool one_of(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Keys an amplified fighter may not cast.
bool blocked_by_amplification(std::string_view key) {
    return one_of(key, {"dismantle", "cleave", "world", "world_finish", "super"});
}

// Keys that may start while guarding, and that need no own domain or clash.
bool is_grand_technique(std::string_view key) {
    return one_of(key, {"domain", "super", "world_finish"});
}

double clamp_axis(double value, double radius, double size) {
    const double low = radius;
    const double high = size - radius;
    if (low > high) {  // a body wider than the arena stays at its middle
        return size * 0.5;
    }
    return std::clamp(value, low, high);
}

// The direction from one point to another, or the fallback when they coincide.
Vec2 direction_or(Vec2 from, Vec2 to, Vec2 fallback) {
    const Vec2 direction = from.direction_to(to);
    return direction.is_zero() ? fallback : direction;
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

std::string whole_number_text(const char* format, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), format, static_cast<long long>(std::llround(value)));
    return buffer;
}

}  // namespace

DuelMatch::Roster DuelMatch::default_roster() {
    return {
        std::make_shared<const CombatantDefinition>(DataLoader::definition_or_default("data/duel/veyl")),
        std::make_shared<const CombatantDefinition>(DataLoader::definition_or_default("data/duel/morrak"))};
}

DuelMatch::DuelMatch() : DuelMatch(default_roster()) {}

DuelMatch::DuelMatch(Roster fighters_roster, Rng random) : roster(std::move(fighters_roster)), rng(random) {
    reset();
}

// ---------------------------------------------------------------------------
// Lifecycle

void DuelMatch::reset() {
    record = BattleRecord{};
    _build_fighters();
    effects.clear();
    projectiles.clear();
    fields.clear();
    clash.reset();
    melee_events.clear();
    elapsed = 0.0;
    active_elapsed = 0.0;
    finish_time = 0.0;
    hitstop = 0.0;
    event_serial = 0;
    paused = true;
    ended = false;
    last_stand_used = false;
    winner = -1;
}

void DuelMatch::_build_fighters() {
    const bool swapped = player_index == 1;
    for (int side = 0; side < 2; ++side) {
        const Vec2 start = START_POINTS[swapped ? 1 - side : side];
        // A missing definition fights with the class defaults.
        fighters[side] =
            roster[side] ? DuelFighter(*roster[side], start) : DuelFighter(CombatantDefinition{}, start);
        _connect_healing(side);
    }
}

void DuelMatch::_connect_healing(int index) {
    // The record's heal takes the amount first and the side second.
    fighters[index].health.restored.connect_bound(
        [this](double amount, int side) { record.heal(amount, side); }, index);
}

void DuelMatch::set_player(int index) {
    if (!fresh() || !_valid_side(index)) {
        return;
    }
    player_index = index;
    reset();
}

DifficultyProfile DuelMatch::difficulty_profile() const {
    const int row = std::clamp(difficulty, 0, static_cast<int>(Rules::DIFFICULTIES.size()) - 1);
    return Rules::DIFFICULTIES[row];
}

void DuelMatch::set_difficulty(int value) {
    if (!fresh()) {
        return;
    }
    difficulty = std::clamp(value, 0, static_cast<int>(Rules::DIFFICULTIES.size()) - 1);
}

void DuelMatch::start() {
    if (!ended) {
        paused = false;
    }
}

void DuelMatch::set_paused(bool value) {
    paused = value;
    for (DuelFighter& f : fighters) {
        f.clear_input();
    }
}

void DuelMatch::tick(double delta) {
    // A non-finite frame time would never run out.
    if (paused || ended || !(delta > 0.0) || !std::isfinite(delta)) {
        return;
    }
    double left = delta;
    while (left > REMAINDER_EPSILON && !ended) {
        const double dt = std::min(left, SUB_STEP);
        left -= dt;
        _sub_step(dt);
    }
}

void DuelMatch::_sub_step(double dt) {
    active_elapsed += dt;
    const double scale = time_scale();  // read before the freeze test
    if (hitstop > 0.0) {
        hitstop = _count_down(hitstop, dt);
    } else {
        _step(dt * scale);
    }
    if (!ended) {
        _tick_domain_naming(dt);
    }
}

// Naming a domain runs in real time, through hitstop and slow motion alike.
void DuelMatch::_tick_domain_naming(double dt) {
    for (int side = 0; side < 2 && !ended; ++side) {
        DuelFighter& f = fighters[side];
        if (f.chant_left <= 0.0) {
            continue;
        }
        f.chant_left = _count_down(f.chant_left, dt);
        if (f.chant_left <= 0.0) {
            _open_domain(side);
        }
    }
}

void DuelMatch::advance_finish(double delta) {
    if (!ended) {
        return;
    }
    const double real = std::isfinite(delta) ? std::max(0.0, delta) : 0.0;
    finish_time += real;
    const double slow = finish_time <= FINISH_FREEZE ? 0.0 : real * FINISH_SPEED;
    if (slow <= 0.0) {
        return;
    }
    elapsed += slow;
    for (DuelEffect& effect : effects) {
        effect.ttl = std::max(0.0, effect.ttl - slow);
    }
    std::erase_if(effects, [](const DuelEffect& effect) { return effect.ttl <= 0.0; });
    for (DuelFighter& f : fighters) {
        f.hit_flash = std::max(0.0, f.hit_flash - slow);
    }
}

// ---------------------------------------------------------------------------
// The step

void DuelMatch::_step(double dt) {
    _check_last_stand();
    elapsed += dt;
    for (int side = 0; side < 2; ++side) {
        _tick_fighter(side, dt);
        if (ended) {
            return;
        }
    }
    _tick_domains(dt);
    if (ended) {
        return;
    }
    _tick_fields(dt);
    if (ended) {
        return;
    }
    _tick_projectiles(dt);
    if (ended) {
        return;
    }
    _tick_melee();
    if (ended) {
        return;
    }
    _contacts();
    _age_effects(dt);
}

void DuelMatch::_age_effects(double dt) {
    for (DuelEffect& effect : effects) {
        effect.ttl -= dt;
    }
    std::erase_if(effects, [](const DuelEffect& effect) { return effect.ttl <= 0.0; });
}

void DuelMatch::_tick_fighter(int index, double dt) {
    DuelFighter& f = fighters[index];
    f.tick_flash_boost(dt);
    _regenerate_energy(index, dt);
    _count_down_timers(f, dt);
    _tick_punch_chain(index, dt);
    _tick_guard(f, dt);
    _tick_healing(index, dt);
    _drain_amplification(index, dt);
    _tick_amplification_switch(f, dt);
    if (f.wall_time <= 0.0) {
        f.wall_pending = false;
    }
    _tick_zone(f, dt);
    if (!_tick_windup(index, dt)) {
        return;
    }
    const Vec2 before = f.pos;
    _move(index, dt);
    _tick_walls(index, before);
}

void DuelMatch::_regenerate_energy(int index, double dt) {
    DuelFighter& f = fighters[index];
    const bool free = !f.amplification && f.amplification_switch <= 0.0 && f.chant_left <= 0.0 &&
                      f.busy <= 0.0 && f.domain <= 0.0 && !f.healing();
    if (free && energy_regen_allowed(index)) {
        f.add_energy(std::max(0.0, f.definition.energy_regen) * dt);
    }
}

void DuelMatch::_count_down_timers(DuelFighter& f, double dt) {
    for (double* timer :
         {&f.busy, &f.stun, &f.burnout, &f.hit_flash, &f.wall_time, &f.slash_recovery_left, &f.flash_ready}) {
        *timer = _count_down(*timer, dt);
    }
}

void DuelMatch::_tick_punch_chain(int index, double dt) {
    DuelFighter& f = fighters[index];
    if (f.punch_chain_left <= 0.0) {
        return;
    }
    f.punch_chain_left = _count_down(f.punch_chain_left, dt);
    if (f.punch_chain_left <= 0.0) {
        _break_punch_chain(index);
    }
}

// An early hold turns into a guard as soon as the fighter is free.
void DuelMatch::_tick_guard(DuelFighter& f, double dt) {
    if (!f.defense_held) {
        return;
    }
    f.defense_hold_time += dt;
    if (f.defense_hold_time >= Rules::GUARD_HOLD_TIME && !f.guard && f.busy <= 0.0 && f.stun <= 0.0) {
        f.guard = true;
    }
}

void DuelMatch::_tick_healing(int index, double dt) {
    DuelFighter& f = fighters[index];
    const bool was_healing = f.healing();
    const double heal_before = f.heal_left;
    const double restored = f.tick_healing(dt, 1.0 - _clearveil_discount(index));
    if (was_healing) {
        f.heal_display_time += std::min(dt, heal_before);
        f.heal_display_amount += restored;
    }
    // The healing numbers come once a second and when the heal ends.
    const bool due = f.heal_display_time >= HEAL_DISPLAY_SECONDS - TIME_EPSILON || !f.healing();
    if (due && f.heal_display_amount > 0.0) {
        fx("heal_tick", f.pos, index, 0.7, whole_number_text("+%lld", f.heal_display_amount), 110.0);
        f.heal_display_time = 0.0;
        f.heal_display_amount = 0.0;
    }
}

void DuelMatch::_drain_amplification(int index, double dt) {
    DuelFighter& f = fighters[index];
    if (!f.amplification) {
        return;
    }
    f.add_energy(-std::max(0.0, f.definition.passive("amplification_drain")) * dt);
    if (f.energy > 0.0 || permanent_amplification(index)) {
        return;
    }
    f.amplification = false;
    f.amplification_target = false;
    f.amplification_switch = 0.0;
    fx("amplification_end", f.pos, index, 0.3, "展延解除", 100.0);
}

void DuelMatch::_tick_amplification_switch(DuelFighter& f, double dt) {
    if (f.amplification_switch <= 0.0) {
        return;
    }
    f.amplification_switch = _count_down(f.amplification_switch, dt);
    if (f.amplification_switch <= 0.0 && f.energy > 0.0) {
        f.amplification = f.amplification_target;
    }
}

void DuelMatch::_tick_zone(DuelFighter& f, double dt) {
    if (f.zone <= 0.0) {
        return;
    }
    f.add_energy(f.max_energy * Rules::ZONE_ENERGY_PER_SECOND * std::min(dt, f.zone));
    f.zone = _count_down(f.zone, dt);
    if (f.zone <= 0.0) {
        f.combo = 0;
    }
}

bool DuelMatch::_tick_windup(int index, double dt) {
    DuelFighter& f = fighters[index];
    if (f.cast_kind.empty()) {
        return true;
    }
    if (!is_veyl(index) && f.cast_kind == "super") {
        f.velocity = Vec2{};  // rooted while it winds up
    }
    const bool punch = f.cast_kind == "punch";
    if (punch && f.punch_flash && f.cast_left <= FLASH_CRAWL_WINDOW) {
        f.busy += (1.0 - FLASH_CRAWL_SPEED) * dt;
        f.cast_left -= FLASH_CRAWL_SPEED * dt;
    } else {
        f.cast_left -= dt;
    }
    if (punch) {
        f.busy = std::max(f.busy, f.cast_left);
    }
    if (f.cast_left > TIME_EPSILON) {
        return true;
    }
    const std::string key = f.cast_kind;
    f.cast_kind.clear();
    f.cast_left = 0.0;
    if (key != "domain") {
        record.release(index, record_release_key(index, key), is_veyl(index), f.punch_flash);
    }
    _release_cast(index, key);
    return !ended;
}

void DuelMatch::_move(int index, double dt) {
    DuelFighter& f = fighters[index];
    double speed = f.definition.base_speed() * (1.0 - std::clamp(movement_slow(index), 0.0, 1.0));
    if (f.guard) {
        speed *= Rules::GUARD_MOVE_MULTIPLIER;
    }
    if (f.cast_kind == "world") {
        speed *= WORLD_MOVE_MULTIPLIER;
    }
    if (f.slash_recovery_left > 0.0) {
        speed *= SLASH_RECOVERY_MOVE_MULTIPLIER;
    }
    if (f.stun > 0.0) {
        speed = 0.0;
    }
    const bool rooted = !is_veyl(index) && f.cast_kind == "super";
    move_fighter(index, dt, speed, rooted);

    // Knockback fades toward zero and never reverses.
    const double length = f.velocity.length();
    const double faded = std::max(0.0, length - VELOCITY_DECAY * dt);
    f.velocity = length > 0.0 ? f.velocity * (faded / length) : Vec2{};

    const Vec2 arena = arena_size();
    const double radius = f.definition.radius;
    f.pos = Vec2{clamp_axis(f.pos.x, radius, arena.x), clamp_axis(f.pos.y, radius, arena.y)};
}

void DuelMatch::move_fighter(int index, double dt, double speed, bool rooted) {
    DuelFighter& f = fighter(index);
    if (f.chant_left > 0.0 || rooted) {
        return;
    }
    f.pos += (f.move * speed + f.velocity) * dt;
}

void DuelMatch::_tick_walls(int index, Vec2 before) {
    DuelFighter& f = fighters[index];
    if (f.pos == before) {
        return;
    }
    const Vec2 arena = arena_size();
    const double radius = f.definition.radius;
    const bool side_wall = f.pos.x <= radius || f.pos.x >= arena.x - radius;
    const bool end_wall = f.pos.y <= radius || f.pos.y >= arena.y - radius;
    if (!side_wall && !end_wall) {
        return;
    }
    if (f.wall_pending) {
        f.wall_pending = false;
        // Only the opponent can have armed a slam; anything else is stale data.
        const int owner = f.wall_owner;
        if (owner == 1 - index) {
            damage(owner, "wall", WALL_SLAM_ATTACK * fighters[owner].definition.base_attack());
            if (ended) {
                return;
            }
        }
    }
    if (side_wall) {
        f.velocity.x = -WALL_BOUNCE * f.velocity.x;
    }
    if (end_wall) {
        f.velocity.y = -WALL_BOUNCE * f.velocity.y;
    }
}

void DuelMatch::_contacts() {
    const double overlap = -gap(0);
    if (overlap < 0.0) {
        return;
    }
    DuelFighter& a = fighters[0];
    DuelFighter& b = fighters[1];
    const Vec2 direction = direction_or(a.pos, b.pos, Vec2{1.0, 0.0});
    const bool a_holds = a.cast_kind == "super";
    const bool b_holds = b.cast_kind == "super";
    if (a_holds && b_holds) {
        return;
    }
    // A fighter winding up its super stands firm and the other takes the whole push.
    const double a_share = a_holds ? 0.0 : (b_holds ? 1.0 : 0.5);
    const double b_share = 1.0 - a_share;
    a.pos -= direction * (overlap * a_share);
    b.pos += direction * (overlap * b_share);
}

// ---------------------------------------------------------------------------
// Parts the releases, projectiles, fields, melee and damage rules fill in.
// Until they do, a bare match still runs: fields and projectiles age away,
// releases and hits do nothing.

void DuelMatch::_tick_fields(double dt) {
    // Filled by the field rule: blue pulls, burn pulses and the super pull.
    for (DuelField& field : fields) {
        field.life -= dt;
    }
    std::erase_if(fields, [](const DuelField& field) { return field.life <= 0.0; });
}

void DuelMatch::_tick_projectiles(double dt) {
    // Filled by the projectile rule: fusion, extra hits, the hit test and burn fields.
    for (DuelProjectile& p : projectiles) {
        p.pos += projectile_velocity(p) * dt;
        p.life -= dt;
    }
    std::erase_if(projectiles, [](const DuelProjectile& p) { return p.life <= 0.0; });
}

void DuelMatch::_tick_melee() {
    // Filled by the melee rule: due events land, clash or are dropped.
}

void DuelMatch::_release_cast(int /*index*/, const std::string& /*key*/) {
    // Filled by the release rule: punches become melee events, "heal" starts healing.
}

double DuelMatch::damage(int /*index*/, const std::string& /*kind*/, double /*amount*/, double /*knockback*/,
                         const DamageExtras& /*extra*/) {
    // Filled by the damage rule: guard, factors, record, impact, hitstop, push and the end check.
    return 0.0;
}

bool DuelMatch::_resolve_punch_clash(MeleeEvent& /*event*/) {
    // Filled by the melee rule: two punches released close together cancel into a clash.
    return false;
}

void DuelMatch::_record_punch_hit(int /*index*/, bool /*clashed*/) {
    // Filled by the melee rule: the chain count and the black-flash offer roll.
}

void DuelMatch::_black_flash(int /*index*/, bool /*clashed*/, const std::string& /*attack_id*/) {
    // Filled by the melee rule: the black-flash hit, its energy, zone and effect.
}

void DuelMatch::_break_punch_chain(int index) {
    DuelFighter& f = fighter(index);
    f.punch_hits = 0;
    f.punch_chain_left = 0.0;
    f.flash_offer = false;
}

double DuelMatch::apply_health_damage(int victim, double amount) {
    if (!_valid_side(victim)) {
        return 0.0;
    }
    return fighters[victim].health.apply_damage(amount);
}

std::string DuelMatch::basic_hit_sound(int index) const {
    const DuelTechniqueData* punch = skill_data(index, "punch");
    return punch ? punch->hit_sound : "user_punch";
}

Vec2 DuelMatch::fusion_direction(const DuelProjectile& p, const DuelField& blue, int enemy) const {
    return direction_or(blue.pos, fighter(enemy).pos, fighter(p.owner).cast_direction);
}

double DuelMatch::projectile_block_time(const DuelProjectile& p, Vec2 previous, int enemy) const {
    const DuelFighter& target = fighter(enemy);
    return _segment_circle_time(previous, p.pos, target.pos, p.radius + target.definition.radius);
}

double DuelMatch::_segment_circle_time(Vec2 start, Vec2 finish, Vec2 center, double radius) {
    const double never = std::numeric_limits<double>::infinity();
    const Vec2 offset = start - center;
    const double c = offset.length_squared() - radius * radius;
    if (c <= 0.0) {
        return 0.0;
    }
    const Vec2 segment = finish - start;
    const double a = segment.length_squared();
    if (a <= 0.0) {
        return never;
    }
    const double b = 2.0 * offset.dot(segment);
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0) {
        return never;
    }
    const double t = (-b - std::sqrt(discriminant)) / (2.0 * a);
    return (t >= 0.0 && t <= 1.0) ? t : never;
}

// ---------------------------------------------------------------------------
// Domains, the last stand and the end

void DuelMatch::_tick_domains(double dt) {
    for (int side = 0; side < 2 && !ended; ++side) {
        DuelFighter& f = fighters[side];
        if (f.domain <= 0.0) {
            continue;
        }
        f.domain = _count_down(f.domain, dt);
        if (f.domain <= 0.0) {
            const DuelTechniqueData* technique = skill_data(side, "domain");
            _end_domain(side, technique ? technique->burnout_seconds : 0.0);
        }
    }
    // A clash lasts only while both domains are open.
    if (clash && (fighters[0].domain <= 0.0 || fighters[1].domain <= 0.0)) {
        clash.reset();
    }
}

void DuelMatch::_open_domain(int index) {
    if (!_valid_side(index)) {
        return;
    }
    DuelFighter& f = fighters[index];
    const bool veyl = is_veyl(index);
    record.release(index, "domain");
    f.domain = BASE_DOMAIN_SECONDS[veyl ? 0 : 1];
    f.domain_kind = veyl ? "void" : "shrine";
    f.domain_center = f.pos;
    f.domain_opened = elapsed;
    f.domain_tick = 0.0;
    f.busy = DOMAIN_OPEN_BUSY;
    fx("domain", f.pos, index, 1.0, veyl ? "寂穹域" : "血庖殿", 500.0);
    DuelFighter& other = fighters[1 - index];
    if (other.domain <= 0.0) {
        return;
    }
    f.stun = 0.0;
    other.stun = 0.0;
    hitstop = CLASH_HITSTOP;  // the one source that sets the freeze outright
    clash = DomainClash{};
    fx("clash", _arena_center(), index, 1.1, "领域对轰", 500.0);
}

void DuelMatch::_end_domain(int index, double burnout_seconds) {
    if (!_valid_side(index)) {
        return;
    }
    DuelFighter& f = fighters[index];
    f.domain = 0.0;
    f.domain_kind.clear();
    f.domain_tick = 0.0;
    f.burnout = std::max(f.burnout, burnout_seconds);
    if (is_veyl(index)) {
        fighters[1 - index].stun = 0.0;
    }
}

bool DuelMatch::_in_shrine(int /*index*/) const {
    return fighters[1].domain > 0.0;
}

void DuelMatch::_check_last_stand() {
    if (paused || ended || last_stand_used) {
        return;
    }
    for (const DuelFighter& f : fighters) {
        if (!f.alive() || f.health.current_hp >= LAST_STAND_HEALTH) {
            return;
        }
    }
    last_stand_used = true;
    for (int side = 0; side < 2; ++side) {
        DuelFighter& f = fighters[side];
        f.add_energy(LAST_STAND_ENERGY);
        fx("heal", f.pos, side, 0.8, "最后一搏 · 咒力恢复", 120.0);
    }
}

void DuelMatch::_check_end() {
    if (ended) {
        return;
    }
    if (fighters[0].alive() && fighters[1].alive()) {
        _check_last_stand();
        return;
    }
    ended = true;
    melee_events.clear();
    winner = fighters[0].alive() ? 0 : (fighters[1].alive() ? 1 : -1);
    projectiles.clear();
    fields.clear();
    clash.reset();
    for (DuelFighter& f : fighters) {
        _end_fight_state(f);
    }
    record.freeze(*this);
    fx("result", _arena_center(), std::max(winner, 0), 3.0, "", 0.0);
}

void DuelMatch::_end_fight_state(DuelFighter& f) {
    f.clear_input();
    f.cast_kind.clear();
    f.cast_left = 0.0;
    for (double* timer : {&f.busy, &f.slash_recovery_left, &f.domain, &f.chant_left, &f.flash_ready,
                          &f.punch_chain_left, &f.heal_left, &f.amplification_switch}) {
        *timer = 0.0;
    }
    f.domain_kind.clear();
    f.punch_flash = false;
    f.flash_offer = false;
    f.amplification = false;
    f.amplification_target = false;
    f.punch_hits = 0;
}

DuelEffect* DuelMatch::fx(const std::string& kind, Vec2 position, int owner, double life,
                          const std::string& text, double radius, Vec2 destination) {
    DuelEffect effect;
    effect.id = next_serial();
    effect.kind = kind;
    effect.pos = position;
    effect.to = destination;
    effect.ttl = life;
    effect.life = life;
    effect.owner = owner;
    effect.text = text;
    effect.radius = radius;
    effects.push_back(std::move(effect));
    if (effects.size() > static_cast<size_t>(MAX_EFFECTS)) {
        effects.erase(effects.begin(), effects.end() - MAX_EFFECTS);
    }
    return &effects.back();
}

// ---------------------------------------------------------------------------
// Input

void DuelMatch::set_move(int index, Vec2 direction) {
    if (!_live(index)) {
        return;
    }
    fighters[index].move = finite(direction) ? direction.limit_length(1.0) : Vec2{};
}

bool DuelMatch::punch_press(int index) {
    if (!_live(index)) {
        return false;
    }
    DuelFighter& f = fighters[index];
    if (f.punch_held) {
        return false;  // one press gives at most one punch
    }
    f.punch_held = true;
    if (f.chant_left > 0.0 || f.stun > 0.0 || f.busy > 0.0 || f.guard || f.defense_held) {
        return false;
    }
    f.punch_flash = f.flash_ready > 0.0;
    f.flash_ready = 0.0;
    if (f.punch_flash) {
        _break_punch_chain(index);
    }
    const DuelFighter& opponent = fighters[1 - index];
    f.cast_kind = "punch";
    f.cast_id = next_serial();
    f.cast_left = f.punch_flash ? Rules::BLACK_FLASH_WINDUP : cast_windup(index, "punch");
    f.busy = f.cast_left + basic_attack_recovery(index);
    f.cast_direction = direction_or(f.pos, opponent.pos, f.cast_direction);
    fx("punch_windup", f.pos, index, f.cast_left, "", 90.0, opponent.pos);
    return true;
}

void DuelMatch::punch_release(int index) {
    if (!_live(index)) {
        return;
    }
    fighters[index].punch_held = false;
}

void DuelMatch::defense_press(int index) {
    if (!_live(index)) {
        return;
    }
    DuelFighter& f = fighters[index];
    if (f.defense_held || f.chant_left > 0.0 || f.slash_recovery_left > 0.0 || f.stun > 0.0) {
        return;
    }
    f.defense_held = true;
    f.defense_hold_time = 0.0;
    _begin_evasion_press(index);
}

void DuelMatch::defense_release(int index) {
    if (!_valid_side(index)) {
        return;
    }
    DuelFighter& f = fighters[index];
    // Only a press that is still held can be a tap; a stray release (after a
    // pause or the end dropped the defence) confirms nothing.
    if (f.defense_held && !_press_evaded(index)) {
        if (f.defense_hold_time < Rules::GUARD_HOLD_TIME && f.flash_offer) {
            f.flash_ready = Rules::BLACK_FLASH_READY_SECONDS;
            _break_punch_chain(index);
            fx("notice", f.pos, index, 1.0, "黑闪已准备 · 下一拳", 0.0);
        } else {
            _evasion_miss(index);
        }
    }
    _end_evasion_press(index);
    f.defense_held = false;
    f.defense_hold_time = 0.0;
    f.guard = false;
}

bool DuelMatch::cast(int index, const std::string& key, std::optional<Vec2> /*aim*/) {
    if (!_live(index)) {
        return false;
    }
    DuelFighter& f = fighters[index];
    if (f.chant_left > 0.0 || f.busy > 0.0 || f.stun > 0.0) {
        return false;
    }
    if (key == "repair") {
        return _repair(index);
    }
    if (_refuses_key(index, key) || !f.spend(skill_cost(index, key))) {
        return false;
    }
    f.guard = false;
    if (key == "domain") {
        _begin_domain_naming(index);
    } else {
        _begin_cast(index, key);
    }
    return true;
}

bool DuelMatch::_refuses_key(int index, const std::string& key) const {
    const DuelFighter& f = fighters[index];
    const bool amplified = f.amplification || f.amplification_switch > 0.0;
    if (amplified && blocked_by_amplification(key)) {
        return true;
    }
    if (f.burnout > 0.0 && key != "heal") {
        return true;
    }
    if (!Rules::cost_of(key)) {
        return true;
    }
    if (f.guard && !is_grand_technique(key)) {
        return true;
    }
    if (key == "purple") {
        return true;  // purple only arises from a fusion
    }
    if (is_veyl(index) && one_of(key, {"dismantle", "cleave", "world", "world_finish"})) {
        return true;
    }
    if (is_morrak(index) && one_of(key, {"blue", "red", "purple"})) {
        return true;
    }
    if (is_grand_technique(key) && (f.domain > 0.0 || clash)) {
        return true;
    }
    if (key == "heal" && (f.healing() || f.heal_cooldown > 0.0 || f.energy <= 0.0 || f.health.full())) {
        return true;
    }
    return false;
}

bool DuelMatch::_repair(int index) {
    DuelFighter& f = fighters[index];
    if (f.burnout <= 0.0) {
        return false;
    }
    const CombatantDefinition& d = f.definition;
    const double basis = d.repair_uses_current_health ? f.health.current_hp : f.health.max_hp;
    const double price = basis * std::max(0.0, d.repair_health_ratio);
    if (f.health.current_hp - price < 1.0) {
        return false;
    }
    // Paid straight from health: no hit, no impact, no record of damage.
    f.health.apply_damage(price);
    f.burnout = 0.0;
    record.release(index, "repair");
    f.busy = REPAIR_BUSY;
    fx("heal", f.pos, index, 0.6, "术式修复", 120.0);
    return true;
}

void DuelMatch::_begin_domain_naming(int index) {
    DuelFighter& f = fighters[index];
    f.clear_input();
    f.velocity = Vec2{};
    f.chant_left = Rules::DOMAIN_NAME_CUE[is_veyl(index) ? 0 : 1];
    fx("domain_voice", f.pos, index, 5.0, "", 0.0);
}

void DuelMatch::_begin_cast(int index, const std::string& key) {
    DuelFighter& f = fighters[index];
    const DuelFighter& opponent = fighters[1 - index];
    const bool veyl = is_veyl(index);
    f.cast_kind = key;
    f.cast_id = next_serial();
    f.cast_left = cast_windup(index, key);
    f.busy = f.cast_left + Rules::recovery_of(key);
    f.line_locked = false;

    Vec2 target = opponent.pos;
    if (veyl && key == "super") {
        target = _arena_center();
    } else if (veyl && key == "red") {
        for (const DuelField& field : fields) {
            if (field.kind == "blue" && field.owner == index && field.life > 0.0) {
                target = field.pos;
                break;
            }
        }
    }
    f.cast_target = target;
    f.cast_origin = f.pos;
    const bool aims_at_target = key == "dismantle" || key == "red";
    f.cast_direction = direction_or(f.pos, aims_at_target ? target : opponent.pos, f.cast_direction);
    if (key == "super") {
        f.velocity = Vec2{};
    }

    fx("charge", f.pos, index, f.cast_left, Rules::name_of(key), 110.0, target);
    if (key == "world") {
        fx("world_charge", f.pos, index, 0.8, "空间斩 · 蓄力", 100.0);
    }
    if (key == "super") {
        fx(veyl ? "unlimited_charge" : "fire_charge", f.pos, index, f.cast_left, "", 220.0, target);
    }
}

bool DuelMatch::set_amplification(int index, bool enabled) {
    if (!is_morrak(index) || !_live(index)) {
        return false;
    }
    DuelFighter& f = fighters[index];
    if (f.chant_left > 0.0 || f.busy > 0.0 || f.stun > 0.0 || f.amplification_switch > 0.0) {
        return false;
    }
    if (f.amplification == enabled || (enabled && f.energy <= 0.0)) {
        return false;
    }
    const double transition = std::max(0.0, f.definition.passive("amplification_transition"));
    f.amplification_target = enabled;
    f.amplification_switch = transition;
    f.busy = transition;
    // A switch of no length has nothing to count down: it completes at once.
    if (transition <= 0.0) {
        f.amplification = enabled;
    }
    fx("amplification_switch", f.pos, index, transition, enabled ? "展延" : "术式", 110.0);
    return true;
}

// ---------------------------------------------------------------------------
// Queries and hooks

bool DuelMatch::_live(int index) const {
    return _valid_side(index) && !paused && !ended && fighters[index].alive();
}

bool DuelMatch::is_veyl(int index) const {
    return _valid_side(index) && fighters[index].definition.id == VEYL_ID;
}

bool DuelMatch::is_morrak(int index) const {
    return _valid_side(index) && fighters[index].definition.id == MORRAK_ID;
}

double DuelMatch::gap(int /*index*/) const {
    const DuelFighter& a = fighters[0];
    const DuelFighter& b = fighters[1];
    return a.pos.distance_to(b.pos) - a.definition.radius - b.definition.radius;
}

double DuelMatch::time_scale() const {
    for (const DuelFighter& f : fighters) {
        if (f.chant_left > 0.0 || f.cast_kind == "domain") {
            return Rules::CHANT_TIME_SCALE;
        }
    }
    return 1.0;
}

std::string DuelMatch::melee_prompt(int index, bool attack) const {
    return (attack && _valid_side(index) && fighters[index].flash_ready > 0.0) ? "黑闪" : "";
}

double DuelMatch::black_flash_chance(int index, int hits, bool clashed) const {
    return Rules::black_flash_probability(is_veyl(index), hits, clashed);
}

double DuelMatch::skill_cost(int index, std::string_view key) const {
    double cost = Rules::cost_of(key).value_or(0.0);
    if (is_veyl(index) && one_of(key, {"blue", "red", "purple", "super", "domain", "heal"})) {
        cost *= 1.0 - _clearveil_discount(index);
    }
    return std::round(cost * 100.0) / 100.0;
}

std::optional<ClearveilInsight> DuelMatch::clearveil_insight() const {
    const DuelFighter& f = fighters[1];
    if (ended || f.cast_left <= 0.0 ||
        !one_of(f.cast_kind, {"dismantle", "cleave", "world", "world_finish", "super"})) {
        return std::nullopt;
    }
    ClearveilInsight insight;
    insight.kind = f.cast_kind;
    insight.remaining = f.cast_left;
    insight.pos = f.pos;
    insight.locked = f.line_locked;
    if (f.line_locked) {
        insight.origin = f.cast_origin;
        insight.direction = f.cast_direction;
    }
    return insight;
}

const DuelTechniqueData* DuelMatch::skill_data(int index, std::string_view key) const {
    return _valid_side(index) ? fighters[index].definition.get_technique(key) : nullptr;
}

double DuelMatch::movement_slow(int index) const {
    if (!is_morrak(index)) {
        return 0.0;
    }
    const DuelFighter& f = fighters[index];
    const DuelFighter& opponent = fighters[1 - index];
    double slow = 0.0;
    if (!f.amplification && is_veyl(1 - index)) {
        const double distance = f.pos.distance_to(opponent.pos);
        slow = 0.4 * std::clamp((300.0 - distance) / 180.0, 0.0, 1.0);
    }
    if (opponent.domain > 0.0 && !clash) {
        slow = std::max(slow, 0.65);
    }
    return slow;
}

double DuelMatch::cast_windup(int /*index*/, std::string_view key) const {
    if (key == "punch") {
        return Rules::PUNCH_WINDUP;
    }
    return Rules::windup_of(key, 0.0);
}

double DuelMatch::_clearveil_discount(int index) const {
    return std::clamp(fighter(index).definition.passive("clearveil_discount"), 0.0, 1.0);
}

double DuelMatch::_count_down(double value, double dt) {
    const double left = value - dt;
    return left > TIME_EPSILON ? left : 0.0;
}

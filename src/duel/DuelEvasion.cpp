/*
 * Gives a defender a timed dodge. A defence press runs attempt, which asks threats for the enemy
 * attacks due to reach that side within the evasion window and marks the soonest one's id as
 * avoided. From then on blocks answers true for that id and side, until advance ages the mark out.
 * The scans share one set of inputs per call and hand their arrival times to consider, which does
 * the filtering. A mistimed tap starts a cooldown, during which threats stays empty. Drawing keeps
 * no state and works from the values it is passed.
 */
#include "duel/DuelEvasion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "data/DuelTechniqueData.h"
#include "duel/DuelMatch.h"
#include "duel/DuelMath.h"
#include "duel/DuelRules.h"
#include "duel/EvasionPainter.h"
#include "duel/v2/DuelV2Match.h"

namespace {

using duel_math::segment_point_distance;

// Stands for "never arrives": it loses every std::min against a real time, and consider drops it
// for any finite window.
constexpr double INF = std::numeric_limits<double>::infinity();

// The badge and flash colours.
constexpr TintColor BADGE_FILL{1.0, 225.0 / 255.0, 147.0 / 255.0, 1.0};         // #ffe193
constexpr TintColor BADGE_MARK{32.0 / 255.0, 23.0 / 255.0, 42.0 / 255.0, 1.0};  // #20172a
constexpr TintColor FLASH_RING{1.0, 0.95, 0.7, 1.0};
constexpr TintColor FLASH_RAY{1.0, 0.9, 0.5, 1.0};

// Stops at zero, so a step longer than the time left cannot leave a negative timer: 0.1 left and a
// step of 0.25 gives 0.
double count_down(double value, double dt) {
    return std::max(0.0, value - dt);
}

// The victim lies within the cone of `cos_limit` around the facing; a victim
// standing on the attacker is always inside.
bool within_cone(Vec2 from, Vec2 facing, Vec2 point, double cos_limit) {
    const Vec2 offset = point - from;
    if (offset.is_zero()) {
        return true;
    }
    // Compares cosines, so a larger limit means a narrower cone: 0.5 admits 60 degrees to either
    // side of the facing.
    return facing.normalized().dot(offset.normalized()) >= cos_limit;
}

// The kinds that _windup_reaches measures from the attacker's body; the line attacks are tested
// separately there.
bool is_close_attack(std::string_view kind) {
    return kind == "cleave" || kind == "divergent" || kind == "crushing" || kind == "sweep" ||
           kind == "stomp";
}

// Works on its own copy, so the shared colour constants keep their opacity.
TintColor faded(TintColor color, double opacity) {
    color.a = std::clamp(opacity, 0.0, 1.0);
    return color;
}

}  // namespace

// ---------------------------------------------------------------------------
// The defence press

void DuelEvasion::begin_press(DuelV2Match& match, int side) {
    if (side != 0 && side != 1) {
        return;
    }
    // A start time of zero or more marks an open press; end_press puts back -1.
    press_started[side] = match.elapsed;
    // The dodge is decided at the moment of the press, not at the release, so a later threat needs
    // a new press.
    press_evaded[side] = attempt(match, side);
}

// Starts the cooldown of a mistimed tap. It must run before end_press, which clears the start time
// tested here.
void DuelEvasion::miss(const DuelV2Match& match, int side) {
    if ((side != 0 && side != 1) || press_started[side] < 0.0) {
        return;
    }
    const DuelFighter& f = match.fighters[side];
    // The hold is measured on the fighter's own defence clock, the one that
    // turns the press into a guard, so a press is a tap or a guard, never both.
    if (!f.defense_held || f.defense_hold_time >= DuelRules::GUARD_HOLD_TIME) {
        return;
    }
    // A negative setting counts as no cooldown.
    cooldowns[side] = std::max(0.0, match.settings().evasion_miss_cooldown);
}

void DuelEvasion::end_press(int side) {
    if (side != 0 && side != 1) {
        return;
    }
    press_started[side] = -1.0;
    press_evaded[side] = false;
}

// ---------------------------------------------------------------------------
// Ids

std::string DuelEvasion::_token_of(std::optional<std::string>& slot) {
    // The slot belongs to the attack itself, so the id is made once and stays the same on later
    // scans. Without that, a mark set on one frame would not match the attack on the next. With
    // serial at 4, the next unnamed attack becomes "attack:5".
    if (!slot || slot->empty()) {
        slot = "attack:" + std::to_string(++serial);
    }
    return *slot;
}

std::string DuelEvasion::cast_token(const DuelMatch& match, int owner) {
    return match.cast_token(owner);
}

// ---------------------------------------------------------------------------
// Ageing and plain queries

void DuelEvasion::advance(double dt) {
    // Written this way round so that a step that is not a number is refused along with zero,
    // negative and infinite ones.
    if (!(dt > 0.0) || !std::isfinite(dt)) {
        return;
    }
    for (auto it = expiry.begin(); it != expiry.end();) {
        it->second -= dt;
        if (it->second <= 0.0) {
            // The avoided entry goes first, while the iterator still holds the key; erasing from
            // expiry then yields the next entry to visit.
            avoided.erase(it->first);
            it = expiry.erase(it);
        } else {
            ++it;
        }
    }
    for (int side = 0; side < 2; ++side) {
        flashes[side] = count_down(flashes[side], dt);
        cooldowns[side] = count_down(cooldowns[side], dt);
    }
}

// A mark counts only for the side that evaded, so the same id can still hit the other side.
bool DuelEvasion::blocks(std::string_view id, int side) const {
    if (id.empty()) {
        return false;
    }
    const auto found = avoided.find(id);
    return found != avoided.end() && found->second == side;
}

// Solves |offset + velocity * t| = r for the first contact with the circle around the target. From
// (0,0) at velocity (200,0) towards (100,0) with radius 20: c = 9600, a = 40000, b = -40000, and
// the root is 0.4, the 80 units to the rim at 200 per second.
double DuelEvasion::flight_time(Vec2 origin, Vec2 velocity, Vec2 target, double radius) {
    const double r = std::max(0.0, radius);
    const Vec2 offset = origin - target;
    const double c = offset.length_squared() - r * r;
    // Inside already is inside, moving or not: a resting attack that overlaps
    // the victim lands on the next step.
    if (c <= 0.0) {
        return 0.0;
    }
    const double a = velocity.length_squared();
    // Guards the division by 2a below; a speed that is not a number fails the comparison and is
    // turned away too.
    if (!(a >= RESTING_SPEED_SQUARED) || !std::isfinite(a)) {
        return INF;
    }
    const double b = 2.0 * offset.dot(velocity);
    const double discriminant = b * b - 4.0 * a * c;
    // A negative discriminant means that the path passes the circle by.
    if (!(discriminant >= 0.0)) {
        return INF;
    }
    // The smaller root is the entry into the circle, the larger one the exit. The start is outside
    // here, so a negative root means that the attack is moving away.
    const double t = (-b - std::sqrt(discriminant)) / (2.0 * a);
    return (t >= 0.0 && std::isfinite(t)) ? t : INF;
}

// The common filter of the built-in scans. An arrival that is not a number fails both comparisons
// and is dropped. One that is negative within the tolerance is kept and stored as zero.
void DuelEvasion::consider(std::vector<EvasionThreat>& list, const std::string& id, int side, double eta,
                           double window) const {
    // An attack without an id could never be marked, so it is nothing to offer.
    if (id.empty() || !(eta >= -WINDOW_TOLERANCE) || !(eta <= window + WINDOW_TOLERANCE)) {
        return;
    }
    // An attack this side has already evaded is not offered again, so the next press goes to a
    // different one.
    if (blocks(id, side)) {
        return;
    }
    list.push_back(EvasionThreat{id, std::max(0.0, eta)});
}

// Also used outside this class, by the AI's black-flash tap, so a change here alters when that can
// be taken.
bool DuelEvasion::actionable(const DuelV2Match& match, int side) {
    if (match.paused || match.ended || (side != 0 && side != 1)) {
        return false;
    }
    const DuelFighter& f = match.fighters[side];
    if (!f.alive() || f.stun > 0.0 || f.busy > 0.0 || f.chant_left > 0.0 || f.slash_recovery_left > 0.0) {
        return false;
    }
    // The match may give its own answer about the lock; void_locked is asked only when it gives
    // none.
    const std::optional<bool> locked = match.locked(side);
    return !(locked ? *locked : match.void_locked(side));
}

// ---------------------------------------------------------------------------
// Threats

std::vector<EvasionThreat> DuelEvasion::threats(DuelV2Match& match, int side) {
    // Returns the threats soonest first, since attempt evades the front one. The match is not
    // const because attacks may be given their ids during the scan.
    std::vector<EvasionThreat> list;
    if (!actionable(match, side) || cooldowns[side] > 0.0) {
        return list;
    }
    Scan scan;
    scan.side = side;
    scan.owner = 1 - side;
    scan.window = match.settings().evasion_window;
    const std::string& owner_windup = match.fighters[scan.owner].cast_kind;
    scan.module = match.module_for(scan.owner);
    // Asked once about the cast being wound up. True implies a module, so later code can follow
    // the pointer without testing it again.
    scan.sure_hit = scan.module && scan.module->sure_hit_strikes(match, scan.owner, owner_windup);

    _windup_threat(match, scan, list);
    _projectile_threats(match, scan, list);
    _arena_threats(match, scan, list);
    _melee_threats(match, scan, list);
    _blue_flight_threats(match, scan, list);
    _summon_threat(match, scan, list);
    if (std::optional<std::vector<EvasionThreat>> extra = match.extra_evasion_threats(side)) {
        // Taken as they come, except what could not be ordered or marked.
        for (EvasionThreat& threat : *extra) {
            // An arrival that is not a number would break the ordering that the sort relies on.
            // These entries do not pass through consider, so its window and already-avoided checks
            // are not applied here.
            if (!std::isnan(threat.eta) && !threat.id.empty()) {
                list.push_back(std::move(threat));
            }
        }
    }
    // Stable, so threats due at the same moment keep the scan order: a wind-up comes before a
    // projectile.
    std::stable_sort(list.begin(), list.end(),
                     [](const EvasionThreat& a, const EvasionThreat& b) { return a.eta < b.eta; });
    return list;
}

void DuelEvasion::_windup_threat(const DuelV2Match& match, const Scan& scan,
                                 std::vector<EvasionThreat>& list) const {
    const DuelFighter& attacker = match.fighters[scan.owner];
    if (scan.sure_hit || attacker.cast_kind.empty()) {
        return;
    }
    // Reach is judged from where both fighters stand now, so stepping out of range withdraws the
    // threat before the cast lands.
    if (_windup_reaches(match, scan.owner, match.fighters[scan.side])) {
        consider(list, cast_token(match, scan.owner), scan.side, std::max(0.0, attacker.cast_left),
                 scan.window);
    }
}

bool DuelEvasion::_windup_reaches(const DuelV2Match& match, int owner, const DuelFighter& victim) {
    const DuelFighter& attacker = match.fighters[owner];
    const std::string& kind = attacker.cast_kind;
    const double victim_radius = victim.definition.radius;
    const double distance = attacker.pos.distance_to(victim.pos);
    if (kind == "punch") {
        return distance <= match.basic_attack_range(owner, attacker.punch_flash);
    }
    const DuelTechniqueData* data = match.skill_data(owner, kind);
    if (data == nullptr) {
        return false;
    }
    if (is_close_attack(kind)) {
        // All close attacks but "cleave" reach to the victim's edge. With a range of 100 and a
        // victim radius of 20, "cleave" stops at a distance of 100 and the others at 120.
        const double reach = data->cast_range + (kind == "cleave" ? 0.0 : victim_radius);
        if (distance > reach) {
            return false;
        }
        if (kind == "divergent" || kind == "crushing") {
            return within_cone(attacker.pos, attacker.cast_direction, victim.pos, CLOSE_CONE_COS);
        }
        if (kind == "sweep") {
            const double cos_sweep = std::cos(SWEEP_HALF_ANGLE_DEGREES * std::numbers::pi / 180.0);
            return within_cone(attacker.pos, attacker.cast_direction, victim.pos, cos_sweep);
        }
        // What is left, "cleave" and "stomp", strikes all around, so distance alone decides.
        return true;
    }
    if (kind == "world" || kind == "model") {
        // These strike along a line fixed by the cast's origin and direction, not by where the
        // attacker stands now.
        const Vec2 finish = attacker.cast_origin + attacker.cast_direction.normalized() * data->cast_range;
        return segment_point_distance(attacker.cast_origin, finish, victim.pos) <=
               data->hit_radius + victim_radius;
    }
    // Other kinds are no threat while winding up; what they launch is picked up by the scans of
    // projectiles and flights.
    return false;
}

void DuelEvasion::_projectile_threats(DuelV2Match& match, const Scan& scan,
                                      std::vector<EvasionThreat>& list) {
    const DuelFighter& victim = match.fighters[scan.side];
    const double victim_radius = victim.definition.radius;
    for (DuelProjectile& p : match.projectiles) {
        if (p.owner != scan.owner) {
            continue;
        }
        // The skill key wins over the kind when there is one, because the technique data is looked
        // up by key.
        const std::string& kind = p.key ? *p.key : p.kind;
        if (scan.sure_hit && scan.module->sure_hit_strikes(match, scan.owner, kind)) {
            continue;
        }
        double eta = flight_time(p.pos, match.projectile_velocity(p), victim.pos, p.radius + victim_radius);
        // The projectile expires before it would arrive. A burst at its endpoint can still replace
        // this value below.
        if (eta > p.life) {
            eta = INF;
        }
        // A burst at the end of the flight reaches the victim even when the
        // projectile itself would pass it by.
        const DuelTechniqueData* data = match.skill_data(scan.owner, kind);
        std::optional<Vec2> endpoint = p.endpoint;
        // Without a stored endpoint the flight's end is worked out: launched at (0,0) along (1,0)
        // with a limit of 300, it ends at (300,0).
        if (!endpoint && p.max_distance && p.launch_pos) {
            endpoint = *p.launch_pos + p.dir.normalized() * *p.max_distance;
        }
        if (data != nullptr && data->area_radius > 0.0 && endpoint &&
            endpoint->distance_to(victim.pos) <= data->area_radius + victim_radius) {
            // The sooner of contact and burst counts; 120 units left at speed 600 is 0.2 seconds.
            // The floor of 1 keeps a resting projectile from dividing by zero.
            eta = std::min(eta, p.pos.distance_to(*endpoint) / std::max(p.speed, 1.0));
        }
        consider(list, token(p), scan.side, eta, scan.window);
    }
}

void DuelEvasion::_arena_threats(DuelV2Match& match, const Scan& scan, std::vector<EvasionThreat>& list) {
    // Only the arena match offers this; it marks a match with rushes and delayed hits.
    if (!match.is_dovren(scan.owner)) {
        return;
    }
    const DuelFighter& attacker = match.fighters[scan.owner];
    const DuelFighter& victim = match.fighters[scan.side];
    if (const std::optional<DuelRushState> rush = match.rush_state(scan.owner);
        rush && rush->rush && rush->dash > 0.0 && !rush->rush_hit) {
        double speed = RUSH_SPEED;
        if (rush->rush_key == "lunge") {
            // Two layers of absence: no answer at all falls back to skill_data, while an answer
            // that holds null is final and leaves the default speed in place.
            const std::optional<const DuelTechniqueData*> offered = match.skill(scan.owner, "lunge");
            const DuelTechniqueData* lunge = offered ? *offered : match.skill_data(scan.owner, "lunge");
            if (lunge != nullptr) {
                speed = lunge->projectile_speed;
            }
        }
        const double eta = flight_time(attacker.pos, rush->direction.normalized() * speed, victim.pos,
                                       attacker.definition.radius + victim.definition.radius);
        // The window is also capped by the dash left, so contact that would come after the rush
        // ends is not offered.
        consider(list, cast_token(match, scan.owner), scan.side, eta, std::min(scan.window, rush->dash));
    }
    if (std::vector<DelayedHit>* delayed = match.delayed_hits()) {
        for (DelayedHit& hit : *delayed) {
            if (hit.owner == scan.owner) {
                consider(list, token(hit), scan.side, hit.left, scan.window);
            }
        }
    }
}

void DuelEvasion::_melee_threats(const DuelV2Match& match, const Scan& scan,
                                 std::vector<EvasionThreat>& list) const {
    for (const MeleeEvent& event : match.melee_events) {
        if (event.owner != scan.owner || event.blocked) {
            continue;
        }
        // An event's remaining time is the block window less its age. Once that has run out it
        // stays at zero, so an event still in the list counts as landing now.
        const double eta = std::max(0.0, DuelRules::MELEE_BLOCK_WINDOW - (match.elapsed - event.started));
        // An event without its own id shares the token of the owner's cast.
        const std::string id = event.evade_id.empty() ? cast_token(match, scan.owner) : event.evade_id;
        consider(list, id, scan.side, eta, scan.window);
    }
}

void DuelEvasion::_blue_flight_threats(DuelV2Match& match, const Scan& scan,
                                       std::vector<EvasionThreat>& list) {
    const DuelFighter& victim = match.fighters[scan.side];
    const DuelTechniqueData* blue = match.skill_data(scan.owner, "blue");
    // Without technique data the speed is zero, and the test before the landing time then avoids a
    // division by zero.
    const double speed = blue != nullptr ? blue->projectile_speed : 0.0;
    const double landing = (blue != nullptr ? blue->area_radius : 0.0) + BLUE_LANDING_MARGIN;
    for (BlueFlight& flight : match.blue_flights) {
        if (flight.owner != scan.owner) {
            continue;
        }
        // The plain reach, not the chant's widened one: the dodge prompt keeps
        // one timing for every blue, and an empowered blue is meant to be the
        // harder one to slip.
        const Vec2 velocity = flight.pos.direction_to(flight.target) * speed;
        double eta = flight_time(flight.pos, velocity, victim.pos,
                                 victim.definition.radius + DuelV2Match::BLUE_FLIGHT_REACH);
        if (speed > 0.0 && victim.pos.distance_to(flight.target) <= landing) {
            // A blue that would miss in flight can still catch the victim where it lands; 90 units
            // left at speed 600 is 0.15 seconds.
            eta = std::min(eta, flight.pos.distance_to(flight.target) / speed);
        }
        consider(list, token(flight), scan.side, eta, scan.window);
    }
}

void DuelEvasion::_summon_threat(DuelV2Match& match, const Scan& scan, std::vector<EvasionThreat>& list) {
    // The summon stands on side 1 and only ever attacks side 0.
    if (scan.side != 0 || !match.quorvath_alive()) {
        return;
    }
    // Follows the pointer only after the check above has found the summon alive.
    SummonRecord& summon = *match.quorvath;
    const DuelFighter& victim = match.fighters[scan.side];
    const double victim_radius = victim.definition.radius;
    double eta = INF;
    double window = scan.window;
    const Vec2 slash_end =
        summon.model_origin + summon.model_direction.normalized() * QuorvathSummon::SLASH_LENGTH;
    // The first matching state wins, so the summon offers one threat at most per scan: the slash,
    // then another wind-up, then a running rush.
    if (summon.model_windup > 0.0 && segment_point_distance(summon.model_origin, slash_end, victim.pos) <=
                                         QuorvathSummon::SLASH_REACH + victim_radius) {
        eta = summon.model_windup;
    } else if (summon.windup > 0.0 && summon.kind != SummonRecord::RUSH &&
               match.quorvath_attack_hits(victim.pos, victim_radius)) {
        eta = summon.windup;
    } else if (summon.rush_left > 0.0 && !summon.rush_hit) {
        const double reach = match.settings().quorvath_radius + victim_radius + QuorvathSummon::RUSH_MARGIN;
        eta = flight_time(summon.pos, summon.direction.normalized() * QuorvathSummon::RUSH_SPEED, victim.pos,
                          reach);
        // As with the arena's rush, contact after the rush has ended does not count.
        window = std::min(window, summon.rush_left);
    } else {
        return;
    }
    consider(list, token(summon), scan.side, eta, window);
}

// ---------------------------------------------------------------------------
// Evading

bool DuelEvasion::attempt(DuelV2Match& match, int side) {
    // A side that cannot act, or is locked after a mistimed tap, has no threats.
    const std::vector<EvasionThreat> list = threats(match, side);
    if (list.empty()) {
        return false;
    }
    match.record.evade(side);
    match.on_successful_evasion(side);
    // The list is a copy, so this id stays valid whatever the callbacks above change in the match.
    const std::string& id = list.front().id;  // one press evades only the soonest
    avoided[id] = side;
    // Must be set together with the mark: advance walks only expiry, so a mark without an entry
    // here would never be removed.
    expiry[id] = EXPIRY_SECONDS;
    flashes[side] = FLASH_SECONDS;
    const Vec2 at = match.fighters[side].pos;
    // The match may show the evasion its own way; the plain effect is used only when it declines.
    if (!match.emit_fx("evade", side, at, EVADE_EFFECT_RADIUS)) {
        match.fx("evade", at, side, FLASH_SECONDS, "", EVADE_EFFECT_RADIUS);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Drawing

void DuelEvasion::draw_feedback(EvasionPainter& canvas, Vec2 center, double radius, bool warning,
                                double flash) {
    // Upwards is negative y, so the badge floats above the fighter's circle.
    const Vec2 badge = center + Vec2{0.0, -(radius + BADGE_LIFT)};
    if (warning) {
        canvas.disc(badge, 23.0, BADGE_FILL);
        // This bar and the dot beneath it form an exclamation mark.
        canvas.line(badge + Vec2{0.0, -12.0}, badge + Vec2{0.0, 4.0}, BADGE_MARK, 5.0);
        canvas.disc(badge + Vec2{0.0, 12.0}, 3.0, BADGE_MARK);
    }
    if (!(flash > 0.0)) {
        return;
    }
    // Runs from 0 for a fresh flash to 1 at its end. Halfway, the ring is 12.5 wider than the
    // fighter, the rays span 37.5 to 47.5 from the badge, and opacity is 0.5.
    const double t = std::clamp(1.0 - flash / FLASH_SECONDS, 0.0, 1.0);
    const double opacity = 1.0 - t;
    canvas.arc(center, radius + 25.0 * t, 0.0, 2.0 * std::numbers::pi, 40, faded(FLASH_RING, opacity), 5.0);
    // Six rays, 60 degrees apart, fly out from the badge, while the ring above is centred on the
    // fighter.
    for (int ray = 0; ray < 6; ++ray) {
        const Vec2 way = Vec2::from_angle(ray * std::numbers::pi / 3.0);
        canvas.line(badge + way * (15.0 + 45.0 * t), badge + way * (25.0 + 45.0 * t),
                    faded(FLASH_RAY, opacity), 4.0);
    }
}

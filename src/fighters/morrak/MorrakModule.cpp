/*
 * Answers the match's questions about one fighter and carries out its techniques, its domain and
 * its second rise. The methods keep what changes in the match and its fighters. An empty optional
 * means that this module has no say and leaves the matter to the caller. A cast passes
 * intercept_cast() before it begins and release() when it takes effect, and
 * shrine_sure_hit_active() decides there whether the two slashes must still reach the enemy or
 * simply land.
 */
#include "fighters/morrak/MorrakModule.h"

#include <algorithm>
#include <cmath>

#include "data/DuelDomainData.h"
#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Ai.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/morrak/MorrakKeys.h"
#include "fighters/morrak/MorrakWords.h"
#include "fighters/veyl/VeylKeys.h"

namespace {

using duel_math::contains;
using duel_math::direction_or;
using duel_math::non_negative;
using duel_math::segment_point_distance;
using duel_math::usable_scale;

// A key without technique data gives no push.
double knockback_of(const DuelV2Match& match, int side, std::string_view key) {
    const DuelTechniqueData* technique = match.skill_data(side, key);
    return technique ? non_negative(technique->knockback) : 0.0;
}

// The base duel's look of the shrine domain.
constexpr DomainLook SHRINE_LOOK{7.0, DomainKind::shrine, MorrakWords::SHRINE_DOMAIN_NAME};

}  // namespace

// ---------------------------------------------------------------------------
// Casting

bool MorrakModule::refuses_key(const DuelMatch& /*match*/, int /*side*/, std::string_view key) const {
    // Keeps the other fixed fighter's own techniques out of this one's hands.
    return contains(VeylKeys::TECHNIQUES, key);
}

std::optional<bool> MorrakModule::grants_key(const DuelV2Match& /*match*/, int /*side*/,
                                             std::string_view key) const {
    if (key == MorrakKeys::QUORVATH) {
        return true;  // the call of the summon, whatever the later rules say
    }
    return std::nullopt;
}

// Three answers are possible: false stops the cast, an empty one lets it go on, and for the summon
// the call's own result is passed back. Reach is tested here to turn down a cleave that is too far
// from the start; _release_cleave() tests it again, as the enemy can move during the wind-up.
std::optional<bool> MorrakModule::intercept_cast(DuelV2Match& match, int side, const std::string& key) {
    if (key == MorrakKeys::CLEAVE && !_cleave_in_reach(match, side)) {
        match.fx("notice", match.fighters[side].pos, side, 0.6, MorrakWords::TOO_FAR, 0.0);
        return false;
    }
    if (key == MorrakKeys::QUORVATH) {
        return match.summon_quorvath();
    }
    return std::nullopt;
}

// An active sure hit makes distance irrelevant. Otherwise the cast range is compared from centre
// to centre, its edge included; radii do not count.
bool MorrakModule::_cleave_in_reach(const DuelV2Match& match, int side) {
    if (shrine_sure_hit_active(match, side)) {
        return true;
    }
    const DuelTechniqueData* cleave = match.skill_data(side, MorrakKeys::CLEAVE);
    const double reach = cleave ? non_negative(cleave->cast_range) : 0.0;
    return match.fighters[side].pos.distance_to(match.fighters[1 - side].pos) <= reach;
}

bool MorrakModule::amplifies(const DuelMatch& /*match*/, int /*side*/) const {
    return true;
}

// False for the player's own side at any difficulty, and for an AI at difficulty 0.
bool MorrakModule::shoots_from_windup_start(const DuelMatch& match, int side) const {
    // That AI's shots leave from where its wind-up began, not from where it stepped since.
    return side != match.player_index && match.difficulty >= 1;
}

// Cleave is not in that list, so its aim is left to the caller.
std::optional<CastAim> MorrakModule::aim_of(const DuelV2Match& /*match*/, int /*side*/,
                                            std::string_view key) const {
    if (contains(MorrakKeys::DIRECTION_AIMED, key)) {
        return CastAim::along_direction;
    }
    return std::nullopt;
}

bool MorrakModule::reaims_under_sure_hit(const DuelV2Match& /*match*/, int /*side*/,
                                         std::string_view key) const {
    return contains(MorrakKeys::SURE_HIT_AIMED, key);
}

// Returns whether the key was handled. A side this module does not serve and a key outside the
// four, such as WORLD_FINISH, give false.
bool MorrakModule::release(DuelV2Match& match, int side, const std::string& key) {
    if (!serves(match, side)) {
        return false;
    }
    if (key == MorrakKeys::DISMANTLE) {
        _release_dismantle(match, side);
    } else if (key == MorrakKeys::CLEAVE) {
        _release_cleave(match, side);
    } else if (key == MorrakKeys::WORLD) {
        release_world(match, side);
    } else if (key == MorrakKeys::SUPER) {
        match.launch_fire(side);
    } else {
        return false;
    }
    return true;
}

// Two different attacks under one key. Without the sure hit the slash is launched and the AI pays
// its recovery; with it the damage lands at once, nothing is launched and no recovery is taken.
void MorrakModule::_release_dismantle(DuelV2Match& match, int side) {
    if (!shrine_sure_hit_active(match, side)) {
        _take_slash_recovery(match, side);
        match.launch_dismantle(side);
        return;
    }
    const DuelFighter& f = match.fighters[side];
    const Vec2 enemy = match.fighters[1 - side].pos;
    // fx() may give back null, so the effect is tagged only when there is one; the damage below
    // does not depend on it.
    if (DuelEffect* cut =
            match.fx("world_cut", enemy, side, CUT_LIFE, MorrakWords::SURE_DISMANTLE, CUT_RADIUS, f.pos)) {
        cut->attack = std::string(MorrakKeys::DISMANTLE);
    }
    const std::string kind(MorrakKeys::DISMANTLE);
    match.damage(side, kind, match.technique_amount(side, kind), knockback_of(match, side, kind));
}

// Applies only to an AI above difficulty 0 whose difficulty profile sets a recovery; the player's
// slashes skip it.
void MorrakModule::_take_slash_recovery(DuelV2Match& match, int side) {
    if (side == match.player_index || match.difficulty <= 0) {
        return;
    }
    const std::optional<double> recovery = match.difficulty_profile().slash_recovery;
    if (!recovery) {
        return;
    }
    double seconds = non_negative(*recovery);
    if (match.technique_tuning_enabled()) {
        const auto tuned = match.technique_tuning[side].find(MorrakKeys::DISMANTLE);
        if (tuned != match.technique_tuning[side].end()) {
            // A tuned slash scales its recovery too: 0.4 seconds at a timing factor of 1.5 become
            // 0.6.
            seconds *= tuned->second.timing_factor();
        }
    }
    DuelFighter& f = match.fighters[side];
    f.slash_recovery_left = seconds;
    // The larger of the two stands, so a short recovery does not free a fighter that is busy for
    // longer.
    f.busy = std::max(f.busy, seconds);
    f.cancel_defense();
}

// Tests reach and facing at the moment of the cut, unless the sure hit is active, in which case
// both are skipped. A miss returns before the effect, so nothing is shown and no damage is dealt.
void MorrakModule::_release_cleave(DuelV2Match& match, int side) {
    const DuelFighter& f = match.fighters[side];
    const Vec2 enemy = match.fighters[1 - side].pos;
    const bool sure = shrine_sure_hit_active(match, side);
    if (!sure) {
        const DuelTechniqueData* cleave = match.skill_data(side, MorrakKeys::CLEAVE);
        const Vec2 offset = enemy - f.pos;
        // Used below to scale the offset to length one for the dot product. The zero case is
        // tested first there, which also keeps the division from running on zero.
        const double distance = offset.length();
        const bool in_reach = distance <= (cleave ? non_negative(cleave->cast_range) : 0.0);
        // An enemy standing on the caster is in front of it whichever way it faces.
        const bool in_front =
            distance <= 0.0 || f.cast_direction.dot(offset / distance) >= CLEAVE_MIN_ALIGNMENT;
        if (!in_reach || !in_front) {
            return;  // the enemy stepped out of reach or behind: the cut meets nothing
        }
    }
    match.fx("world_cut", enemy, side, CUT_LIFE, sure ? MorrakWords::SURE_CLEAVE : MorrakWords::CLEAVE,
             CUT_RADIUS);
    const std::string kind(MorrakKeys::CLEAVE);
    match.damage(side, kind, match.technique_amount(side, kind), knockback_of(match, side, kind));
}

// Cuts along a straight line from the cast's origin and hits when the enemy's body touches its
// width. With a half width of 60 and an enemy radius of 40, a centre 95 from the line is hit and
// one at 101 is not. The extra data is handed on to damage() untouched.
void MorrakModule::release_world(DuelV2Match& match, int side, const DamageExtras& extra) {
    // Cleared whether or not the cut hits; from here on ai_adjust() stops favouring this
    // technique.
    match.world_first_pending = false;
    const DuelFighter& f = match.fighters[side];
    const DuelTechniqueData* world = match.skill_data(side, MorrakKeys::WORLD);
    const double length = world ? non_negative(world->cast_range) : 0.0;
    const double half_width = world ? non_negative(world->hit_radius) : 0.0;
    // The line starts from the stored cast origin, which may differ from where the fighter stands
    // now.
    const Vec2 start = f.cast_origin;
    const Vec2 finish = start + f.cast_direction * length;
    const std::string kind(MorrakKeys::WORLD);
    if (DuelEffect* cut =
            match.fx("world_cut", start, side, WORLD_CUT_LIFE, MorrakWords::WORLD_CUT, half_width, finish)) {
        cut->attack = kind;
    }
    const DuelFighter& enemy = match.fighters[1 - side];
    if (segment_point_distance(start, finish, enemy.pos) <= half_width + enemy.definition.radius) {
        match.damage(side, kind, match.technique_amount(side, kind), knockback_of(match, side, kind), extra);
    }
}

// ---------------------------------------------------------------------------
// Movement and the step

std::optional<double> MorrakModule::base_movement_slow(const DuelMatch& match, int side) const {
    // Two slows are possible, and the stronger one counts; they do not add up. Nothing applicable
    // gives 0, which is still an answer, not an empty one.
    const DuelFighter& f = match.fighters[side];
    const DuelFighter& opponent = match.fighters[1 - side];
    double slow = 0.0;
    if (!f.amplification && match.is_veyl(1 - side)) {
        const double distance = f.pos.distance_to(opponent.pos);
        // Grows in a straight line as the enemy comes nearer. If the near distance were 400 and
        // the band 200, an enemy at 400 or beyond would slow nothing, one at 300 half, and one at
        // 200 or closer the full amount.
        slow = BASE_NEAR_SLOW * std::clamp((BASE_NEAR_DISTANCE - distance) / BASE_NEAR_BAND, 0.0, 1.0);
    }
    // While two domains clash, the enemy's domain does not slow this fighter.
    if (opponent.domain > 0.0 && !match.clash) {
        slow = std::max(slow, BASE_DOMAIN_SLOW);
    }
    return slow;
}

void MorrakModule::before_fighter_step(DuelV2Match& match, int side, double /*dt*/) {
    _track_super(match, side);
}

// Runs before the fighter's step and keeps a super being wound up pointed at the enemy, with its
// origin following the caster. When the enemy is not targetable the last aim stays as it was.
void MorrakModule::_track_super(DuelV2Match& match, int side) {
    DuelFighter& f = match.fighters[side];
    const int enemy = 1 - side;
    if (f.cast_kind != MorrakKeys::SUPER || !match.curse_targetable(enemy)) {
        return;
    }
    f.cast_origin = f.pos;
    f.cast_target = match.fighters[enemy].pos;
    // The old direction is the fallback when the two positions give none.
    f.cast_direction = direction_or(f.pos, f.cast_target, f.cast_direction);
}

// ---------------------------------------------------------------------------
// Damage and the end

std::optional<double> MorrakModule::technique_hit_amount(const DuelV2Match& match, int attacker,
                                                         std::string_view kind, double /*amount*/,
                                                         bool true_damage) const {
    // Its releases pass 0 or a placeholder; the damage comes from the technique's own numbers.
    if (true_damage || kind == MorrakKeys::SHRINE || match.skill_data(attacker, kind) == nullptr) {
        // These keep the amount they were passed: true damage, a kind without technique data, and
        // the shrine's ticks, whose amount act_in_domain() has already chosen by distance.
        return std::nullopt;
    }
    return match.technique_amount(attacker, kind);
}

// Goes by the kind alone; whether a sure hit is active is not asked here.
bool MorrakModule::sure_hit_carries(const DuelV2Match& /*match*/, int /*attacker*/,
                                    std::string_view kind) const {
    return contains(MorrakKeys::SURE_HIT_KINDS, kind);
}

// Narrower than the list of kinds above: only the two slashes strike by themselves. The world
// slash still has to meet the enemy along its line in release_world().
bool MorrakModule::sure_hit_strikes(const DuelV2Match& match, int owner, std::string_view key) const {
    return (key == MorrakKeys::DISMANTLE || key == MorrakKeys::CLEAVE) &&
           shrine_sure_hit_active(match, owner);
}

// It rises once with fresh health when it falls while its enemy still holds
// more than the set share of its own.
bool MorrakModule::rises_from_fall(DuelV2Match& match, int side) {
    // Called for the side that may have fallen. Returning true means that it stands again with new
    // health; on false nothing has been changed.
    DuelFighter& enemy = match.fighters[1 - side];
    DuelFighter& fallen = match.fighters[side];
    // The match's flag makes this happen once, and an enemy that is down as well rules it out.
    if (!match.allows_true_form() || match.morrak_true_form || !enemy.alive() || fallen.alive()) {
        return false;
    }
    const DuelV2Settings& settings = match.settings();
    // The enemy must hold strictly more than the share: at a ratio of 0.5 and 1000 full health,
    // 501 lets it rise and 500 does not.
    if (!(enemy.health.current_hp > enemy.health.max_hp * settings.original_form_trigger_ratio)) {
        return false;
    }
    match.morrak_true_form = true;
    fallen.health.reset(settings.original_form_health * usable_scale(match.side_scales[side].health, 0.1));
    fallen.health.healing_multiplier = 1.0;
    // Input, wind-up, chant, stun and motion from before the fall are wiped, or the risen fighter
    // would carry on with them.
    fallen.clear_input();
    fallen.cast_kind.clear();
    fallen.cast_left = 0.0;
    fallen.chant_left = 0.0;
    fallen.busy = 0.0;
    fallen.stun = 0.0;
    fallen.velocity = Vec2{};
    match.cancel_dash(side);
    match.cinematic_left = SECOND_PHASE_CINEMATIC_SECONDS;
    match.cinematic_scale = SECOND_PHASE_CINEMATIC_SCALE;
    // A longer hit stop already running is kept.
    match.hitstop = std::max(match.hitstop, SECOND_PHASE_HIT_STOP);
    match.fx("notice", fallen.pos, side, 2.0, MorrakWords::SECOND_PHASE, 0.0);
    return true;
}

// ---------------------------------------------------------------------------
// The shrine domain

std::optional<DomainLook> MorrakModule::domain_look(const DuelMatch& /*match*/, int /*side*/) const {
    return SHRINE_LOOK;
}

std::optional<double> MorrakModule::domain_name_seconds(const DuelMatch& /*match*/, int /*side*/) const {
    return DuelRules::DOMAIN_NAME_CUE[1];
}

// An enemy that cannot be targeted stops the method before the tick clock is run. The simple
// domain is tested inside the tick instead, so that time passes there without damage.
void MorrakModule::act_in_domain(DuelV2Match& match, int side, double active) {
    const int enemy = 1 - side;
    if (!match.domain_targetable(enemy)) {
        return;
    }
    match.run_domain_ticks(side, active, TICK_SLACK, [&match, side, enemy] {
        if (match.simple_domains[enemy]) {
            return;  // the simple domain answers every cut; the clock still runs
        }
        const DuelDomainData& data = match.domain_or_default(side);
        // Judged afresh at each tick, so stepping away lowers later ones. A gap of exactly
        // close_range already counts as far.
        const double amount =
            match.gap(side) < data.close_range ? data.close_tick_damage : data.far_tick_damage;
        const std::string kind(MorrakKeys::SHRINE);
        match.damage(side, kind, amount);
        if (DuelEffect* cut = match.fx("world_cut", match.fighters[enemy].pos, side, 0.18, "", 170.0)) {
            cut->attack = kind;
        }
    });
}

// Must be called only during a clash, since match.clash is read without a test. The damage tallied
// for this side is held against its own full health: with a share of 0.2 and 1000 health, 200 is
// enough.
bool MorrakModule::breaks_in_clash(const DuelV2Match& match, int side) const {
    const double break_share = match.domain_or_default(side).break_damage_ratio;
    return match.clash->damage[side] >= match.fighters[side].health.max_hp * break_share;
}

// ---------------------------------------------------------------------------
// The AI

std::span<const std::string_view> MorrakModule::ai_techniques(const DuelV2Match& /*match*/,
                                                              int /*side*/) const {
    // The returned span points into a constant array, so it stays valid after the call.
    return MorrakKeys::AI_TECHNIQUES;
}

bool MorrakModule::ai_presses(const DuelV2Match& match, int side) const {
    return !match.is_veyl(1 - side);  // its pressure routine is for the arena's other fighters
}

// The world slash passes whether or not a domain is up, the two slashes only under the sure hit;
// other keys, the super among them, do not.
bool MorrakModule::ai_passes_barrier(const DuelV2Match& match, int side, std::string_view key) const {
    if (key == MorrakKeys::WORLD) {
        return true;
    }
    return (key == MorrakKeys::DISMANTLE || key == MorrakKeys::CLEAVE) && shrine_sure_hit_active(match, side);
}

void MorrakModule::ai_adjust(const DuelV2Match& match, int /*side*/, AiTechniqueChoice& choice) const {
    if (choice.key == MorrakKeys::WORLD && match.world_first_pending) {
        // Added at each weighing until release_world() clears the flag, so the AI leans toward the
        // technique until it has been released once.
        choice.score += DuelV2Ai::FRESH_WORLD_BONUS;  // the slash it has just learned
    }
}

// The shared gate for the slashes' release, the cleave's reach test and the AI's view of barriers.
// Asking for the fighter as well keeps another fighter's active domain from counting as the
// shrine.
bool MorrakModule::shrine_sure_hit_active(const DuelV2Match& match, int side) {
    return match.is_morrak(side) && match.domain_sure_hit_active(side);
}

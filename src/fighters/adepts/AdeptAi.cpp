/*
 * Plays one side's AI turn in two steps: where to walk, then what to do. decide writes the
 * fighter's move before anything can end the turn, so a fighter too busy to act still keeps its
 * distance. It then asks candidates for an ordered list of keys and casts the first that the match
 * accepts, leaving the punch and the dash for when none is. candidates looks at distance, health
 * and the module's per-side state but not at cooldowns or costs; a refused cast simply passes the
 * turn to the next key.
 */
#include "fighters/adepts/AdeptAi.h"

#include <algorithm>
#include <string_view>

#include "arena/ArenaMatch.h"
#include "duel/AiCombatBrain.h"
#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterRoster.h"
#include "fighters/adepts/ArenaAdepts.h"
#include "fighters/adepts/BrumlRules.h"
#include "fighters/adepts/KadrelRules.h"
#include "fighters/adepts/RennoaRules.h"

namespace {

using duel_math::direction_or;
using K = AdeptKeys;
using R = FighterRoster;

// The speech fighter clears its throat before the burden gets this high.
constexpr double THROAT_CARE = 45.0;
// The three-core fighter braces below this share of its health, and takes
// the gorilla core with more energy than this.
constexpr double BRACE_HEALTH = 0.4;
constexpr double GORILLA_ENERGY = 15.0;
// The companion fighter heals below this share of its health.
constexpr double REVERSE_HEALTH = 0.7;
// The prequel sends its guardian after an enemy this far, and calls it back this near.
constexpr double FOLLOW_DISTANCE = 500.0;
constexpr double GUARD_DISTANCE = 300.0;
// The counter is offered only against an enemy that is casting nearer than this: at 419 it is
// listed, at 420 it is not.
constexpr double COUNTER_DISTANCE = 420.0;
constexpr double SWEEP_DISTANCE = 300.0;
constexpr double BREAK_DISTANCE = 400.0;
constexpr double BLAST_DISTANCE = 400.0;

std::string key(std::string_view k) {
    return std::string(k);
}

}  // namespace

// The order of the pushes is the priority, so moving a line changes how the fighter plays. The
// side must be 0 or 1, since it is turned into an index here without a check; decide makes that
// check first. A fighter outside the six branches gets an empty list.
std::vector<std::string> AdeptAi::candidates(ArenaAdepts& h, const DuelV2Match& match, int side) {
    const size_t s = ArenaAdepts::slot(side);
    const int enemy_side = 1 - side;
    const DuelFighter& f = match.fighter(side);
    const DuelFighter& enemy = match.fighter(enemy_side);
    const double distance = f.pos.distance_to(enemy.pos);
    const bool enemy_casting = !enemy.cast_kind.empty();
    std::vector<std::string> list;
    if (ArenaAdepts::is(match, side, R::RENNOA_ID)) {
        if (enemy_casting && distance < COUNTER_DISTANCE) {
            list.push_back(key(K::RENNOA_COUNTER));
        }
        list.push_back(key(K::RENNOA_FOCUS));
        // With the polearm already in hand the sweep is wanted at any distance; otherwise only
        // beyond 300, and nearer than that the dagger is preferred.
        const bool sweep = distance > SWEEP_DISTANCE || h.rennoa_weapon[s] == RennoaRules::POLEARM;
        if (sweep) {
            list.push_back(key(K::RENNOA_SWEEP));
        } else if (h.rennoa_weapon[s] != RennoaRules::DAGGER) {
            // Taking up the dagger already in hand changes nothing and only spends the turn.
            list.push_back(key(K::RENNOA_VAULT));
        }
    } else if (ArenaAdepts::is(match, side, R::KADREL_ID)) {
        const bool nullifying = h.weapon[s] == KadrelRules::NULLIFYING_BLADE;
        // The nullifying blade is kept for the barrier fighter; anyone else meets the soul blade.
        if (h.stowed[s] || (nullifying && !match.is_veyl(enemy_side))) {
            list.push_back(key(K::KADREL_WEAPON));
        }
        // Written on every call, whether or not the chain is cast in the end, so that the mode is
        // already right if decide gets as far as the chain.
        h.chain_mode[s] = nullifying && enemy_casting ? KadrelRules::NULLIFY : KadrelRules::PULL_SELF;
        list.push_back(key(distance < BREAK_DISTANCE && enemy_casting ? K::KADREL_BREAK : K::KADREL_AMBUSH));
        list.push_back(key(K::KADREL_CHAIN));
    } else if (ArenaAdepts::is(match, side, R::WENDRIK_ID)) {
        if (h.throat[s] > THROAT_CARE) {
            list.push_back(key(K::THROAT_MEDICINE));
        }
        // The immunity is kept under the slot of the side that was spoken to, hence the enemy's
        // slot.
        if (h.speech_immunity[ArenaAdepts::slot(enemy_side)] <= 0.0) {
            list.push_back(key(K::SPEECH_STOP));
        }
        list.push_back(key(distance < BLAST_DISTANCE ? K::SPEECH_BLAST : K::SPEECH_CRUSH));
    } else if (ArenaAdepts::is(match, side, R::BRUML_ID)) {
        // With 1000 maximum health the brace is wanted at 399 and no longer at 400. Because the
        // gorilla test hangs on the outer condition, a badly hurt fighter is not sent into that
        // core even when it already braces.
        if (f.health.current_hp < f.health.max_hp * BRACE_HEALTH) {
            if (h.form[s] != BrumlRules::SISTER) {
                list.push_back(key(K::BRUML_BRACE));
            }
        } else if (h.form[s] != BrumlRules::GORILLA && f.energy > GORILLA_ENERGY) {
            list.push_back(key(K::BRUML_FORM));
        }
        list.push_back(key(K::BRUML_CHARGE));
    } else if (ArenaAdepts::is(match, side, R::LIOREN_PREQUEL_ID)) {
        // Between 300 and 500 neither order is listed. That gap keeps the guardian from being sent
        // and recalled in turn when the enemy hovers around one distance.
        if (h.prequel.hp[s] > 0.0) {
            if (distance > FOLLOW_DISTANCE) {
                list.push_back(key(K::PREQUEL_FOLLOW));
            } else if (distance < GUARD_DISTANCE) {
                list.push_back(key(K::PREQUEL_GUARD));
            }
        }
        list.push_back(key(h.prequel.speech_key(side)));
        list.push_back(key(K::PREQUEL_LOVE));
    } else if (ArenaAdepts::is(match, side, R::LIOREN_ID)) {
        if (f.health.current_hp < f.health.max_hp * REVERSE_HEALTH) {
            list.push_back(key(K::LIOREN_REVERSE));
        }
        list.push_back(key(K::DOMAIN));
        list.push_back(key(K::SEVRA_CALL));
        list.push_back(key(K::LIOREN_SLASH));
    }
    return list;
}

bool AdeptAi::decide(ArenaAdepts& h, DuelV2Match& match, int side, AiCombatBrain& brain) {
    if (side != 0 && side != 1) {
        return false;
    }
    const size_t s = ArenaAdepts::slot(side);
    const int enemy_side = 1 - side;
    DuelFighter& f = match.fighter(side);
    const Vec2 target = match.fighter(enemy_side).pos;
    const double distance = f.pos.distance_to(target);
    const Vec2 toward = direction_or(f.pos, target, Vec2{1.0, 0.0});
    const bool speaker = ArenaAdepts::is(match, side, R::WENDRIK_ID);
    const double ideal = speaker ? SPEAKER_DISTANCE : CLOSE_DISTANCE;
    // The speech fighter has a band: at 600 it closes in, at 400 it circles, at 300 it backs away.
    // The others close in beyond 230 and circle inside it, without backing off.
    if (distance > ideal) {
        f.move = toward;
    } else if (speaker && distance < SPEAKER_TOO_CLOSE) {
        f.move = -toward;
    } else {
        f.move = toward.orthogonal() * (brain.strafe_sign * STRAFE);
    }
    if (ArenaAdepts::is(match, side, R::LIOREN_ID) && f.domain > 0.0 && !h.lioren.held_sword[s] &&
        !h.lioren.swords[s].empty()) {
        f.move = direction_or(f.pos, h.lioren.swords[s].front(), toward);  // the domain's swords first
    }
    if (f.busy > 0.0 || f.stun > 0.0 || match.void_locked(side) || h.moves[s]) {
        return true;
    }
    if (match.can_activate_simple_domain(side) && match.activate_simple_domain(side)) {
        return true;
    }
    // Taking the flash does not end the turn; the candidates are still tried afterwards. With 200
    // maximum energy it is taken below 50.
    if (f.flash_offer && f.energy < f.max_energy * FLASH_ENERGY_SHARE) {
        brain.confirm_flash(match, side);
    }
    for (const std::string& candidate : candidates(h, match, side)) {
        const DuelTechniqueData* t = ArenaAdepts::technique(match, side, candidate);
        if (t == nullptr) {
            continue;
        }
        // A technique without power has nothing to land, so distance does not rule it out. One
        // with a cast range of 300 is tried up to 380.
        const bool reaches = t->power <= 0.0 || distance <= t->cast_range + REACH_SLACK;
        if (reaches && match.cast(side, candidate, target)) {
            return true;
        }
    }
    // A punch thrown past its own reach only whiffs, and a whiff sends the
    // arena's AI backing off, so a short-armed fighter waits until it reaches.
    if (distance < std::min(PUNCH_DISTANCE, match.basic_attack_range(side))) {
        match.cast(side, "punch", target);
    } else if (distance > DASH_DISTANCE) {
        if (auto* arena = ArenaAdepts::arena_of(match)) {
            arena->dash(side, toward);
        } else {
            match.begin_dash(side, toward);
        }
    }
    // The turn counts as decided even if the punch was refused or the enemy stood between punch
    // and dash distance, where walking is all that happens.
    return true;
}

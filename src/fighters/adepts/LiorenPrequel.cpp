/*
 * Splits a guardian's health between two homes: the side's hp entry while it guards, and a
 * CompanionUnit in the specialists' sevras once it is sent out. setup fills the per-side state
 * that the other methods read, so it has to run first. Damage to the fighter passes through
 * receive, which drains an attached guardian before health. Casting goes from permitted to
 * on_cast, which may rewrite the timers, and then to release, which sends the guardian out, takes
 * it back or fires the beam. sync carries the unit's losses back into hp, so the two homes agree
 * whenever one hands over to the other.
 */
#include "fighters/adepts/LiorenPrequel.h"

#include <algorithm>
#include <limits>

#include "arena/ArenaMatch.h"
#include "duel/DamageKind.h"
#include "duel/DuelMath.h"
#include "fighters/FighterRoster.h"
#include "fighters/adepts/ArenaAdepts.h"

namespace {

using duel_math::contains;
using duel_math::non_negative;
using duel_math::one_of;
using K = AdeptKeys;

// The effects it posts: kind "specialist_" + key, radius, life.
constexpr double PARTIAL_FX_RADIUS = 140.0;
constexpr double PARTIAL_FX_LIFE = 0.5;
constexpr double BEAM_FX_LIFE = 0.6;
constexpr double BEAM_BACK = 100.0;  // the guardian's sign behind the firing fighter
constexpr double BEAM_PARTIAL_RADIUS = 180.0;
constexpr double BLOCK_FX_RADIUS = 120.0;
constexpr double BLOCK_FX_LIFE = 0.35;
constexpr double CLAW_FX_RADIUS = 150.0;
constexpr double CLAW_FX_LIFE = 0.3;

bool mine(const DuelMatch& match, int side) {
    return ArenaAdepts::is(match, side, FighterRoster::LIOREN_PREQUEL_ID);
}

}  // namespace

// Looks the speech fighter up by roster id and uses the entry's index as the position in the
// arena's definitions, so both lists must share one order. The pointer is borrowed from the arena;
// setup copies what it needs rather than keeping it.
const CombatantDefinition* LiorenPrequel::speaker(const DuelMatch& match) {
    const auto* arena = dynamic_cast<const ArenaMatch*>(&match);
    const RosterEntry* entry = FighterRoster::find(FighterRoster::WENDRIK_ID);
    if (arena == nullptr || entry == nullptr) {
        return nullptr;
    }
    return arena->definitions()[static_cast<size_t>(entry->index)].get();
}

// ---------------------------------------------------------------------------
// Set-up

void LiorenPrequel::setup(DuelV2Match& match, ArenaAdepts& specialists, int side) {
    if (!mine(match, side)) {
        return;
    }
    const size_t s = ArenaAdepts::slot(side);
    // A negative parameter counts as zero before scaling: 400 with a health scale of 1.5 gives 660
    // only if the base were 440, while 400 itself gives 600. A result of zero means the guardian
    // is never attached, because attached wants health above zero.
    max_hp[s] =
        non_negative(specialists.parameter(match, side, "sevra_health")) * match.side_scales[s].health;
    hp[s] = max_hp[s];
    guarding[s] = true;
    bonus_wait[s] = 0.0;
    // Cleared before the lookup, so leaving early below cannot keep a speech from an earlier
    // set-up; speech_key then falls back to the first key.
    speech[s].reset();
    std::string_view chosen = SPEECH.front();
    if (const auto* arena = dynamic_cast<const ArenaMatch*>(&match)) {
        const std::optional<std::string>& picked = arena->scales[s].prequel_speech;
        // A pick counts only if it is one of the SPEECH keys; otherwise the first one chosen above
        // stands.
        if (picked && contains(SPEECH, *picked)) {
            chosen = *picked;
        }
    }
    const CombatantDefinition* source = speaker(match);
    const DuelTechniqueData* original = source ? source->get_technique(chosen) : nullptr;
    if (original == nullptr) {
        return;  // no speech to copy: the fighter goes without one
    }
    // A copy by value, so the new caption and cooldown do not alter the speech fighter's own
    // definition.
    DuelTechniqueData copy = *original;
    copy.display_name = std::string(COPY_PREFIX) + copy.display_name;
    DuelFighter& f = match.fighter(side);
    // The wait between uses comes from this fighter's own speech entry; without that entry the
    // copy keeps the speaker's cooldown.
    if (const DuelTechniqueData* own = f.definition.get_technique(K::PREQUEL_SPEECH)) {
        copy.cooldown = own->cooldown;
    }
    speech[s] = copy;
    f.definition.add_technique(copy);
}

// A side other than 0 or 1 gets the first key, and the range test must stay ahead of the array
// access.
std::string_view LiorenPrequel::speech_key(int side) const {
    if ((side == 0 || side == 1) && speech[ArenaAdepts::slot(side)]) {
        return speech[ArenaAdepts::slot(side)]->id;
    }
    return SPEECH.front();
}

std::vector<std::string> LiorenPrequel::keys(int side) const {
    return {std::string(K::PREQUEL_FOLLOW), std::string(K::PREQUEL_GUARD), std::string(speech_key(side)),
            std::string(K::PREQUEL_LOVE)};
}

// ---------------------------------------------------------------------------
// The guardian

void LiorenPrequel::sync(const ArenaAdepts& specialists, int side) {
    const size_t s = ArenaAdepts::slot(side);
    // The unit's health is taken over only while the guardian is out. While it guards, hp itself
    // is the current value, lowered directly by receive.
    if (const std::optional<CompanionUnit>& unit = specialists.sevras[s]; unit && !guarding[s]) {
        hp[s] = std::max(0.0, unit->hp);
    }
}

bool LiorenPrequel::attached(int side) const {
    return (side == 0 || side == 1) && guarding[ArenaAdepts::slot(side)] && hp[ArenaAdepts::slot(side)] > 0.0;
}

std::optional<double> LiorenPrequel::receive(DuelV2Match& match, ArenaAdepts& specialists, int victim,
                                             double amount) {
    // Written as a negated comparison so that a NaN amount is turned away along with zero and
    // negative ones.
    if (!mine(match, victim) || !attached(victim) || !(amount > 0.0)) {
        return std::nullopt;  // the whole hit goes to health
    }
    const size_t v = ArenaAdepts::slot(victim);
    // The block is rolled before absorption, so it also shrinks the part that spills over to
    // health. With 50 guardian health, a hit of 100 and a reduction of 0.4, 60 remains: the
    // guardian takes 50 and 10 goes on to the fighter.
    if (match.rng.randf() < specialists.parameter(match, victim, "block_chance")) {
        amount *= std::clamp(1.0 - specialists.parameter(match, victim, "block_reduction"), 0.0, 1.0);
        const DuelFighter& f = match.fighter(victim);
        specialists.effect(match, victim, "sevra_block", f.pos, match.fighter(1 - victim).pos,
                           BLOCK_FX_RADIUS, BLOCK_FX_LIFE);
    }
    const double absorbed = std::min(hp[v], amount);
    hp[v] -= absorbed;
    // The remainder goes through DuelV2Match's own version by a qualified call, which bypasses any
    // override in a derived match, so it cannot come round to the guardian again that way.
    const double rest = amount - absorbed;
    // What the guardian took counts as dealt, for the record and the attacker's reactions.
    const double removed = rest > 0.0 ? match.DuelV2Match::apply_health_damage(victim, rest) : 0.0;
    return absorbed + removed;
}

// ---------------------------------------------------------------------------
// Casting

bool LiorenPrequel::permitted(const ArenaAdepts& /*specialists*/, int side, std::string_view key) const {
    // Follow and guard exclude each other through guarding, and a guardian without health allows
    // neither.
    const size_t s = ArenaAdepts::slot(side);
    if (key == K::PREQUEL_FOLLOW) {
        return hp[s] > 0.0 && guarding[s];
    }
    if (key == K::PREQUEL_GUARD) {
        return hp[s] > 0.0 && !guarding[s];
    }
    // Only the speech and the beam can still match here, since the other two keys have returned.
    // The beam needs no guardian, as _beam has a weaker form for that case.
    const std::vector<std::string> own = keys(side);
    return std::find(own.begin(), own.end(), key) != own.end();
}

void LiorenPrequel::on_cast(DuelV2Match& match, ArenaAdepts& specialists, int side, std::string_view key) {
    if (key != K::PREQUEL_LOVE || !attached(side)) {
        return;
    }
    // The attached guardian charges the beam faster.
    DuelFighter& f = match.fighter(side);
    const DuelTechniqueData* beam = ArenaAdepts::technique(match, side, K::PREQUEL_LOVE);
    const double windup = non_negative(specialists.parameter(match, side, "beam_guard_charge"));
    // Both timers are replaced, not shortened in proportion, and busy includes the wind-up: a
    // charge of 0.4 with a recovery of 0.3 gives cast_left 0.4 and busy 0.7.
    f.cast_left = windup;
    f.busy = windup + (beam ? non_negative(beam->recovery) : 0.0);
}

void LiorenPrequel::release(DuelV2Match& match, ArenaAdepts& specialists, int side, std::string_view key) {
    if (!mine(match, side)) {
        return;
    }
    // Health is tested again because the guardian may have fallen between the cast and its
    // release; the call then does nothing. The beam has no such test.
    const size_t s = ArenaAdepts::slot(side);
    if (key == K::PREQUEL_FOLLOW && hp[s] > 0.0) {
        _follow(match, specialists, side);
    } else if (key == K::PREQUEL_GUARD && hp[s] > 0.0) {
        _guard(match, specialists, side);
    } else if (key == K::PREQUEL_LOVE) {
        _beam(match, specialists, side);
    }
}

void LiorenPrequel::_follow(DuelV2Match& match, ArenaAdepts& specialists, int side) {
    const size_t s = ArenaAdepts::slot(side);
    const DuelFighter& f = match.fighter(side);
    // From here the unit holds the current health, and sync starts to accept its value.
    guarding[s] = false;
    CompanionUnit unit;
    unit.owner = side;
    unit.pos = ArenaAdepts::inside(match, f.pos + FOLLOW_OFFSET, UNIT_RADIUS);
    unit.hp = hp[s];
    unit.max_hp = max_hp[s];
    // Infinite life stays infinite however much time is subtracted, so the unit leaves by losing
    // its health or being called back, not by a timer.
    unit.life = std::numeric_limits<double>::infinity();
    unit.direction = f.cast_direction;
    unit.token = specialists.token(side);
    specialists.sevras[s] = unit;
    specialists.effect(match, side, "sevra_partial", unit.pos, f.pos, PARTIAL_FX_RADIUS, PARTIAL_FX_LIFE);
}

void LiorenPrequel::_guard(DuelV2Match& match, ArenaAdepts& specialists, int side) {
    const size_t s = ArenaAdepts::slot(side);
    // Must come before the next two lines: sync ignores the unit once guarding is true and finds
    // nothing once it is reset, and damage since the last sync would be lost.
    sync(specialists, side);  // it comes back with what it has left
    guarding[s] = true;
    specialists.sevras[s].reset();  // taken back, not ended: no end effect
    const Vec2 at = match.fighter(side).pos;
    specialists.effect(match, side, "sevra_partial", at, at, PARTIAL_FX_RADIUS, PARTIAL_FX_LIFE);
}

void LiorenPrequel::_beam(DuelV2Match& match, ArenaAdepts& specialists, int side) {
    const size_t s = ArenaAdepts::slot(side);
    const DuelFighter& f = match.fighter(side);
    const DuelTechniqueData* beam = ArenaAdepts::technique(match, side, K::PREQUEL_LOVE);
    // Asks for health, not attachment, so a guardian that is out following still gives the full
    // beam; only the faster charge in on_cast needs it attached. Alone, a radius of 100 becomes 70
    // and the damage is multiplied by beam_solo_scale.
    const bool alone = !(hp[s] > 0.0);
    const double range = beam ? non_negative(beam->cast_range) : 0.0;
    const double width = (beam ? non_negative(beam->hit_radius) : 0.0) * (alone ? SOLO_WIDTH : 1.0);
    const double amount = specialists.parameter(match, side, "beam_damage") *
                          (alone ? specialists.parameter(match, side, "beam_solo_scale") : 1.0);
    const Vec2 from = f.pos;
    const Vec2 direction = f.cast_direction;
    specialists.effect(match, side, K::SEVRA_BEAM, from, from + direction * range, width, BEAM_FX_LIFE);
    if (!alone) {
        specialists.effect(match, side, "sevra_partial", from - direction * BEAM_BACK, from,
                           BEAM_PARTIAL_RADIUS, BEAM_FX_LIFE);
    }
    // Uses the same range and width as the effect above, so the beam shown matches the area
    // struck. If the technique is not found, both are zero.
    specialists.swing(match, side, K::PREQUEL_LOVE, from, direction, range, width, amount,
                      match.cast_token(side));
}

// ---------------------------------------------------------------------------
// Hits

void LiorenPrequel::on_hit(DuelV2Match& match, ArenaAdepts& specialists, int side, std::string_view kind) {
    const size_t s = ArenaAdepts::slot(side);
    if (!mine(match, side) || !one_of(kind, {DamageKind::BODY, DamageKind::BLACK_FLASH}) || !attached(side) ||
        bonus_wait[s] > 0.0) {
        return;
    }
    // A failed roll leaves bonus_wait untouched, so the very next punch may roll again.
    if (!(match.rng.randf() < specialists.parameter(match, side, "bonus_chance"))) {
        return;
    }
    // Set before the claw deals damage, so that if its own hit is reported back here, a positive
    // cooldown already blocks a second claw.
    bonus_wait[s] = non_negative(specialists.parameter(match, side, "bonus_cooldown"));
    const Vec2 at = match.fighter(side).pos;
    specialists.effect(match, side, "sevra_claw", at, match.fighter(1 - side).pos, CLAW_FX_RADIUS,
                       CLAW_FX_LIFE);
    DamageExtras extra;
    // The claw carries its own evasion id rather than the punch's, so the two are told apart when
    // evaded.
    extra.evade_id = specialists.token(side);
    match.damage(side, std::string(K::PREQUEL_BONUS), specialists.parameter(match, side, "bonus_damage"), 0.0,
                 extra);
}

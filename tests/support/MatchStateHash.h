// A hash of nearly everything a technique-duel match holds: the clocks, both
// fighters' every number, the effect, projectile, field, melee, flight and
// pull lists, the summon, the tables, the evasion model, the record and the
// next draw of its dice. Two matches with equal hashes are, for every test
// that compares them, the same match.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "duel/v2/DuelV2Match.h"

// Folds the match's fields one after another into a single 64-bit FNV-1a value. of() walks the
// match in a fixed order and fighter() does the same for one fighter, while the add overloads turn
// each type into 64-bit words for the one byte loop that changes _value. Order therefore matters:
// moving a line changes the hashes, though two matches hashed by the same build still compare
// properly. A field added to the match goes unnoticed until it is added here too.
class MatchStateHash {
  public:
    static uint64_t of(const DuelV2Match& match) {
        MatchStateHash h;
        h.add(match.elapsed).add(match.active_elapsed).add(match.finish_time).add(match.hitstop);
        h.add(match.paused).add(match.ended).add(match.winner).add(match.event_serial);
        h.add(match.last_stand_used).add(match.cinematic_left).add(match.cinematic_scale);
        h.add(match.feedback_serial).add(match.morrak_true_form).add(match.quorvath_used);
        h.add(match.quorvath_void_exposure).add(match.adaptation).add(match.adaptation_started);
        h.add(match.wheel_active).add(match.world_progress).add(match.world_first_pending);
        // Drawing moves a generator on, so the draw is made from a copy and hashing leaves the
        // match's own dice where they were.
        Rng dice = match.rng;  // the next draw stands for the generator's whole state
        h.add(dice.next_u64());
        for (const DuelFighter& f : match.fighters) {
            h.fighter(f);
        }
        // Entries go in as the list holds them, so the same effects in another order count as a
        // different state.
        for (const DuelEffect& e : match.effects) {
            h.add(e.id).add(e.kind).add(e.pos).add(e.to).add(e.ttl).add(e.owner).add(e.text).add(e.radius);
        }
        for (const DuelProjectile& p : match.projectiles) {
            h.add(p.id).add(p.kind).add(p.owner).add(p.pos).add(p.dir).add(p.speed).add(p.radius).add(p.life);
            // A missing damage scale goes in as -1.0 and a missing evade id as empty text, so each
            // projectile adds the same run of fields whether or not they are set.
            h.add(p.damage).add(p.damage_scale.value_or(-1.0)).add(p.evade_id.value_or(""));
        }
        for (const DuelField& field : match.fields) {
            h.add(field.kind)
                .add(field.owner)
                .add(field.pos)
                .add(field.radius)
                .add(field.life)
                .add(field.pulse);
        }
        for (const MeleeEvent& event : match.melee_events) {
            h.add(event.id).add(event.owner).add(event.started).add(event.amount).add(event.blocked);
        }
        for (const BlueFlight& flight : match.blue_flights) {
            h.add(flight.owner).add(flight.pos).add(flight.target).add(flight.chant_power);
        }
        for (const FusionPull& pull : match.fusion_pulls) {
            h.add(pull.owner).add(pull.pos).add(pull.target).add(pull.left);
        }
        if (match.quorvath) {
            const SummonRecord& s = *match.quorvath;
            h.add(s.pos).add(s.hp).add(s.cooldown).add(s.kind).add(s.windup).add(s.rush_left).add(s.rush_hit);
            h.add(s.model_windup).add(s.evade_id.value_or(""));
        }
        // Everything kept per side goes in side by side, 0 before 1, so a cooldown on one fighter
        // is not mistaken for the same cooldown on the other.
        for (int side = 0; side < 2; ++side) {
            for (const auto& [key, left] : match.cooldowns[side]) {
                h.add(key).add(left);
            }
            const DashState& dash = match.dashes[side];
            h.add(dash.remaining).add(dash.cooldown).add(dash.direction);
            h.add(match.simple_domains[side]);
            h.add(match.evasion.flashes[side]).add(match.evasion.cooldowns[side]);
            const BattleSideStats& stats = match.record.side(side);
            h.add(stats.damage)
                .add(stats.taken)
                .add(stats.healing)
                .add(stats.black_flashes)
                .add(stats.evades);
        }
        h.add(match.evasion.serial);
        for (const auto& [id, side] : match.evasion.avoided) {
            h.add(id).add(side);
        }
        // Adds nothing while no clash is running.
        if (match.clash) {
            h.add(match.clash->barriers[0]).add(match.clash->barriers[1]);
            h.add(match.clash->damage[0]).add(match.clash->damage[1]);
        }
        return h._value;
    }

  private:
    // Takes the bytes lowest first by shifting, so the result does not depend on the machine's
    // byte order: 0x0102 feeds 0x02, 0x01 and six zero bytes. Zero bytes count too, through the
    // multiplication, which wraps modulo 2^64 as unsigned arithmetic allows.
    MatchStateHash& add(uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            _value ^= (value >> (8 * byte)) & 0xffU;
            _value *= 0x100000001b3ULL;
        }
        return *this;
    }
    // Compares exact bits, without tolerance: a difference in the last digit changes the hash, and
    // 0.0 differs from -0.0.
    MatchStateHash& add(double value) { return add(std::bit_cast<uint64_t>(value)); }
    // Negative values are sign-extended, so -1 becomes sixty-four one bits.
    MatchStateHash& add(int value) { return add(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    MatchStateHash& add(bool value) { return add(static_cast<uint64_t>(value)); }
    MatchStateHash& add(Vec2 value) { return add(value.x).add(value.y); }
    // The length closes each text, so neighbouring texts cannot run together: "ab" then "c" feeds
    // a, b, 2, c, 1, while "a" then "bc" feeds a, 1, b, c, 2. Going through unsigned char gives
    // the same value whether or not plain char is signed.
    MatchStateHash& add(const std::string& text) {
        for (const char c : text) {
            add(static_cast<uint64_t>(static_cast<unsigned char>(c)));
        }
        return add(static_cast<uint64_t>(text.size()));
    }
    // Without this overload a literal would pick add(bool), since a pointer converts to bool
    // before it converts to std::string, and every text would hash as true.
    MatchStateHash& add(const char* text) { return add(std::string(text)); }

    // Of the definition only the id goes in; its numbers show up only through live values such as
    // max_hp and max_energy.
    void fighter(const DuelFighter& f) {
        add(f.definition.id).add(f.pos).add(f.velocity).add(f.move).add(f.energy).add(f.max_energy);
        add(f.health.current_hp)
            .add(f.health.max_hp)
            .add(f.guard)
            .add(f.defense_held)
            .add(f.busy)
            .add(f.stun);
        add(f.burnout)
            .add(f.domain_lock)
            .add(f.chant_left)
            .add(f.domain)
            .add(f.domain_kind)
            .add(f.domain_tick);
        add(f.cast_kind).add(f.cast_id).add(f.cast_left).add(f.cast_target).add(f.cast_direction);
        add(f.punch_flash).add(f.flash_ready).add(f.flash_offer).add(f.punch_hits).add(f.zone).add(f.combo);
        add(f.flash_boost).add(f.heal_left).add(f.heal_cooldown).add(f.amplification).add(f.wall_pending);
        add(f.current_punch_style).add(f.next_red_punch).add(f.infinity_recharging).add(f.void_exposure);
        // Only the presence of a spell chant is hashed, not what it holds.
        add(f.world_learned).add(f.spell_chant.has_value()).add(f.last_offensive_hit);
    }

    // Every call of of() starts a new object from this value, so a hash never depends on earlier
    // ones.
    uint64_t _value = 0xcbf29ce484222325ULL;
};

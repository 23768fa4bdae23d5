// An arena of small, explicit specialist fighters for the specialists
// module's tests: the weapon, weapon-switch, speech, three-core and both
// companion fighters with techniques and tuning numbers written out here (so a
// test reads the number it checks), on the arena fixture roster for everyone
// else. The match starts paused-free with the AI off; helpers place and face
// the fighters and run the fight in sub-steps.
//
//   AdeptArena arena(AdeptArena::RENNOA, AdeptArena::DUMMY);
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "arena/ArenaMatch.h"
#include "arena/RuinsBoundary.h"
#include "fighters/adepts/ArenaAdepts.h"
#include "support/ArenaFixture.h"
#include "support/ArenaMatchProbe.h"
#include "support/FighterFixture.h"

class AdeptArena : public ArenaMatchProbe {
  public:
    // Roster indexes.
    static constexpr int VEYL = 0;
    static constexpr int MORRAK = 1;
    static constexpr int DUMMY = 3;  // the delayed-punch fighter, idle without its AI
    static constexpr int SHIKIGAMI = 4;
    static constexpr int RENNOA = 9;
    static constexpr int KADREL = 10;
    static constexpr int WENDRIK = 11;
    static constexpr int BRUML = 12;
    static constexpr int LIOREN = 13;
    static constexpr int PREQUEL = 15;

    static constexpr double ATTACK = 60.0;
    static constexpr double HEALTH = 4000.0;
    static constexpr double ENERGY = 200.0;
    static constexpr double RADIUS = 60.0;

    static DuelTechniqueData move(const std::string& key, double power, double range, double hit_radius,
                                  double windup = 0.1, double cooldown = 2.0, double knockback = 0.0) {
        DuelTechniqueData t = FighterFixture::technique_data(key, 5.0, windup, 0.1, cooldown, power);
        t.display_name = "招式·" + key;
        t.cast_range = range;
        t.hit_radius = hit_radius;
        t.knockback = knockback;
        return t;
    }
    static DuelTechniqueData timed(const std::string& key, double duration, double cooldown = 4.0) {
        DuelTechniqueData t = move(key, 0.0, 300.0, 0.0, 0.02, cooldown);
        t.duration = duration;
        return t;
    }

    static FighterFixture base(const std::string& id) {
        FighterFixture f(id);
        f.attributes(HEALTH, ATTACK, ENERGY, 300.0).radius(RADIUS).punch();
        return f;
    }

    static CombatantDefinition rennoa() {
        return base("rennoa")
            .technique(move("rennoa_sweep", 1.5, 400.0, 70.0, 0.2, 2.0, 200.0))
            .technique(move("rennoa_vault", 0.0, 300.0, 0.0, 0.1, 2.0))
            .technique(timed("rennoa_counter", 0.35))
            .technique(timed("rennoa_focus", 8.0, 20.0))
            .passive("counter_angle", 70.0)
            .passive("counter_power", 2.0)
            .passive("counter_stun", 0.6)
            .passive("martial_counter", 25.0)
            .passive("martial_hit", 4.0)
            .passive("martial_evade", 12.0)
            .passive("cloud_duration", 8.0)
            .passive("cloud_damage", 1.3)
            .passive("cloud_range", 340.0)
            .passive("focus_damage", 1.2)
            .passive("focus_speed", 1.15)
            .passive("focus_attack_speed", 1.25)
            .passive("dagger_speed", 1.4)
            .passive("polearm_range", 320.0)
            .passive("dagger_range", 210.0)
            .build();
    }
    static CombatantDefinition kadrel() {
        return base("kadrel")
            .technique(move("kadrel_weapon", 0.0, 300.0, 0.0, 0.1, 0.8))
            .technique(move("kadrel_ambush", 1.5, 650.0, 70.0, 0.1, 3.0, 200.0))
            .technique(move("kadrel_break", 1.8, 300.0, 80.0, 0.1, 4.0, 250.0))
            .technique(move("kadrel_chain", 1.0, 900.0, 45.0, 0.2, 6.0, 0.0))
            .passive("inverted_damage", 0.9)
            .passive("soul_damage", 1.1)
            .passive("inverted_timing", 0.9)
            .passive("soul_timing", 1.1)
            .passive("nullify_duration", 3.0)
            .passive("soul_duration", 5.0)
            .passive("soul_ratio", 0.3)
            .passive("interrupt_seconds", 0.45)
            .passive("retreat_distance", 220.0)
            .build();
    }
    static CombatantDefinition wendrik() {
        return base("wendrik")
            .technique(move("speech_stop", 0.6, 900.0, 110.0, 0.2, 6.0))
            .technique(move("speech_blast", 2.0, 480.0, 160.0, 0.2, 5.0, 300.0))
            .technique(move("speech_crush", 1.6, 800.0, 120.0, 0.2, 7.0))
            .technique(move("throat_medicine", 0.0, 300.0, 0.0, 0.2, 12.0))
            .passive("throat_max", 100.0)
            .passive("speech_stop_load", 30.0)
            .passive("speech_blast_load", 35.0)
            .passive("speech_crush_load", 40.0)
            .passive("throat_delay", 2.5)
            .passive("throat_recovery", 8.0)
            .passive("throat_relief", 55.0)
            .passive("stop_duration", 0.9)
            .passive("blast_duration", 0.4)
            .passive("crush_duration", 0.6)
            .passive("speech_immunity", 2.5)
            .build();
    }
    static CombatantDefinition bruml() {
        return base("bruml")
            .technique(move("bruml_form", 0.0, 300.0, 0.0, 0.1, 3.0))
            .technique(move("bruml_brace", 0.0, 300.0, 0.0, 0.1, 3.0))
            .technique(move("bruml_charge", 1.6, 480.0, 80.0, 0.1, 3.5, 200.0))
            .technique(move("bruml_roar", 0.0, 300.0, 0.0, 0.1, 2.0))
            .passive("gorilla_damage", 1.3)
            .passive("gorilla_speed", 1.15)
            .passive("gorilla_drain", 4.0)
            .passive("sister_front", 0.7)
            .passive("sister_back", 1.15)
            .passive("sister_drain", 3.0)
            .passive("internal_ratio", 0.5)
            .passive("first_core_heal", 0.45)
            .passive("second_core_heal", 0.3)
            .build();
    }
    // The companion fighter's unit numbers; the rest of its kit belongs to its sub-module.
    static CombatantDefinition lioren() {
        return base("lioren")
            .technique(move("sevra_call", 0.0, 300.0, 0.0, 0.2, 10.0))
            .technique(move("sevra_beam", 2.0, 800.0, 60.0, 0.3, 4.0))
            .technique(move("lioren_slash", 1.5, 350.0, 80.0, 0.1, 2.0))
            .technique(move("lioren_reverse", 0.0, 300.0, 0.0, 0.3, 15.0))
            .domain(6.0)
            .passive("sevra_leash", 700.0)
            .passive("sevra_speed", 400.0)
            .passive("sevra_interval", 1.0)
            .passive("sevra_power", 0.8)
            .build();
    }

    static std::shared_ptr<const ArenaMatch::Definitions> table() {
        auto made = std::make_shared<ArenaMatch::Definitions>(*ArenaFixture::table());
        const auto put = [&](int index, CombatantDefinition definition) {
            (*made)[static_cast<size_t>(index)] =
                std::make_shared<const CombatantDefinition>(std::move(definition));
        };
        // The first fixed fighter with its barrier up.
        put(VEYL, FighterFixture::from(FighterFixture::veyl()).barrier().build());
        put(RENNOA, rennoa());
        put(KADREL, kadrel());
        put(WENDRIK, wendrik());
        put(BRUML, bruml());
        put(LIOREN, lioren());
        return made;
    }

    // On `roster` when given, else on this table; the ruins are the whole
    // arena unless a test hands in an outline (`RuinsBoundary::shipped()`).
    AdeptArena(int side0, int side1, std::shared_ptr<const Definitions> roster = nullptr,
               RuinsBoundary ruins = RuinsBoundary::rectangle())
        : ArenaMatchProbe(roster ? std::move(roster) : table(), 7, {}, std::move(ruins)) {
        pick(side0, side1);
        ai_enabled = false;
        start();
    }

    using ArenaMatch::_ai;

    ArenaAdepts& h() { return *specialists(); }

    // Side 0 at `at`, side 1 `gap` to its right; side 0 faces side 1 and side 1 faces side 0.
    void square_off(double gap, Vec2 at = Vec2{1200.0, 1600.0}) {
        fighters[0].pos = at;
        fighters[1].pos = at + Vec2{gap, 0.0};
        fighters[0].cast_direction = Vec2{1.0, 0.0};
        fighters[1].cast_direction = Vec2{-1.0, 0.0};
        for (DuelFighter& f : fighters) {
            f.velocity = Vec2{};
            f.move = Vec2{};
        }
    }

    // Runs the fight for `seconds` in sub-steps; answers whether it is still running.
    bool run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9 && !ended; t += STEP) {
            tick(STEP);
        }
        return !ended;
    }

    // Casts the key at the other fighter and runs until its wind-up has been released.
    bool cast_at_enemy(int side, const std::string& key) {
        if (!cast(side, key, fighters[1 - side].pos)) {
            return false;
        }
        const int id = fighters[side].cast_id;
        tick_until([&] { return fighters[side].cast_kind.empty() || fighters[side].cast_id != id; }, STEP,
                   5.0);
        return true;
    }

    // Lets every cooldown and busy time of the side run out without moving anything.
    void ready(int side) {
        cooldowns[side].clear();
        fighters[side].busy = 0.0;
        fighters[side].energy = fighters[side].max_energy;
    }

    double health(int side) const { return fighters[side].health.current_hp; }

    // Effects of the kind posted after the event serial `since`.
    size_t posted_since(int since, const std::string& kind) const {
        size_t count = 0;
        for (const DuelEffect& e : effects) {
            count += e.kind == kind && e.id > since ? 1 : 0;
        }
        return count;
    }
};

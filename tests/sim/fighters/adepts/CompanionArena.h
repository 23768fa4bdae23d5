// The two companion fighters with their whole kits on round fixture numbers,
// for the tests of their sub-modules: the companion fighter's summon, beam,
// cleave, follow-up, reverse and domain swords, and the prequel fighter's
// guardian, beam and switches. The speech fighter it copies from is the
// specialists' arena one.
//
//   AdeptArena arena(A::LIOREN, A::DUMMY, CompanionArena::table());
//   CompanionArena::table([](ArenaMatch::Definitions& roster) {
//       CompanionArena::edit(roster, A::DUMMY, [](CombatantDefinition& d) { d.defense = 40.0; });
//   });
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "sim/fighters/adepts/AdeptArena.h"

// Holds only constants and static functions that build rosters for `AdeptArena`. The constants are
// written into the definitions below, so a test can work out its expected result from the same
// names. A roster is layered in order: the specialists' table, the two companion fighters over it,
// then the caller's change.
struct CompanionArena {
    using A = AdeptArena;

    // The companion fighter.
    static constexpr double SEVRA_HEALTH = 900.0;
    // Becomes the duration of `sevra_call`, which `A::move` does not set, and not a passive.
    static constexpr double SEVRA_LIFE = 6.0;
    static constexpr double CALL_COOLDOWN = 10.0;
    static constexpr double CALL_WINDUP = 0.2;
    static constexpr double ENERGY_RESTORE = 30.0;
    static constexpr double ENERGY_REGEN = 4.0;
    static constexpr double FOLLOWUP_COOLDOWN = 3.0;
    static constexpr double FOLLOWUP_DELAY = 0.3;
    static constexpr double FOLLOWUP_POWER = 1.5;
    static constexpr double DEFENSE_IGNORE = 0.5;
    static constexpr double SWORD_RESPAWN = 2.0;
    static constexpr double HEAL_RATIO = 0.2;
    static constexpr double BEAM_POWER = 2.0;
    static constexpr double BEAM_RANGE = 800.0;
    static constexpr double BEAM_WIDTH = 60.0;
    static constexpr double SLASH_POWER = 1.5;
    static constexpr double SLASH_RANGE = 350.0;
    static constexpr double DOMAIN_SECONDS = 6.0;
    // The prequel fighter.
    static constexpr double GUARDIAN_HEALTH = 1000.0;
    static constexpr double GUARD_CHARGE = 0.5;
    static constexpr double LOVE_WINDUP = 0.8;
    static constexpr double LOVE_RECOVERY = 0.2;
    static constexpr double LOVE_RANGE = 1200.0;
    static constexpr double LOVE_WIDTH = 100.0;
    // A passive of the prequel fighter. `BEAM_POWER`, `BEAM_RANGE` and `BEAM_WIDTH` above belong
    // to the other fighter's `sevra_beam`.
    static constexpr double BEAM_DAMAGE = 600.0;
    static constexpr double SOLO_SCALE = 0.75;
    static constexpr double BLOCK_REDUCTION = 0.4;
    static constexpr double BONUS_COOLDOWN = 2.0;
    static constexpr double BONUS_DAMAGE = 90.0;
    static constexpr double SPEECH_COOLDOWN = 7.0;

    // Starts from `A::lioren()`, adds the passives that one leaves out, then overwrites technique
    // numbers in place. What is not touched here, such as the `sevra_leash` of 700 or the slash's
    // hit radius of 80, still comes from `A::lioren()`.
    static CombatantDefinition lioren() {
        CombatantDefinition d = FighterFixture::from(A::lioren())
                                    .passive("sevra_health", SEVRA_HEALTH)
                                    .passive("sevra_energy_restore", ENERGY_RESTORE)
                                    .passive("sevra_energy_regen", ENERGY_REGEN)
                                    .passive("sevra_followup_cooldown", FOLLOWUP_COOLDOWN)
                                    .passive("sevra_followup_delay", FOLLOWUP_DELAY)
                                    .passive("sevra_followup_power", FOLLOWUP_POWER)
                                    .passive("copy_defense_ignore", DEFENSE_IGNORE)
                                    .passive("sword_respawn", SWORD_RESPAWN)
                                    .passive("heal_ratio", HEAL_RATIO)
                                    .build();
        // The references point into `d`, so each assignment changes the definition that is
        // returned. The keys must be ones the fighter has, since the result is dereferenced
        // without a check.
        DuelTechniqueData& call = *d.get_technique("sevra_call");
        call.duration = SEVRA_LIFE;
        call.cooldown = CALL_COOLDOWN;
        call.windup = CALL_WINDUP;
        DuelTechniqueData& beam = *d.get_technique("sevra_beam");
        beam.power = BEAM_POWER;
        beam.cast_range = BEAM_RANGE;
        beam.hit_radius = BEAM_WIDTH;
        DuelTechniqueData& slash = *d.get_technique("lioren_slash");
        slash.power = SLASH_POWER;
        slash.cast_range = SLASH_RANGE;
        d.get_technique("domain")->duration = DOMAIN_SECONDS;
        DuelTechniqueData& punch = *d.get_technique("punch");
        // Equal multipliers keep a punch's place in the combo from scaling its damage.
        punch.combo_multipliers = {1.0, 1.0, 1.0};
        punch.combo_window = 2.0;
        return d;
    }

    static CombatantDefinition prequel() {
        // After the key, `A::move` takes power, range, hit radius, wind-up and cooldown, so the
        // 3.0 is the cooldown. It has no parameter for recovery, which is set on the next line.
        // Power is 0 because this fighter's beam damage is given as the passive `beam_damage`.
        DuelTechniqueData love = A::move("prequel_love", 0.0, LOVE_RANGE, LOVE_WIDTH, LOVE_WINDUP, 3.0);
        love.recovery = LOVE_RECOVERY;
        // `block_chance` and `bonus_chance` are 0 while the numbers that go with them are filled
        // in, so a test can turn either on by raising one passive through `edit`.
        return A::base("lioren_prequel")
            .technique(A::move("prequel_follow", 0.0, 300.0, 0.0, 0.1, 1.0))
            .technique(A::move("prequel_guard", 0.0, 300.0, 0.0, 0.1, 1.0))
            .technique(love)
            .technique(A::move("prequel_speech", 0.0, 300.0, 0.0, 0.1, SPEECH_COOLDOWN))
            .passive("sevra_health", GUARDIAN_HEALTH)
            .passive("beam_guard_charge", GUARD_CHARGE)
            .passive("beam_damage", BEAM_DAMAGE)
            .passive("beam_solo_scale", SOLO_SCALE)
            .passive("block_chance", 0.0)
            .passive("block_reduction", BLOCK_REDUCTION)
            .passive("bonus_chance", 0.0)
            .passive("bonus_cooldown", BONUS_COOLDOWN)
            .passive("bonus_damage", BONUS_DAMAGE)
            .passive("follow_attack", 40.0)
            .passive("sevra_leash", 700.0)
            .passive("sevra_speed", 400.0)
            .passive("sevra_interval", 1.0)
            .passive("sevra_damage", 70.0)
            .build();
    }

    // The specialists' arena roster with both companion fighters in full,
    // then changed by `change` (see `edit`).
    template <typename Change>
    static std::shared_ptr<const ArenaMatch::Definitions> table(Change change) {
        // Copies the table but not the fighters in it: the slots still point to the same const
        // definitions. Putting a new pointer in a slot therefore changes this roster alone.
        auto made = std::make_shared<ArenaMatch::Definitions>(*A::table());
        (*made)[A::LIOREN] = std::make_shared<const CombatantDefinition>(lioren());
        (*made)[A::PREQUEL] = std::make_shared<const CombatantDefinition>(prequel());
        // Runs last, so it sees both companion fighters finished and whatever it writes to a slot
        // stays.
        change(*made);
        return made;
    }
    static std::shared_ptr<const ArenaMatch::Definitions> table() {
        return table([](ArenaMatch::Definitions&) {});
    }
    // Changes the roster fighter `index` of a table being made.
    template <typename Change>
    static void edit(ArenaMatch::Definitions& roster, int index, Change change) {
        // The definitions are const and may be shared with another table, so the fighter is
        // copied, changed and put back under a new pointer. The slot must already hold a fighter.
        // A second `edit` of the same index starts from the result of the first, so changes add
        // up.
        CombatantDefinition d = *roster[static_cast<size_t>(index)];
        change(d);
        roster[static_cast<size_t>(index)] = std::make_shared<const CombatantDefinition>(std::move(d));
    }
};

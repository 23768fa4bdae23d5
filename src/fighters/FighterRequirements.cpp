/*
 * Holds a table of what each family's or fighter's rules read and measures a loaded definition
 * against it. `load` reads the file, compares its id with the roster entry, picks a row with
 * `for_fighter` and passes the definition to `check`, which adds the gaps it finds to the status
 * the loader returned. Besides reporting, `check` writes clamped passive numbers back into the
 * definition, so the caller gets the corrected values. Rows live in one static vector that is not
 * changed after it is built, so pointers to them stay valid.
 */
#include "fighters/FighterRequirements.h"

#include <algorithm>
#include <string>

#include "data/CombatantDefinition.h"
#include "data/DataLoader.h"
#include "fighters/FighterRoster.h"

namespace {

using Passive = FighterRequirements::Passive;

// A number the fighter's module reads with no fallback of its own: missing, it
// would read as 0 and quietly switch the mechanic off.
constexpr Passive needed(std::string_view name, double min, double max) {
    // `min` must not exceed `max`, since std::clamp has no defined result for a reversed range.
    // The final true marks the number as required; entries written out with false in the table are
    // the ones that may be absent.
    return {name, min, max, true};
}

// Techniques whose combo multipliers a family's rules index by punch stage,
// with the number of stages they index.
struct ComboChain {
    FighterFamily family;
    std::string_view technique;
    size_t stages;
};
// Matched on the family alone, so an entry for a family with one row per fighter would apply to
// all of those rows. The combo_multipliers of dovren are a passive list instead, and its row
// covers their length.
constexpr ComboChain COMBO_CHAINS[] = {
    {FighterFamily::slot_machine, "punch", 3},
};

}  // namespace

// The table is built on the first call and the same vector is returned from then on. The two
// lookups hand out pointers into it, which would dangle if it were rebuilt or grew later. Its
// names are views of string literals, so they need no owner.
const std::vector<FighterRequirements::Row>& FighterRequirements::rows() {
    using F = FighterFamily;
    // Each row gives, in order, family, fighter, techniques, domains, passives and lists. A domain
    // key has to stand in the techniques list too, because `check` reports a missing technique
    // only from there and passes over it in the domain loop. A minimum above 0 keeps out zero as
    // well as negatives: swap_slow_scale starts at 0.01 and flow_attack_speed at 0.1.
    static const std::vector<Row> ROWS = {
        {F::veyl,
         "",
         {"punch", "blue", "red", "purple", "purple_instant", "purple_chant", "super", "domain", "heal",
          "infinity"},
         {"domain"},
         {{"clearveil_discount", 0.0, 0.9, false}},
         {}},
        {F::morrak,
         "",
         {"punch", "dismantle", "cleave", "world", "world_finish", "super", "domain", "heal"},
         {"domain"},
         {needed("amplification_transition", 0.0, 10.0), needed("amplification_drain", 0.0, 1000.0)},
         {}},
        // The technique duel's summon reads only the adaptation numbers; the
        // arena's adaptive fighter also fights with the four built-in moves.
        {F::quorvath,
         "",
         {"sweep", "rush", "stomp", "model"},
         {},
         {{"resistance_early_stacks", 0.0, 100.0, false},
          {"resistance_per_stack", 0.0, 1.0, false},
          {"resistance_late_per_stack", 0.0, 1.0, false},
          {"resistance_cap", 0.0, 1.0, false},
          {"adaptation_interval", 0.05, 60.0, false}},
         {}},
        // Each of these has a fallback in the rules, and its punch chain
        // divides by the length of its multiplier list.
        {F::dovren,
         "",
         {"punch", "lunge", "divergent", "dovren_step", "crushing"},
         {},
         {{"divergent_delay", 0.0, 10.0, false},
          {"divergent_echo_power", 0.0, 100.0, false},
          {"guard_break_stun", 0.0, 10.0, false}},
         {{"combo_multipliers", 1, false}}},
        {F::shikigami,
         "",
         {"punch", "dog", "nue", "toad", "serpent", "rabbits", "elephant", "ritual", "domain"},
         {"domain"},
         {needed("dog_health", 1.0, 100000.0),
          needed("dog_bite_power", 0.0, 100.0),
          needed("dog_bite_interval", 0.0, 60.0),
          needed("dog_detect_range", 0.0, 10000.0),
          needed("dog_speed", 0.0, 10000.0),
          needed("domain_dog_scale", 0.0, 10.0),
          needed("toad_pull", 0.0, 5000.0),
          needed("toad_vulnerability_seconds", 0.0, 60.0),
          needed("toad_vulnerability", 0.0, 10.0),
          needed("domain_toad_range_bonus", 0.0, 5000.0),
          needed("domain_toad_width", 0.0, 10.0),
          needed("serpent_bind", 0.0, 10.0),
          needed("nue_stun", 0.0, 10.0),
          needed("nue_domain_echo", 0.0, 100.0),
          needed("domain_serpent_scale", 0.0, 10.0),
          needed("elephant_push", 0.0, 5000.0),
          needed("domain_elephant_scale", 0.0, 10.0),
          needed("domain_rabbit_invulnerability", 0.0, 60.0),
          needed("ritual_health", 1.0, 100000.0),
          needed("ritual_damage", 0.0, 10000.0)},
         {}},
        // A side holds at most eight nails, numbered 1 to 8.
        {F::expansion,
         "kestrin",
         {"punch", "nail", "resonance", "hairpin", "hairpin_chain"},
         {},
         {needed("max_nails", 1.0, 8.0), needed("link_seconds", 0.0, 60.0),
          needed("chain_interval", 0.0, 10.0)},
         {}},
        {F::expansion,
         "holvard",
         {"punch", "ratio", "precision", "collapse", "overtime"},
         {},
         {needed("weak_angle_degrees", 0.0, 180.0), needed("weak_interval", 0.1, 120.0),
          needed("weak_seconds", 0.0, 60.0), needed("weak_multiplier", 0.0, 10.0),
          needed("overtime_interval", 0.1, 120.0), needed("overtime_multiplier", 0.0, 10.0),
          needed("overtime_weak_multiplier", 0.0, 10.0), needed("overtime_speed", 0.0, 10.0),
          needed("pillar_health", 1.0, 100000.0), needed("shard_min", 0.0, 32.0),
          needed("shard_max", 0.0, 32.0), needed("shard_range", 0.0, 10000.0)},
         {}},
        // The gauge is shown as a share of its top, and flow divides the punch's timing.
        {F::expansion,
         "brennik",
         {"punch", "convergence", "piercing", "supernova", "flow"},
         {},
         {needed("blood_initial", 0.0, 10000.0),
          needed("blood_max", 1.0, 10000.0),
          needed("convergence_blood", 0.0, 10000.0),
          needed("piercing_blood", 0.0, 10000.0),
          needed("supernova_blood", 0.0, 10000.0),
          needed("flow_blood", 0.0, 10000.0),
          needed("blood_conversion_cost", 0.0, 1000.0),
          needed("blood_conversion_rate", 0.0, 1000.0),
          needed("flow_drain", 0.0, 1000.0),
          needed("flow_multiplier", 0.0, 10.0),
          needed("flow_speed", 0.0, 10.0),
          needed("flow_attack_speed", 0.1, 10.0),
          needed("flow_evasion_multiplier", 0.0, 10.0),
          needed("compression_min", 0.0, 10.0),
          needed("compression_damage", 0.0, 100.0),
          needed("compression_speed", 0.0, 100.0),
          needed("compression_move", 0.0, 10.0),
          needed("poison_power", 0.0, 100.0),
          needed("poison_seconds", 0.0, 60.0),
          needed("poison_slow", 0.0, 1.0),
          needed("poison_slow_cap", 0.0, 1.0)},
         {}},
        // The match runs at the slow scale while the player picks: 0 would stop it.
        {F::expansion,
         "garvo",
         {"punch", "boogie", "feint", "stone", "cheer"},
         {},
         {needed("swap_selection_seconds", 0.0, 30.0), needed("swap_slow_scale", 0.01, 1.0),
          needed("cheer_health_ratio", 0.0, 1.0), needed("cheer_window", 0.0, 10.0),
          needed("feint_multiplier", 0.0, 10.0)},
         {}},
        // The staff's gauge is a share of its length; the two speeds divide the punch's timing.
        {F::specialists,
         "rennoa",
         {"punch", "rennoa_sweep", "rennoa_vault", "rennoa_counter", "rennoa_focus"},
         {},
         {needed("counter_angle", 0.0, 180.0), needed("counter_power", 0.0, 100.0),
          needed("counter_stun", 0.0, 10.0), needed("martial_counter", 0.0, 100.0),
          needed("martial_hit", 0.0, 100.0), needed("martial_evade", 0.0, 100.0),
          needed("cloud_duration", 0.1, 60.0), needed("cloud_damage", 0.0, 10.0),
          needed("cloud_range", 0.0, 2000.0), needed("focus_damage", 0.0, 10.0),
          needed("focus_speed", 0.0, 10.0), needed("focus_attack_speed", 0.1, 10.0),
          needed("dagger_speed", 0.1, 10.0), needed("polearm_range", 0.0, 2000.0),
          needed("dagger_range", 0.0, 2000.0)},
         {}},
        {F::specialists,
         "kadrel",
         {"punch", "kadrel_weapon", "kadrel_ambush", "kadrel_break", "kadrel_chain"},
         {},
         {needed("inverted_damage", 0.0, 10.0), needed("soul_damage", 0.0, 10.0),
          needed("inverted_timing", 0.0, 10.0), needed("soul_timing", 0.0, 10.0),
          needed("nullify_duration", 0.0, 60.0), needed("soul_duration", 0.0, 60.0),
          needed("soul_ratio", 0.0, 10.0), needed("interrupt_seconds", 0.0, 10.0),
          needed("retreat_distance", 0.0, 2000.0)},
         {}},
        // The prequel fighter's copied speech locks by this fighter's durations.
        {F::specialists,
         "wendrik",
         {"punch", "speech_stop", "speech_blast", "speech_crush", "throat_medicine"},
         {},
         {needed("throat_max", 1.0, 1000.0), needed("speech_stop_load", 0.0, 1000.0),
          needed("speech_blast_load", 0.0, 1000.0), needed("speech_crush_load", 0.0, 1000.0),
          needed("throat_delay", 0.0, 60.0), needed("throat_recovery", 0.0, 1000.0),
          needed("throat_relief", 0.0, 1000.0), needed("stop_duration", 0.0, 10.0),
          needed("blast_duration", 0.0, 10.0), needed("crush_duration", 0.0, 10.0),
          needed("speech_immunity", 0.0, 60.0)},
         {}},
        // A revival must bring back some health, or the fighter would fall again at once.
        {F::specialists,
         "bruml",
         {"punch", "bruml_form", "bruml_brace", "bruml_charge", "bruml_roar"},
         {},
         {needed("gorilla_damage", 0.0, 10.0), needed("gorilla_speed", 0.0, 10.0),
          needed("gorilla_drain", 0.0, 1000.0), needed("sister_front", 0.0, 10.0),
          needed("sister_back", 0.0, 10.0), needed("sister_drain", 0.0, 1000.0),
          needed("internal_ratio", 0.0, 10.0), needed("first_core_heal", 0.01, 1.0),
          needed("second_core_heal", 0.01, 1.0)},
         {}},
        {F::specialists,
         "lioren",
         {"punch", "sevra_call", "sevra_beam", "lioren_slash", "lioren_reverse", "domain"},
         {"domain"},
         {needed("sevra_health", 0.0, 100000.0), needed("sevra_energy_restore", 0.0, 10000.0),
          needed("sevra_energy_regen", 0.0, 1000.0), needed("sevra_followup_cooldown", 0.0, 60.0),
          needed("sevra_followup_delay", 0.0, 10.0), needed("sevra_followup_power", 0.0, 100.0),
          needed("copy_defense_ignore", 0.0, 1.0), needed("sword_respawn", 0.0, 60.0),
          needed("heal_ratio", 0.0, 1.0), needed("sevra_leash", 0.0, 10000.0),
          needed("sevra_speed", 0.0, 10000.0), needed("sevra_interval", 0.0, 60.0),
          needed("sevra_power", 0.0, 100.0)},
         {}},
        // The beam's charge ring is drawn as a share of its charge time.
        {F::specialists,
         "lioren_prequel",
         {"punch", "prequel_follow", "prequel_guard", "prequel_love", "prequel_speech"},
         {},
         {needed("sevra_health", 0.0, 100000.0), needed("beam_guard_charge", 0.01, 60.0),
          needed("beam_damage", 0.0, 100000.0), needed("beam_solo_scale", 0.0, 10.0),
          needed("block_chance", 0.0, 1.0), needed("block_reduction", 0.0, 1.0),
          needed("bonus_chance", 0.0, 1.0), needed("bonus_cooldown", 0.0, 60.0),
          needed("bonus_damage", 0.0, 10000.0), needed("follow_attack", 0.0, 10000.0),
          needed("sevra_leash", 0.0, 10000.0), needed("sevra_speed", 0.0, 10000.0),
          needed("sevra_interval", 0.0, 60.0), needed("sevra_damage", 0.0, 10000.0)},
         {}},
        // A draw picks one of three tiers from the two lists.
        {F::slot_machine,
         "",
         {"punch", "jaxtel_doors", "jaxtel_ball", "jaxtel_rush", "jaxtel_jackpot_strike", "domain"},
         {"domain"},
         {needed("probability_bonus", 0.0, 1.0), needed("max_preview_chance", 0.0, 1.0),
          needed("preview_seconds", 0.0, 60.0), needed("reach_seconds", 0.0, 60.0),
          needed("result_seconds", 0.0, 60.0), needed("fast_duration_scale", 0.0, 10.0),
          needed("jackpot_seconds", 0.0, 120.0), needed("jackpot_heal_ratio", 0.0, 1.0),
          needed("jackpot_attack", 0.0, 10.0), needed("jackpot_speed", 0.0, 10.0),
          needed("jackpot_door_delay", 0.0, 10.0), needed("ball_spread", 0.0, 3.2),
          needed("rush_absorbed_power", 0.0, 10.0), needed("doors_stun", 0.0, 10.0),
          needed("third_push", 0.0, 5000.0)},
         {{"preview_weights", 3, true}, {"preview_chances", 3, true}}},
    };
    return ROWS;
}

const FighterRequirements::Row* FighterRequirements::for_family(FighterFamily family) {
    const std::vector<Row>& all = rows();
    // Only a row with an empty fighter name counts, so expansion and specialists give null here:
    // all of their rows name a fighter. The first match wins, so a second general row for a family
    // would never be reached.
    const auto found = std::find_if(
        all.begin(), all.end(), [&](const Row& row) { return row.family == family && row.fighter.empty(); });
    return found == all.end() ? nullptr : &*found;
}

const FighterRequirements::Row* FighterRequirements::for_fighter(const RosterEntry& entry) {
    const std::vector<Row>& all = rows();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Row& row) {
        return row.family == entry.family && row.fighter == entry.id;
    });
    // A kestrin entry gets its own row, while a veyl entry finds no row with its id and falls back
    // to the one for the family. A new expansion fighter without a row would get null, since that
    // family has no general row.
    return found == all.end() ? for_family(entry.family) : &*found;
}

// Goes through the whole row without stopping at the first gap, so one run gathers the issues of
// all its passes. Missing or short data is only reported; passive numbers out of range are the one
// thing changed in the definition.
void FighterRequirements::check(const Row& row, CombatantDefinition& definition, LoadStatus& status) {
    using Kind = LoadStatus::Issue::Kind;
    // Messages use the fighter's name when the row belongs to one, such as "holvard", and the
    // family's word otherwise.
    const std::string family(row.fighter.empty() ? family_word(row.family) : row.fighter);
    for (const std::string_view key : row.techniques) {
        if (definition.get_technique(key) == nullptr) {
            status.add(Kind::MISSING_FIELD, "techniques." + std::string(key),
                       "no such technique, and the " + family + " rules use it");
        }
    }
    for (const std::string_view key : row.domains) {
        const DuelTechniqueData* technique = definition.get_technique(key);
        // A missing technique was already reported by the loop above, so the null test keeps it
        // from being reported twice and guards the call.
        if (technique != nullptr && technique->as_domain() == nullptr) {
            status.add(Kind::INVALID_VALUE, "techniques." + std::string(key) + ".class",
                       "must be DuelDomainData");
        }
    }
    for (const Passive& passive : row.passives) {
        const std::string field = "passive_parameters." + std::string(passive.name);
        if (!definition.passive_parameters.has_number(passive.name)) {
            if (passive.required) {
                status.add(Kind::MISSING_FIELD, field, "the " + family + " rules need this number");
            }
            // Leaving here matters for optional numbers too. If a missing adaptation_interval read
            // as 0, going on would clamp it to 0.05 and store it, and the rule would find that
            // number instead of using its fallback.
            continue;
        }
        const double value = definition.passive_parameters.number(passive.name);
        // With the 0.1 to 10 range of flow_attack_speed, 0 becomes 0.1, 25 becomes 10, and 10
        // itself stays, since both ends belong to the range.
        const double clamped = std::clamp(value, passive.min, passive.max);
        // std::clamp gives back the value itself when it is in range, so an exact comparison of
        // doubles is enough to tell whether anything changed.
        if (clamped != value) {
            definition.passive_parameters.set_number(passive.name, clamped);
            status.add_clamped(field, value, clamped);
        }
    }
    for (const PassiveList& list : row.lists) {
        const std::string field = "passive_parameters." + std::string(list.name);
        if (!definition.passive_parameters.has_list(list.name)) {
            if (list.required) {
                status.add(Kind::MISSING_FIELD, field, "the " + family + " rules need this list");
            }
            continue;
        }
        // Only the length is tested, not the numbers. For dovren, a combo_multipliers list that is
        // present but empty is an issue, as 0 is below 1, while an absent one passes. For
        // slot_machine, two preview_weights fall short of 3. A short list is left as it is, not
        // filled up.
        if (definition.passive_parameters.list(list.name).size() < list.min_size) {
            status.add(
                Kind::INVALID_VALUE, field,
                "needs at least " + std::to_string(list.min_size) + " numbers for the " + family + " rules");
        }
    }
    for (const ComboChain& chain : COMBO_CHAINS) {
        const DuelTechniqueData* technique = definition.get_technique(chain.technique);
        // The null test must come before the multipliers are read; a missing punch has its own
        // issue from the first loop. A slot_machine punch with two multipliers gives 2 < 3 and is
        // reported, while rows of other families skip this chain.
        if (chain.family == row.family && technique != nullptr &&
            technique->combo_multipliers.size() < chain.stages) {
            status.add(
                Kind::INVALID_VALUE, "techniques." + std::string(chain.technique) + ".combo_multipliers",
                "needs at least " + std::to_string(chain.stages) + " numbers for the " + family + " rules");
        }
    }
    // Runs after all the passes have added their issues. It acts on the status alone, so numbers
    // clamped above keep their new values in the definition.
    status.count_as_errors(Kind::OUT_OF_RANGE);
}

LoadStatus FighterRequirements::load(const RosterEntry& entry, CombatantDefinition& out) {
    LoadStatus status = DataLoader::load_definition(entry.data_path, out);
    // Field errors do not end the load: the definition is still checked, and any further gaps join
    // the loader's issues in one status. With any other failure code the checks are skipped and
    // the loader's status goes back unchanged.
    if (status.code != LoadStatus::Code::OK && status.code != LoadStatus::Code::FIELD_ERRORS) {
        return status;
    }
    // A file holding another fighter would hand this one the other's rules.
    if (!out.id.empty() && out.id != entry.id) {
        status.add(LoadStatus::Issue::Kind::INVALID_VALUE, "id",
                   "\"" + out.id + "\" where this file must hold \"" + std::string(entry.id) + "\"");
    }
    if (const Row* row = for_fighter(entry)) {
        check(*row, out, status);
    }
    return status;
}

std::vector<const RosterEntry*> FighterRequirements::checked_fighters() {
    std::vector<const RosterEntry*> fighters;
    for (const RosterEntry& entry : FighterRoster::ENTRIES) {
        // A row for the whole family is enough, so a dovren entry is included just like those with
        // rows of their own. The pointers lead into the static roster array, so they outlive the
        // returned vector.
        if (for_fighter(entry) != nullptr) {
            fighters.push_back(&entry);
        }
    }
    return fighters;
}

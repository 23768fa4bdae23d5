#include "fighters/FighterRequirements.h"

#include <algorithm>
#include <string>

#include "data/CombatantDefinition.h"
#include "data/DataLoader.h"
#include "fighters/FighterRoster.h"

const std::vector<FighterRequirements::Row>& FighterRequirements::rows() {
    static const std::vector<Row> ROWS = {
        {FighterFamily::veyl,
         {"punch", "blue", "red", "purple", "purple_instant", "purple_chant", "super", "domain", "heal",
          "infinity"},
         {"domain"},
         {{"clearveil_discount", 0.0, 0.9, false}}},
        {FighterFamily::morrak,
         {"punch", "dismantle", "cleave", "world", "world_finish", "super", "domain", "heal"},
         {"domain"},
         {{"amplification_transition", 0.0, 10.0, true}, {"amplification_drain", 0.0, 1000.0, true}}},
        // In the technique duel only the summon's adaptation numbers are read.
        {FighterFamily::quorvath,
         {},
         {},
         {{"resistance_early_stacks", 0.0, 100.0, false},
          {"resistance_per_stack", 0.0, 1.0, false},
          {"resistance_late_per_stack", 0.0, 1.0, false},
          {"resistance_cap", 0.0, 1.0, false},
          {"adaptation_interval", 0.05, 60.0, false}}},
    };
    return ROWS;
}

const FighterRequirements::Row* FighterRequirements::for_family(FighterFamily family) {
    const std::vector<Row>& all = rows();
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const Row& row) { return row.family == family; });
    return found == all.end() ? nullptr : &*found;
}

void FighterRequirements::check(const Row& row, CombatantDefinition& definition, LoadStatus& status) {
    using Kind = LoadStatus::Issue::Kind;
    const std::string family(family_word(row.family));
    for (const std::string_view key : row.techniques) {
        if (definition.get_technique(key) == nullptr) {
            status.add(Kind::MISSING_FIELD, "techniques." + std::string(key),
                       "no such technique, and the " + family + " rules use it");
        }
    }
    for (const std::string_view key : row.domains) {
        const DuelTechniqueData* technique = definition.get_technique(key);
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
            continue;
        }
        const double value = definition.passive_parameters.number(passive.name);
        const double clamped = std::clamp(value, passive.min, passive.max);
        if (clamped != value) {
            definition.passive_parameters.set_number(passive.name, clamped);
            status.add_clamped(field, value, clamped);
        }
    }
    status.count_as_errors(Kind::OUT_OF_RANGE);
}

LoadStatus FighterRequirements::load(const RosterEntry& entry, CombatantDefinition& out) {
    LoadStatus status = DataLoader::load_definition(entry.data_path, out);
    if (status.code != LoadStatus::Code::OK && status.code != LoadStatus::Code::FIELD_ERRORS) {
        return status;
    }
    // A file holding another fighter would hand this one the other's rules.
    if (!out.id.empty() && out.id != entry.id) {
        status.add(LoadStatus::Issue::Kind::INVALID_VALUE, "id",
                   "\"" + out.id + "\" where this file must hold \"" + std::string(entry.id) + "\"");
    }
    if (const Row* row = for_family(entry.family)) {
        check(*row, out, status);
    }
    return status;
}

std::vector<const RosterEntry*> FighterRequirements::checked_fighters() {
    std::vector<const RosterEntry*> fighters;
    for (const RosterEntry& entry : FighterRoster::ENTRIES) {
        if (for_family(entry.family) != nullptr) {
            fighters.push_back(&entry);
        }
    }
    return fighters;
}

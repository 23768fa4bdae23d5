// One fighter as data: attributes, identity and look, energy regeneration,
// its techniques (one per skill key), the burnout repair price, its physical
// adaptation category and the named passive numbers its rules read.
// Copies are deep: every technique is cloned, so a fighter's own copy can be
// tuned without touching the loaded definition.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/AttributeSet.h"
#include "data/DuelDomainData.h"
#include "data/DuelTechniqueData.h"
#include "data/PassiveParameters.h"
#include "data/TintColor.h"

class CombatantDefinition : public AttributeSet {
  public:
    std::string id;  // "duel_veyl", "duel_morrak", "dovren", ...; every rule keyed by fighter reads it
    std::string display_name;
    std::string contributor;    // credit shown on the selection screens
    std::string portrait;       // image resource path; "" for none
    TintColor color;            // white by default
    double radius = 60.0;       // 1..500 body radius
    double energy_regen = 4.0;  // 0..1000 per second when free
    // In authoring order; a null entry is an empty slot that lookups skip.
    std::vector<std::unique_ptr<DuelTechniqueData>> techniques;
    double repair_health_ratio = 0.08;  // 0.01..0.5 of health paid for a "repair"
    bool repair_uses_current_health = false;
    std::string physical_adaptation_category = "blunt";
    std::string passive_description;
    PassiveParameters passive_parameters;

    CombatantDefinition() = default;
    CombatantDefinition(const CombatantDefinition& other);
    CombatantDefinition& operator=(const CombatantDefinition& other);
    CombatantDefinition(CombatantDefinition&&) = default;
    CombatantDefinition& operator=(CombatantDefinition&&) = default;
    ~CombatantDefinition() override = default;

    CombatantDefinition deep_copy() const { return *this; }

    // The first technique whose id equals the key, skipping empty slots; null
    // when there is none (or for the empty key).
    DuelTechniqueData* get_technique(std::string_view key);
    const DuelTechniqueData* get_technique(std::string_view key) const;
    // The technique under the key when it is domain data, else null.
    const DuelDomainData* get_domain_technique(std::string_view key = "domain") const;
    DuelDomainData* get_domain_technique(std::string_view key = "domain");

    // Stores a clone of the technique at the end and returns the stored copy.
    DuelTechniqueData& add_technique(const DuelTechniqueData& technique);

    // A passive number by name; `fallback` (0) when absent.
    double passive(std::string_view name, double fallback = 0.0) const {
        return passive_parameters.number(name, fallback);
    }

    // Reads the attributes and every field above. A "techniques" list replaces
    // the current one; each entry is an object with an optional "class"
    // ("DuelTechniqueData", the default, or "DuelDomainData"), or null.
    void read_fields(JsonReader& reader) override;

  private:
    void _read_color(JsonReader& reader);
    void _read_techniques(JsonReader& reader);
};

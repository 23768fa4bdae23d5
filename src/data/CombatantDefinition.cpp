/*
 * Copies a fighter definition deeply, finds its techniques by key and fills its fields from JSON.
 * Techniques are held by owning pointers, so copying clones each one through clone_all, and
 * lookups hand out pointers that the definition still owns. Reading goes through a JsonReader:
 * fields with a simple type are read directly, while color, techniques and passive parameters are
 * taken as raw JSON and parsed here or by their own type. Problems are added to the reader's
 * status, and reading carries on with the next field or entry.
 */
#include "data/CombatantDefinition.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

namespace {

// Empty slots are copied as empty slots, so each technique keeps its index in the copy.
std::vector<std::unique_ptr<DuelTechniqueData>> clone_all(
    const std::vector<std::unique_ptr<DuelTechniqueData>>& techniques) {
    std::vector<std::unique_ptr<DuelTechniqueData>> copies;
    copies.reserve(techniques.size());
    for (const auto& technique : techniques) {
        copies.push_back(technique ? technique->clone() : nullptr);
    }
    return copies;
}

// A technique object of the named class, or null for a class we do not know.
std::unique_ptr<DuelTechniqueData> make_technique(const std::string& class_name) {
    // An entry without a class arrives here as an empty name and becomes plain technique data.
    if (class_name.empty() || class_name == "DuelTechniqueData") {
        return std::make_unique<DuelTechniqueData>();
    }
    if (class_name == "DuelDomainData") {
        return std::make_unique<DuelDomainData>();
    }
    return nullptr;
}

}  // namespace

// The unique_ptr list rules out a defaulted copy, so the members are listed by hand. A new field
// must be added here too, or copies will silently carry its default value; the copy assignment
// relies on this constructor as well.
CombatantDefinition::CombatantDefinition(const CombatantDefinition& other)
    : AttributeSet(other),
      id(other.id),
      display_name(other.display_name),
      contributor(other.contributor),
      portrait(other.portrait),
      color(other.color),
      radius(other.radius),
      energy_regen(other.energy_regen),
      techniques(clone_all(other.techniques)),
      repair_health_ratio(other.repair_health_ratio),
      repair_uses_current_health(other.repair_uses_current_health),
      physical_adaptation_category(other.physical_adaptation_category),
      passive_description(other.passive_description),
      passive_parameters(other.passive_parameters) {}

CombatantDefinition& CombatantDefinition::operator=(const CombatantDefinition& other) {
    if (this != &other) {
        // The full copy is made first and then moved in by the defaulted move assignment. If a
        // clone throws, this definition is still unchanged.
        CombatantDefinition copy(other);
        *this = std::move(copy);
    }
    return *this;
}

DuelTechniqueData* CombatantDefinition::get_technique(std::string_view key) {
    // Without this check an empty key would match a technique whose id was left empty.
    if (key.empty()) {
        return nullptr;
    }
    for (const auto& technique : techniques) {
        if (technique && technique->id == key) {
            return technique.get();
        }
    }
    return nullptr;
}

const DuelTechniqueData* CombatantDefinition::get_technique(std::string_view key) const {
    // Shares the one search loop. The cast does no harm because the non-const overload modifies
    // nothing, and the result becomes a const pointer again.
    return const_cast<CombatantDefinition*>(this)->get_technique(key);
}

const DuelDomainData* CombatantDefinition::get_domain_technique(std::string_view key) const {
    const DuelTechniqueData* technique = get_technique(key);
    // Gives null both when no technique has the key and when the one found is not domain data.
    return technique ? technique->as_domain() : nullptr;
}

DuelDomainData* CombatantDefinition::get_domain_technique(std::string_view key) {
    DuelTechniqueData* technique = get_technique(key);
    return technique ? technique->as_domain() : nullptr;
}

DuelTechniqueData& CombatantDefinition::add_technique(const DuelTechniqueData& technique) {
    // The list owns the clone through a pointer, so the returned reference stays valid when later
    // additions make the vector grow. It ends when the entry is removed or the list is replaced,
    // as reading a "techniques" list does.
    techniques.push_back(technique.clone());
    return *techniques.back();
}

void CombatantDefinition::read_fields(JsonReader& reader) {
    AttributeSet::read_fields(reader);
    reader.text("id", id);
    reader.text("display_name", display_name);
    reader.text("contributor", contributor);
    reader.text("portrait", portrait);
    _read_color(reader);
    reader.number("radius", radius, 1.0, 500.0);
    reader.number("energy_regen", energy_regen, 0.0, 1000.0);
    _read_techniques(reader);
    reader.number("repair_health_ratio", repair_health_ratio, 0.01, 0.5);
    reader.boolean("repair_uses_current_health", repair_uses_current_health);
    reader.text("physical_adaptation_category", physical_adaptation_category);
    reader.text("passive_description", passive_description);
    if (const nlohmann::json* passive = reader.raw("passive_parameters")) {
        // Filled as a fresh object and then moved over the member, so names from an earlier read
        // do not linger among the new ones.
        PassiveParameters parameters;
        parameters.read_json(*passive, reader.status(), reader.path("passive_parameters"));
        passive_parameters = std::move(parameters);
    }
}

// Accepts a hex string or a list of components. A value that cannot be used falls through to the
// note at the end and leaves the current color as it was.
void CombatantDefinition::_read_color(JsonReader& reader) {
    const nlohmann::json* value = reader.raw("color");
    if (value == nullptr) {
        return;
    }
    if (value->is_string()) {
        if (const auto parsed = TintColor::from_hex(value->get<std::string>())) {
            color = *parsed;
            return;
        }
    } else if (value->is_array() && (value->size() == 3 || value->size() == 4)) {
        // Alpha starts at 1, so a list of three is opaque. Numbers outside 0..1 are clamped
        // without a note: [1.5, 0, 0] becomes 1, 0, 0 with alpha 1.
        double parts[4] = {1.0, 1.0, 1.0, 1.0};
        bool usable = true;
        for (size_t i = 0; i < value->size() && usable; ++i) {
            const nlohmann::json& part = (*value)[i];
            // One component that is not a finite number ends the loop and rejects the whole list;
            // no partial color is stored.
            usable = part.is_number() && std::isfinite(part.get<double>());
            if (usable) {
                parts[i] = std::clamp(part.get<double>(), 0.0, 1.0);
            }
        }
        if (usable) {
            color = TintColor{parts[0], parts[1], parts[2], parts[3]};
            return;
        }
    }
    reader.status().add(LoadStatus::Issue::Kind::WRONG_TYPE, reader.path("color"),
                        "expected \"RRGGBB\" or a list of 3 or 4 components 0..1");
}

void CombatantDefinition::_read_techniques(JsonReader& reader) {
    const nlohmann::json* list = reader.raw("techniques");
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        reader.status().add(LoadStatus::Issue::Kind::WRONG_TYPE, reader.path("techniques"),
                            "expected a list of techniques");
        return;
    }
    // Collected apart from the member, which is replaced once the whole list has been walked.
    std::vector<std::unique_ptr<DuelTechniqueData>> loaded;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = reader.path("techniques") + "[" + std::to_string(i) + "]";
        if (entry.is_null()) {
            loaded.push_back(nullptr);
            continue;
        }
        if (!entry.is_object()) {
            reader.status().add(LoadStatus::Issue::Kind::WRONG_TYPE, where, "expected a technique object");
            // A bad entry is noted and dropped, whereas null keeps its place as an empty slot:
            // [null, 5, {}] loads as an empty slot followed by one technique.
            continue;
        }
        // A nested reader with its own path but the same status, so notes about this entry land in
        // the fighter's report under a name like techniques[2].
        JsonReader fields(entry, reader.status(), where);
        std::string class_name;
        fields.text("class", class_name);
        std::unique_ptr<DuelTechniqueData> technique = make_technique(class_name);
        if (!technique) {
            reader.status().add(LoadStatus::Issue::Kind::INVALID_VALUE, where + ".class",
                                "unknown technique class \"" + class_name + "\"; entry skipped");
            continue;
        }
        technique->read_fields(fields);
        fields.report_unknown_fields();
        loaded.push_back(std::move(technique));
    }
    techniques = std::move(loaded);
}

/*
 * Overlays per-fighter JSON changes on a fighter's definition before it is parsed. A table becomes
 * a map from fighter id to that fighter's object of changes, and applying it edits the
 * definition's JSON in place, between reading the resource and parsing it. The map is filled only
 * while the object is being made; lookups afterwards leave it alone. A part of the wrong shape is
 * noted in the optional status and skipped, and the rest still takes effect.
 */
#include "arena/ArenaSharedFighters.h"

#include <utility>

#include "data/DataLoader.h"

namespace {

void note(LoadStatus* status, LoadStatus::Issue::Kind kind, std::string field, std::string detail) {
    if (status != nullptr) {
        status->add(kind, std::move(field), std::move(detail));
    }
}

// Returns a pointer into `definition` itself, so edits through it land there; it holds only until
// the list is changed. With duplicate ids the first match wins, and entries without a string id
// are passed over.
nlohmann::json* technique_named(nlohmann::json& definition, std::string_view id) {
    const auto list = definition.find(ArenaSharedFighters::TECHNIQUES);
    if (list == definition.end() || !list->is_array()) {
        return nullptr;
    }
    for (nlohmann::json& technique : *list) {
        if (technique.is_object()) {
            const auto own = technique.find(ArenaSharedFighters::ID);
            if (own != technique.end() && own->is_string() && own->get<std::string>() == id) {
                return &technique;
            }
        }
    }
    return nullptr;
}

// Replaces each field of `into` that `fields` names, except the id.
void replace_fields(nlohmann::json& into, const nlohmann::json& fields) {
    for (const auto& [key, value] : fields.items()) {
        if (key != ArenaSharedFighters::ID) {
            // Values are replaced whole, not merged: a nested object loses whatever the adjustment
            // does not repeat. A key the target lacks is added.
            into[key] = value;
        }
    }
}

}  // namespace

ArenaSharedFighters ArenaSharedFighters::load(std::string_view resource_path, LoadStatus* status) {
    nlohmann::json table;
    LoadStatus read = DataLoader::read_object(resource_path, table);
    // `of` adds to the same status, so the caller gets shape issues together with the read's own.
    ArenaSharedFighters loaded = read.ok() ? of(table, &read) : ArenaSharedFighters{};
    if (status != nullptr) {
        *status = std::move(read);
    }
    return loaded;
}

ArenaSharedFighters ArenaSharedFighters::of(const nlohmann::json& table, LoadStatus* status) {
    ArenaSharedFighters made;
    if (!table.is_object()) {
        note(status, LoadStatus::Issue::Kind::WRONG_TYPE, "", "the adjustments are not an object");
        return made;
    }
    for (const auto& [id, entry] : table.items()) {
        if (entry.is_object()) {
            made._entries.emplace(id, entry);
        } else {
            note(status, LoadStatus::Issue::Kind::WRONG_TYPE, id, "a fighter's adjustments are an object");
        }
    }
    return made;
}

bool ArenaSharedFighters::adjusts(std::string_view fighter_id) const {
    return _entries.find(fighter_id) != _entries.end();
}

void ArenaSharedFighters::apply(std::string_view fighter_id, nlohmann::json& definition,
                                LoadStatus* status) const {
    const auto found = _entries.find(fighter_id);
    if (found == _entries.end() || !definition.is_object()) {
        return;
    }
    // Issues carry a dotted path: fighter id, then key, then technique id where there is one.
    const std::string prefix = std::string(fighter_id) + ".";
    for (const auto& [key, value] : found->second.items()) {
        if (key == ID) {
            note(status, LoadStatus::Issue::Kind::INVALID_VALUE, prefix + key, "a fighter keeps its id");
        } else if (key == TECHNIQUES || key == PASSIVE_PARAMETERS) {
            if (!value.is_object()) {
                note(status, LoadStatus::Issue::Kind::WRONG_TYPE, prefix + key,
                     "adjustments by name are an object");
                continue;
            }
            if (key == PASSIVE_PARAMETERS) {
                // Indexing creates a null when the definition has no parameters, and the check
                // below turns that, or any other non-object, into an empty object to fill.
                nlohmann::json& parameters = definition[key];
                if (!parameters.is_object()) {
                    parameters = nlohmann::json::object();
                }
                replace_fields(parameters, value);
                continue;
            }
            for (const auto& [technique_id, fields] : value.items()) {
                nlohmann::json* technique = technique_named(definition, technique_id);
                if (technique == nullptr || !fields.is_object()) {
                    note(status, LoadStatus::Issue::Kind::INVALID_VALUE, prefix + key + "." + technique_id,
                         "names no technique of the fighter, or is not an object");
                    continue;
                }
                replace_fields(*technique, fields);
            }
        } else {
            definition[key] = value;
        }
    }
}

LoadStatus ArenaSharedFighters::read_definition(std::string_view fighter_id, std::string_view resource_path,
                                                CombatantDefinition& out) const {
    nlohmann::json object;
    LoadStatus status = DataLoader::read_object(resource_path, object);
    if (status.ok()) {
        // No status is passed, so skipped adjustments go unreported here. This has to come before
        // the parse, which reads the adjusted object; after a failed read neither runs and `out`
        // is left as it was.
        apply(fighter_id, object);
        DataLoader::read_definition(object, out, status);
    }
    return status;
}
